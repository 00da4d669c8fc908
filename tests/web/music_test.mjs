// The web page's music is the desktop build's byte for byte: the first 30 s
// as the page's player renders them offline (Module._demo_music_pcm, the
// show's own player and libxmp settings, libxmp built with emcc) against
// render-music of the desktop build (Debian's libxmp).
// Usage: node music_test.mjs SITE_DIR RENDER_MUSIC OUTPUT_DIR
import {execFile} from 'node:child_process';
import {createHash} from 'node:crypto';
import {mkdirSync, readFileSync} from 'node:fs';
import {join} from 'node:path';
import {promisify} from 'node:util';
import {answer, consoleErrors, launch, open, pageBytes, report, serve, siteArgument} from './site.mjs';

const site = siteArgument('music_test.mjs SITE_DIR RENDER_MUSIC OUTPUT_DIR');
const renderMusic = process.argv[3];
const out = process.argv[4];
mkdirSync(out, {recursive: true});
const frames = 30 * 44100;

const wav = join(out, 'desktop_30s.wav');
await promisify(execFile)(renderMusic, [wav, '30']);
const desktop = readFileSync(wav).subarray(44);  // the samples after the 44-byte header

const server = await serve(site);
const browser = await launch();
const page = await open(browser, `${server.url}?hold`);
await answer(page);
await page.waitForFunction('window.demoAnswered === true');
const web = await pageBytes(page, `Module._demo_music_pcm(${frames})`, frames * 4);
const errors = consoleErrors(page);
await browser.close();
server.close();

const sha = (bytes) => createHash('sha256').update(bytes).digest('hex');
if (!web) {
    console.log(`FAIL: the page rendered no music ${errors.join('; ')}`);
    report(0, 1);
}
if (web.length !== desktop.length || !web.equals(desktop) || errors.length > 0) {
    let first = 0;
    while (first < Math.min(web.length, desktop.length) && web[first] === desktop[first]) ++first;
    console.log(`FAIL: the page's 30 s of music (${web.length} bytes, sha256 ${sha(web)}) differ ` +
        `from the desktop's (${desktop.length} bytes, sha256 ${sha(desktop)}) from byte ${first}` +
        (errors.length > 0 ? `; console: ${errors.join('; ')}` : ''));
    report(0, 1);
}
console.log(`ok: 30 s of music, ${web.length} bytes, sha256 ${sha(web)}, identical in the page and the desktop build`);
report(1, 0);
