// What the page does when the browser lacks something: one line on the page
// and in the console, and the show plays on without it (its ticks advance):
// no WebGL 2 (unseen, with its music), no AudioWorklet (the sound through a
// ScriptProcessorNode), no Web Audio, a sound the browser keeps suspended;
// a hidden tab (another in front): no picture, the music plays on, and shown
// again the ticks catch up with the clock and the music starts again at the
// show's time, as after a stall; and full screen: the click on Full screen puts the canvas over the screen
// at its resolution, and leaving full screen is no quit.
// Usage: node faults_test.mjs SITE_DIR
import {answer, consoleErrors, launch, open, report, serve, siteArgument} from './site.mjs';

const site = siteArgument('faults_test.mjs SITE_DIR');
// name, script run before the page's own, the line expected (null: none), how the sound must end up
const cases = [
    ['no WebGL 2', `(() => { const get = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function(kind, ...rest) {
            return kind === 'webgl2' ? null : get.call(this, kind, ...rest); }; })()`,
        'gives no WebGL 2 context', 'worklet'],
    ['no AudioWorklet', 'delete window.AudioWorkletNode;', null, 'script processor'],
    ['no Web Audio', 'delete window.AudioContext; delete window.webkitAudioContext;',
        'has no Web Audio', 'none'],
    ['the sound kept suspended', `(() => { const Real = window.AudioContext;
        window.AudioContext = class extends Real {
            constructor(o) { super(o); super.suspend(); }
            resume() { return Promise.resolve(); } }; })()`,
        'keeps the sound suspended', 'suspended'],
];

const server = await serve(site);
const browser = await launch();
let passed = 0, failed = 0;
const check = (ok, line) => {
    console.log(`${ok ? 'ok' : 'FAIL'}: ${line}`);
    ok ? ++passed : ++failed;
};
const lines = () => [...document.querySelectorAll('#lines li')].map((item) => item.textContent);

for (const [name, script, expected, sound] of cases) {
    const page = await browser.newPage();
    page.demoConsole = [];
    page.on('console', (m) => page.demoConsole.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => page.demoConsole.push(`pageerror: ${e.message}`));
    await page.evaluateOnNewDocument(script);
    await page.goto(server.url);
    await answer(page);
    // Plays on: ten ticks, and the line if one is due (the suspended sound's within 2 s).
    await page.waitForFunction((text) => Module._demo_ticks_run() >= 10 &&
        (text === null || [...document.querySelectorAll('#lines li')].some((li) => li.textContent.includes(text))),
        {timeout: 120000}, expected);
    // Then a stall: the page's main thread held for a second, twenty ticks,
    // after which the show starts the music again where it is. Still the
    // one line, or none.
    const before = await page.evaluate('Module._demo_ticks_run()');
    await page.evaluate(() => { for (const end = performance.now() + 1000; performance.now() < end;); });
    await page.waitForFunction((t) => Module._demo_ticks_run() > t + 20, {timeout: 60000}, before);
    const shown = (await page.evaluate(lines)).filter((line) => !line.includes('no font in this build'));
    // The program's lines (the browser's own notes, a deprecation, are not its).
    const said = page.demoConsole.filter((line) => line.includes('demo:') &&
        !line.includes('no font in this build'));
    const state = await page.evaluate(() => {
        const audio = Module.demoWeb.audio;
        if (!audio.node) return {kind: 'none', rendered: audio.framesRendered};
        return {kind: audio.node.port ? 'worklet' : 'script processor', rendered: audio.framesRendered,
            context: audio.context.state};
    });
    const soundOk = sound === 'none' ? state.kind === 'none'
        : sound === 'suspended' ? state.context === 'suspended'
        : state.kind === sound && state.rendered > 0;
    const lineOk = expected === null
        ? shown.length === 0 && said.length === 0
        : shown.length === 1 && shown[0].includes(expected) && said.length === 1 && said[0].includes(expected);
    check(lineOk && soundOk && consoleErrors(page).length === 0,
        `${name}: plays on; page ${JSON.stringify(shown)}, console ${JSON.stringify(said)}, ` +
        `sound ${state.kind}${state.context ? ' ' + state.context : ''}, ${state.rendered} frames rendered`);
    await page.close();
}

// Full screen: the canvas over the screen, its drawing buffer the screen's
// size; leaving it brings back 800 × 600 and the show plays on.
{
    const page = await open(browser, server.url);
    await answer(page, 'Full screen');
    await page.waitForFunction('window.demoStartedAt !== undefined && Module._demo_ticks_run() > 2',
        {timeout: 120000});
    const full = await page.evaluate(() => ({element: document.fullscreenElement && document.fullscreenElement.id,
        width: Module.canvas.width, height: Module.canvas.height, screen: [innerWidth, innerHeight]}));
    await page.evaluate(() => document.exitFullscreen());
    await page.waitForFunction('!document.fullscreenElement && Module.canvas.width === 800');
    const ticks = await page.evaluate('Module._demo_ticks_run()');
    await page.waitForFunction((t) => Module._demo_ticks_run() > t + 5, {timeout: 60000}, ticks);
    const ended = await page.evaluate('window.demoEnded === true');
    check(full.element === 'canvas' && full.width === full.screen[0] && full.height === full.screen[1] &&
        !ended && consoleErrors(page).length === 0,
        `Full screen: ${full.element} at ${full.width}x${full.height} (screen ${full.screen.join('x')}); ` +
        `left, the show plays on at 800x600`);
    await page.close();
}
// Hidden behind another tab: the browser gives no animation frame, so no
// tick runs and nothing is drawn, while the sound is still fed; in front
// again, the due ticks run in one burst and the music starts again there.
{
    const page = await open(browser, server.url);
    await answer(page);
    await page.waitForFunction('window.demoStartedAt !== undefined && Module._demo_ticks_run() > 2',
        {timeout: 120000});
    const other = await browser.newPage();
    await other.bringToFront();
    await page.waitForFunction('document.visibilityState === "hidden"');
    const hidden = await page.evaluate(() => ({ticks: Module._demo_ticks_run(), at: performance.now(),
        frames: Module.demoWeb.audio.framesRendered, generation: Module.demoWeb.audio.generation}));
    // Hidden for two seconds by the page's clock, a stall (ten ticks and more
    // restart the music), and two seconds of music fed meanwhile: hidden, the
    // sound is queued two seconds ahead at once, so its frames alone say
    // nothing of how long the page was hidden.
    await page.waitForFunction((h) => performance.now() - h.at > 2000 &&
        Module.demoWeb.audio.framesRendered > h.frames + 2 * 44100, {timeout: 60000, polling: 100}, hidden);
    const stillHidden = await page.evaluate('[Module._demo_ticks_run(), document.visibilityState]');
    await page.bringToFront();
    await page.waitForFunction((h) => Module._demo_ticks_run() >= h.ticks + (performance.now() - h.at) / 49 - 3,
        {timeout: 60000}, hidden);
    const back = await page.evaluate(() => ({ticks: Module._demo_ticks_run(),
        generation: Module.demoWeb.audio.generation}));
    check(stillHidden[1] === 'hidden' && stillHidden[0] <= hidden.ticks + 1 &&
        back.generation > hidden.generation && consoleErrors(page).length === 0,
        `hidden: ${stillHidden[0] - hidden.ticks} ticks while 2 s of music played on; in front again ` +
        `the ticks caught up (${back.ticks}) and the music started again at the show's time ` +
        `(start ${hidden.generation} to ${back.generation})`);
    await other.close();
    await page.close();
}
await browser.close();
server.close();
report(passed, failed);
