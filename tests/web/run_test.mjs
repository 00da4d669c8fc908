// The real page for 10 s of its own clock: after the click on Window the
// show plays on the browser's animation frames and keeps the tick rate (the
// ticks advanced are the time elapsed over 49 ms, give or take the longest
// gap between two animation frames, which a loaded machine stretches), the
// sound runs (an AudioContext started by the click, fed by the worklet), the
// console has no error, and Escape ends the show: the page says so and offers
// it again, and Play again starts it from its first tick.
// Usage: node run_test.mjs SITE_DIR
import {answer, consoleErrors, launch, open, report, serve, siteArgument} from './site.mjs';

const site = siteArgument('run_test.mjs SITE_DIR');
const server = await serve(site);
const browser = await launch();
const page = await open(browser, server.url);
let passed = 0, failed = 0;
const check = (ok, line) => {
    console.log(`${ok ? 'ok' : 'FAIL'}: ${line}`);
    ok ? ++passed : ++failed;
};

await answer(page);
await page.waitForFunction('window.demoStartedAt !== undefined', {timeout: 120000});
// The longest gap between two animation frames, watched by the page itself.
const start = await page.evaluate(() => {
    window.demoLongestGap = 0;
    let last = performance.now();
    const watch = (now) => {
        window.demoLongestGap = Math.max(window.demoLongestGap, now - last);
        last = now;
        requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
    // Read in an animation frame, after the show's pass in it has run the
    // ticks due: a count read between frames would lag by the gap before it.
    return new Promise((resolve) => requestAnimationFrame(() =>
        resolve({ticks: Module._demo_ticks_run(), at: performance.now()})));
});
await page.waitForFunction((at) => performance.now() - at >= 10000, {timeout: 60000, polling: 200}, start.at);
const end = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve({
    ticks: Module._demo_ticks_run(), at: performance.now(), gap: window.demoLongestGap,
    audio: Module.demoWeb.audio.context && Module.demoWeb.audio.context.state,
    node: !!Module.demoWeb.audio.node}))));
const elapsed = end.at - start.at;
const expected = elapsed / 49;
const advanced = end.ticks - start.ticks;
// Ticks run only in animation frames: the count lags the clock by at most the longest gap.
const lag = Math.ceil(end.gap / 49) + 1;
check(advanced <= expected + 1 && advanced >= expected - lag,
    `${advanced} ticks in ${(elapsed / 1000).toFixed(2)} s, ${expected.toFixed(1)} due ` +
    `(longest gap between frames ${end.gap.toFixed(0)} ms: down to ${(expected - lag).toFixed(1)} allowed)`);
check(end.audio === 'running' && end.node, `the sound after the click: AudioContext ${end.audio}, ` +
    `${end.node ? 'an output node playing' : 'no output node'}`);

await page.keyboard.press('Escape');
await page.waitForFunction('window.demoEnded === true', {timeout: 30000});
const offered = await page.evaluate(() => !document.getElementById('ended').hidden);
check(offered, 'Escape ends the show; the page says it ended and offers it again');
await page.click('#again');
await page.waitForFunction('Module._demo_ticks_run() > 0 && !window.demoEnded', {timeout: 120000});
const again = await page.evaluate('Module._demo_ticks_run()');
check(again < 200, `Play again starts the show from its beginning (${again} ticks in)`);

const errors = consoleErrors(page);
check(errors.length === 0, `no error on the console${errors.length ? ': ' + errors.join('; ') : ''}`);
await browser.close();
server.close();
report(passed, failed);
