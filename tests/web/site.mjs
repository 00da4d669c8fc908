// The pieces every web test and the benchmark share: the site served on the
// loopback by a small static server of our own, headless Chromium on
// SwiftShader (Debian's /usr/bin/chromium unless CHROMIUM says otherwise), a
// page opened with its console watched, and the question answered by a click.
import {createServer} from 'node:http';
import {existsSync} from 'node:fs';
import {readFile} from 'node:fs/promises';
import {extname, join, normalize} from 'node:path';
import puppeteer from 'puppeteer-core';

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};

/// Serves dir on 127.0.0.1 at a free port; resolves to {url, close}.
export function serve(dir) {
    const server = createServer(async (request, response) => {
        const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
        const file = join(dir, path.endsWith('/') ? path + 'index.html' : path);
        try {
            const body = await readFile(file);
            response.writeHead(200, {'Content-Type': types[extname(file)] || 'application/octet-stream'});
            response.end(body);
        } catch {
            response.writeHead(404);
            response.end();
        }
    });
    return new Promise((resolve) => {
        server.listen(0, '127.0.0.1', () => {
            resolve({url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close()});
        });
    });
}

/// Headless Chromium drawing WebGL 2 with SwiftShader, 800 × 600 pixels at ratio 1.
export function launch() {
    return puppeteer.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args: ['--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
            '--no-sandbox',
            '--window-size=1000,900'],
        defaultViewport: {width: 1000, height: 900, deviceScaleFactor: 1},
        protocolTimeout: 600000,
    });
}

/// Opens url in a new page; its console's errors and warnings and the
/// page's uncaught errors are collected in page.demoConsole.
export async function open(browser, url) {
    const page = await browser.newPage();
    page.demoConsole = [];
    page.on('console', (m) => {
        if (m.type() === 'error' || m.type() === 'warning' || m.type() === 'warn')
            page.demoConsole.push(`${m.type()}: ${m.text()}`);
    });
    page.on('pageerror', (e) => page.demoConsole.push(`pageerror: ${e.message}`));
    await page.goto(url);
    return page;
}

/// Waits for the question and answers it with the button named (a real click).
export async function answer(page, button = 'Window', timeout = 120000) {
    await page.waitForSelector('#question:not([hidden])', {timeout});
    const id = button === 'Window' ? '#window' : '#fullscreen';
    await page.click(id);
}

/// The bytes at [pointer, pointer + length) of the page's memory, through base64.
export async function pageBytes(page, pointerExpression, lengthExpression) {
    const text = await page.evaluate(`(() => {
        const pointer = ${pointerExpression};
        const length = ${lengthExpression};
        if (!pointer) return null;
        const bytes = HEAPU8.subarray(pointer, pointer + length);
        let binary = '';
        for (let i = 0; i < bytes.length; i += 0x8000)
            binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(binary);
    })()`);
    return text === null ? null : Buffer.from(text, 'base64');
}

/// The site's folder: the first argument, or fail with the usage; exit 77
/// (skipped) when it was never built.
export function siteArgument(usage) {
    const dir = process.argv[2];
    if (!dir) {
        console.error(`usage: ${usage}`);
        process.exit(2);
    }
    if (!existsSync(join(dir, 'index.html'))) {
        console.log(`skipped: no web build in ${dir} (cmake --preset web && cmake --build --preset web)`);
        process.exit(77);
    }
    return dir;
}

/// Ends the test: "N passed, N failed" and the exit code.
export function report(passed, failed) {
    console.log(`${passed} passed, ${failed} failed`);
    process.exit(failed === 0 ? 0 : 1);
}

/// Lines of the page's console that are errors (not the one-line warnings).
export function consoleErrors(page) {
    return page.demoConsole.filter((line) => !line.startsWith('warn'));
}
