// What the page tests share: their command line and browser, their pass/fail tally, the console the
// page writes, the game's clock and frames, the save the page's storage keeps, and the moves of a
// hand. Each test runs in a process of its own, so the tally and the console are the module's own.
// A test waits on the game's own time and state; a real-time limit only ends a wait that failed.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { browserArguments, findChromium, loadChromium, saveDatabase, saveFile, scrambled } from '../../web/PageTools.mjs';

export { saveDatabase, saveFile, seedSave } from '../../web/PageTools.mjs';
import { findDrawn, looks } from './DrawnTargets.mjs';

// `node NAME SITE_DIR OUT_DIR`: the two folders. A hung browser must not hang the build, and a test
// without Playwright fails at once.
export function startPageTest(name, timeout = 200_000) {
    const [siteDir, outDir] = process.argv.slice(2);
    if (!siteDir || !outDir) {
        console.error(`usage: node ${name} SITE_DIR OUT_DIR`);
        process.exit(2);
    }
    setTimeout(() => {
        console.error('FAILED: the browser test ran out of time');
        process.exit(1);
    }, timeout).unref();
    if (!loadChromium()) {
        console.error('FAILED: playwright-core is not installed in web/ (scripts/setup installs it)');
        process.exit(1);
    }
    return { siteDir, outDir };
}

// Chromium on a fresh profile with a phone's autoplay policy (no sound before a gesture): with a
// touch screen unless `touch` is false, as a phone's browser when `mobile`; `close()` also removes
// the profile.
export async function openBrowser(viewport, pixelRatio, { touch = true, mobile = false } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'halvorn-browser-'));
    const browser = await loadChromium().launchPersistentContext(profile, {
        executablePath: findChromium(),
        headless: true,
        hasTouch: touch,
        isMobile: mobile,
        viewport,
        deviceScaleFactor: pixelRatio,
        args: [...browserArguments(), '--autoplay-policy=user-gesture-required'],
    });
    return {
        browser,
        close: async () => {
            await browser.close();
            fs.rmSync(profile, { recursive: true, force: true });
        },
    };
}
export let passed = 0;
export let failed = 0;
export function check(ok, what, detail = '') {
    if (ok) {
        passed++;
        console.log(`ok - ${what}`);
    } else {
        failed++;
        console.log(`not ok - ${what}${detail ? `: ${detail}` : ''}`);
    }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The console as the pages wrote it, and every error in it.
export const consoleLines = [];
export const errors = [];
export function watch(page) {
    page.on('console', (message) => {
        consoleLines.push(message.text());
        // A page that is not the game (the style sheet a save is seeded from) makes the browser
        // ask for /favicon.ico on its own; the game's page names its icon.
        const browsersOwn = message.location().url?.endsWith('/favicon.ico');
        if (message.type() === 'error' && !browsersOwn) errors.push(message.text());
    });
    page.on('pageerror', (error) => errors.push(`uncaught: ${error.message}`));
}

// The first truthy answer of `probe`, asked every `every` ms; null after `timeout` ms or at the
// first console error.
export async function waitFor(probe, { timeout = 15_000, every = 100 } = {}) {
    const until = Date.now() + timeout;
    while (Date.now() < until && !errors.length) {
        const answer = await probe();
        if (answer) return answer;
        await sleep(every);
    }
    return null;
}

// The first line from `from` on that matches, or null after `timeout` or at the first error.
export function waitForLine(pattern, from, timeout = 30_000) {
    return waitFor(() => consoleLines.slice(from).find((l) => pattern.test(l)), { timeout, every: 50 });
}

// The game's clock in seconds: it stands still while the game is paused.
export function gameSeconds(page) {
    return page.evaluate(() => Module._halvorn_web_game_seconds());
}

// Returns once the game's clock has run on by `seconds`, or false if it does not within `timeout` ms.
export async function gameTimePasses(page, seconds, timeout = 30_000) {
    const from = await gameSeconds(page);
    return (await waitFor(async () => (await gameSeconds(page)) >= from + seconds, { timeout })) !== null;
}

// Returns after the page has drawn `count` more frames.
export function frames(page, count) {
    return page.evaluate(
        (count) =>
            new Promise((resolve) => {
                const next = (left) => (left ? requestAnimationFrame(() => next(left - 1)) : resolve());
                next(count);
            }),
        count,
    );
}

// What the browser's IndexedDB holds for a file of the persistent directory, read straight from
// the database the page's file system keeps it in (one database per mount point: the directory).
export async function storedFile(page, file, database = '/persistent/halvorn') {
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
        { database, file },
    );
}

// The save record as the browser keeps it, unscrambled and parsed; null while there is none.
export async function storedSave(page) {
    const text = await storedFile(page, saveFile, saveDatabase);
    if (!text) return null;
    try {
        return JSON.parse(scrambled(text.replace(/^\uFEFF/, '')));
    } catch {
        return null;
    }
}

// The first stored save that passes `test`, or null after `timeout` ms.
export function waitForSave(page, test, timeout = 20_000) {
    return waitFor(async () => {
        const save = await storedSave(page);
        return save && test(save) ? save : null;
    }, { timeout, every: 200 });
}

// The tutorial's first step: `tap` presses the boost pad until the spawner button is drawn, which
// comes once the coins reach the spawner's price; the drawn buttons, or null. A press gives a boost
// 30 s of the game's time (content/templates/zones/Boost Area.json) and a press within one only
// renews it, so the pad is pressed again only as a boost is about to run out.
export async function boostUntilOffered(page, pad, tap, timeout = 90_000) {
    let pressedAt = -Infinity;
    return waitFor(async () => {
        const now = await gameSeconds(page);
        if (now - pressedAt >= 25) {
            await tap(pad);
            pressedAt = now;
        }
        const buttons = await findDrawn(page, looks.upgradeButton);
        return buttons.length ? buttons : null;
    }, { timeout, every: 200 });
}

// A drag as a hand makes it: a press, a move every frame, a release on the target; by a finger
// through `touch` (a CDP session of the page) or else by the mouse.
export async function drag(page, from, to, touch = null) {
    const steps = 12;
    const at = (i) => ({ x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps });
    const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    if (touch) await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
    else {
        await page.mouse.move(from.x, from.y);
        await page.mouse.down();
    }
    await frames(page, 2);
    for (let i = 1; i <= steps; i++) {
        const p = at(i);
        if (touch) await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(p) });
        else await page.mouse.move(p.x, p.y);
        await frames(page, 1);
    }
    await frames(page, 2);
    if (touch) await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    else await page.mouse.up();
}

// Ends the run: no console errors, then the tally and the exit status.
export function finish() {
    check(errors.length === 0, 'the console shows no errors', errors.join('\n'));
    console.log(`${passed} passed, ${failed} failed`);
    process.exit(failed === 0 ? 0 : 1);
}
