// The web build's benchmark (not a test): in headless Chromium on SwiftShader
// at 800 × 600, the page load up to the question (ms from the start of the
// navigation, the median of several loads), then the show from its first
// tick to its last, one tick and its picture at a time (Module._demo_bench_tick:
// the tick, the picture drawn, the driver waited for), and per effect the
// median and 99th percentile of the time that took. tools/web-bench.sh runs it.
// Usage: node web_bench.mjs SITE_DIR [EVERY]   (EVERY: time one tick in EVERY, default 1)
import {loadavg} from 'node:os';
import {answer, launch, open, serve, siteArgument} from './site.mjs';

const site = siteArgument('web_bench.mjs SITE_DIR [EVERY]');
const every = Number(process.argv[3] || 1);
const server = await serve(site);
const browser = await launch();
const version = await browser.version();
const started = new Date().toISOString().slice(0, 16).replace('T', ' ');
const loadBefore = loadavg().map((l) => l.toFixed(2)).join(' ');

const loads = [];
for (let i = 0; i < 5; ++i) {
    const page = await open(browser, server.url);
    await page.waitForFunction('window.demoQuestionAt !== undefined', {timeout: 120000});
    loads.push(await page.evaluate('window.demoQuestionAt'));
    await page.close();
}

const page = await open(browser, `${server.url}?hold`);
await answer(page);
await page.waitForFunction('window.demoAnswered === true');
const build = await page.evaluate(() => {
    const at = performance.now();
    Module._demo_bench_tick(0);  // builds the show, draws tick 0
    return performance.now() - at;
});
const times = await page.evaluate((every) => {
    const byAct = {};
    for (let tick = 1; tick <= 5075; ++tick) {
        const timed = tick % every === 0;
        const at = performance.now();
        const act = UTF8ToString(Module._demo_bench_tick(tick));
        const took = performance.now() - at;
        if (!timed || act === '') continue;
        (byAct[act] = byAct[act] || []).push(took);
    }
    return byAct;
}, every);
await browser.close();
server.close();

const quantile = (values, q) => {
    const sorted = values.slice().sort((a, b) => a - b);
    return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
console.log(`${version}, SwiftShader, 800x600; measured ${started} UTC, load average ${loadBefore} ` +
    `before and ${loadavg().map((l) => l.toFixed(2)).join(' ')} after`);
console.log(`page load to the question: median ${quantile(loads, 0.5).toFixed(0)} ms ` +
    `(${loads.map((t) => t.toFixed(0)).join(', ')} ms)`);
console.log(`building the show and its first picture: ${build.toFixed(0)} ms`);
console.log('| effect | ticks timed | median (ms) | p99 (ms) |');
console.log('|---|---|---|---|');
for (const [act, values] of Object.entries(times))
    console.log(`| ${act} | ${values.length} | ${quantile(values, 0.5).toFixed(1)} | ${quantile(values, 0.99).toFixed(1)} |`);
