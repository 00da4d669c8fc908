// The web page's pictures against demo-capture's: at ten ticks across all
// six effects and their fades the page (headless Chromium, WebGL 2 on
// SwiftShader, 800 × 600) draws the show as demo-capture --frame tick:N does
// (the ?hold page, Module._demo_picture_at_tick: the show built, ticked to N,
// one frame drawn) and at most 1 % of its pixels may differ by more than 10 %
// from the OpenGL 1.x device's picture; so may the desktop OpenGL ES 3
// device's (demo-capture --renderer gles). PSNR is reported for both. A page
// built without letters is compared with pictures drawn without fonts.
// Usage: node pictures_test.mjs SITE_DIR DEMO_CAPTURE OUTPUT_DIR
import {execFile} from 'node:child_process';
import {mkdirSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {promisify} from 'node:util';
import {answer, consoleErrors, launch, open, pageBytes, report, serve, siteArgument} from './site.mjs';
import {difference, readPng, writePng} from './png.mjs';

const site = siteArgument('pictures_test.mjs SITE_DIR DEMO_CAPTURE OUTPUT_DIR');
const capture = process.argv[3];
const out = process.argv[4];
mkdirSync(out, {recursive: true});
const limit = 0.01;
// tick, what it shows
const cases = [
    [5, 'Torsion & Fractal, its opening flash'],
    [300, 'Torsion & Fractal'],
    [615, 'Torsion & Fractal, its fade to white'],
    [640, 'Metaballs, its opening flash'],
    [1000, 'Metaballs'],
    [1600, 'Tunnel'],
    [2200, 'Spiral + Branches'],
    [2500, '3D Plasma, its opening flash'],
    [2900, '3D Plasma'],
    [4000, 'Credits'],
];

const server = await serve(site);
const browser = await launch();
// The page's picture at tick, drawn in a page of its own, as demo-capture draws it in a process of its own.
async function webPicture(tick) {
    const page = await open(browser, `${server.url}?hold`);
    await answer(page);
    await page.waitForFunction('window.demoAnswered === true');
    const size = await page.evaluate('[Module._demo_picture_width(), Module._demo_picture_height()]');
    const rgba = await pageBytes(page, `Module._demo_picture_at_tick(${tick})`, size[0] * size[1] * 4);
    const noLetters = page.demoConsole.some((line) => line.includes('no font in this build'));
    const errors = consoleErrors(page);
    await page.close();
    return {image: rgba && {width: size[0], height: size[1], rgba: new Uint8Array(rgba)}, noLetters, errors};
}

const run = promisify(execFile);
let fontless;
async function capturePicture(tick, renderer, noLetters) {
    const env = {...process.env};
    if (noLetters) {
        // A font configuration with no fonts: the show without its letters, as the page draws it.
        if (!fontless) {
            fontless = join(out, 'no-fonts.conf');
            writeFileSync(fontless, `<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n` +
                `<fontconfig><cachedir>${join(out, 'font-cache')}</cachedir></fontconfig>\n`);
        }
        env.FONTCONFIG_FILE = fontless;
    }
    const file = join(out, `${renderer}_${tick}.png`);
    await run(capture, ['--renderer', renderer, '--frame', `tick:${tick}`, file], {env});
    return readPng(file);
}

// A few pages at once: each builds the whole show.
const results = new Map();
const queue = cases.slice();
await Promise.all([0, 1, 2].map(async () => {
    while (queue.length > 0) {
        const [tick] = queue.shift();
        results.set(tick, await webPicture(tick));
    }
}));

let passed = 0, failed = 0;
const fmt = (d) => `${(100 * d.share).toFixed(3)} % differ, PSNR ${d.psnr.toFixed(1)} dB`;
for (const [tick, what] of cases) {
    const web = results.get(tick);
    if (web.errors.length > 0 || !web.image) {
        console.log(`FAIL: tick ${tick}: ${web.image ? '' : 'no picture; '}${web.errors.join('; ')}`);
        ++failed;
        continue;
    }
    writePng(join(out, `web_${tick}.png`), web.image);
    const [gl1, gles] = await Promise.all([
        capturePicture(tick, 'gl1', web.noLetters), capturePicture(tick, 'gles', web.noLetters)]);
    const webAgainst = difference(web.image, gl1);
    const glesAgainst = difference(gles, gl1);
    const line = `tick ${tick} (${what}${web.noLetters ? ', no letters' : ''}): ` +
        `web against gl1 ${fmt(webAgainst)}; desktop gles against gl1 ${fmt(glesAgainst)}; ` +
        `web against desktop gles ${fmt(difference(web.image, gles))}`;
    if (webAgainst.share > limit || glesAgainst.share > limit) {
        console.log(`FAIL: ${line} (limit ${100 * limit} %)`);
        ++failed;
    } else {
        console.log(`ok: ${line}`);
        ++passed;
    }
}
await browser.close();
server.close();
report(passed, failed);
