// The browser build played as a player would: the page is served from the build folder on a free
// localhost port, Debian's Chromium opens it through Playwright on a phone-sized screen, and the
// test looks at the pixels the game drew, clicks and taps the HUD's upgrade button, and reloads the
// page to see the bought coins come back from the browser's storage.
//
//   node HalvornPageTest.mjs SITE_DIR OUT_DIR
//
// SITE_DIR holds index.html, halvorn.js and halvorn.wasm; OUT_DIR gets the screenshot. Any console
// error or uncaught page error fails the run.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { browserArguments, findChromium, loadChromium, serveSite } from '../../web/PageTools.mjs';

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
    console.error('usage: node HalvornPageTest.mjs SITE_DIR OUT_DIR');
    process.exit(2);
}

// A hung browser must not hang the build.
setTimeout(() => {
    console.error('FAILED: the browser test ran out of time');
    process.exit(1);
}, 200_000).unref();

const chromium = loadChromium();
if (!chromium) {
    console.error('FAILED: playwright-core is not installed in web/ (scripts/setup installs it)');
    process.exit(1);
}

// The CSS size of the page and the device's pixel ratio: a 9:16 phone screen, drawn at 720x1280.
const viewport = { width: 360, height: 640 };
const pixelRatio = 2;
// Where the demo's HUD puts things, as fractions of the canvas from its top-left (the HUD is laid
// out on 1080x1920: the upgrade button is 640x200 with its centre 220 above the bottom edge).
const button = { x: 0.5, y: 1 - 220 / 1920 };
const samples = {
    buttonOrange: { x: 0.23, y: 1 - 270 / 1920 }, // on the button, clear of its text
    fieldLeft: { x: 0.12, y: 0.78 }, // the ground beside and below the walkers
    fieldRight: { x: 0.88, y: 0.78 },
    sky: { x: 0.9, y: 0.2 }, // the clear colour behind the HUD
};
const coinsFile = '/persistent/halvorn/demo-coins.txt';

let passed = 0;
let failed = 0;
function check(ok, what, detail = '') {
    if (ok) {
        passed++;
        console.log(`ok - ${what}`);
    } else {
        failed++;
        console.log(`not ok - ${what}${detail ? `: ${detail}` : ''}`);
    }
}

// The console as the page wrote it, and every error in it.
const consoleLines = [];
const errors = [];
function watch(page) {
    page.on('console', (message) => {
        consoleLines.push(message.text());
        if (message.type() === 'error') errors.push(message.text());
    });
    page.on('pageerror', (error) => errors.push(`uncaught: ${error.message}`));
}

async function waitForLine(pattern, from, timeout = 30_000) {
    const until = Date.now() + timeout;
    while (Date.now() < until) {
        const line = consoleLines.slice(from).find((l) => pattern.test(l));
        if (line) return line;
        if (errors.length) break;
        await new Promise((r) => setTimeout(r, 50));
    }
    return null;
}

// The canvas's own pixels (the context keeps its drawing buffer), copied through a 2D canvas.
async function readCanvas(page, points) {
    return page.evaluate((points) => {
        const canvas = document.getElementById('canvas');
        const copy = document.createElement('canvas');
        copy.width = canvas.width;
        copy.height = canvas.height;
        const context = copy.getContext('2d');
        context.drawImage(canvas, 0, 0);
        const pixels = {};
        for (const [name, p] of Object.entries(points)) {
            const x = Math.floor(p.x * canvas.width);
            const y = Math.floor(p.y * canvas.height);
            pixels[name] = Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3));
        }
        return { width: canvas.width, height: canvas.height, pixels };
    }, points);
}

// What the browser's IndexedDB holds for a file of the persistent directory, read straight from
// the database the page's file system keeps it in (one database per mount point).
async function storedFile(page, file) {
    return page.evaluate(
        ({ database, file }) =>
            new Promise((resolve) => {
                const open = indexedDB.open(database);
                open.onerror = () => resolve(null);
                open.onsuccess = () => {
                    const db = open.result;
                    if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
                    const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(file);
                    get.onerror = () => resolve(null);
                    get.onsuccess = () => {
                        const entry = get.result;
                        db.close();
                        resolve(entry && entry.contents ? new TextDecoder().decode(entry.contents) : null);
                    };
                };
            }),
        { database: path.dirname(file), file },
    );
}

async function waitForStoredFile(page, file, expected, timeout = 10_000) {
    const until = Date.now() + timeout;
    let stored = null;
    while (Date.now() < until) {
        stored = await storedFile(page, file);
        if (stored === expected) break;
        await new Promise((r) => setTimeout(r, 100));
    }
    return stored;
}

function at(fraction) {
    return { x: fraction.x * viewport.width, y: fraction.y * viewport.height };
}

const server = await serveSite(siteDir);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'halvorn-browser-'));
const browser = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    hasTouch: true,
    viewport,
    deviceScaleFactor: pixelRatio,
    args: browserArguments(),
});

try {
    const page = browser.pages()[0] ?? (await browser.newPage());
    watch(page);

    await page.goto(url);
    check(await waitForLine(/the referee starts watching/, 0), 'the game starts in the page');
    check(await waitForLine(/bell 1 /, 0), 'a second of game time runs on animation frames');
    check(!consoleLines.some((l) => /kept from an earlier run/.test(l)), 'a new profile starts from the first coins');

    const frame = await readCanvas(page, samples);
    check(
        frame.width === viewport.width * pixelRatio && frame.height === viewport.height * pixelRatio,
        'the canvas draws at its CSS size times the pixel ratio',
        `${frame.width}x${frame.height}`,
    );
    const [r, g, b] = frame.pixels.buttonOrange;
    check(r > 200 && g > 100 && g < 180 && b < 80, "the HUD's upgrade button is drawn orange", `${r},${g},${b}`);
    for (const name of ['fieldLeft', 'fieldRight']) {
        const [fr, fg, fb] = frame.pixels[name];
        check(fg > fr + 20 && fg > fb + 20, `the field is drawn green (${name})`, `${fr},${fg},${fb}`);
    }
    const [sr, sg, sb] = frame.pixels.sky;
    check(sb > sr + 20 && sb > sg, 'the clear colour is behind the HUD', `${sr},${sg},${sb}`);

    let from = consoleLines.length;
    const click = at(button);
    await page.mouse.click(click.x, click.y);
    check(await waitForLine(/upgrade bought: coins 1500/, from, 5_000), 'a mouse click on the button buys an upgrade');
    const stored = await waitForStoredFile(page, coinsFile, '1500');
    check(stored === '1500', "the bought coins reach the browser's storage", `stored: ${stored}`);
    await page.screenshot({ path: path.join(outDir, 'halvorn-page.png') });

    from = consoleLines.length;
    await page.reload();
    check(
        await waitForLine(/coins 1500 kept from an earlier run/, from),
        'after a reload the game reads the coins back from storage',
    );
    check(await waitForLine(/bell 1 /, from), 'the reloaded page runs again');
    from = consoleLines.length;
    await page.touchscreen.tap(click.x, click.y);
    check(await waitForLine(/upgrade bought: coins 1750/, from, 5_000), 'a tap on the button buys another upgrade');
    check(
        (await waitForStoredFile(page, coinsFile, '1750')) === '1750',
        'the new count replaces the stored one',
    );
    await page.screenshot({ path: path.join(outDir, 'halvorn-page-reloaded.png') });
} catch (error) {
    check(false, 'the browser session ran to its end', error.stack || String(error));
} finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
}

check(errors.length === 0, 'the console shows no errors', errors.join('\n'));
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
