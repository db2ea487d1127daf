// What the page tests share: their command line and browser, their pass/fail tally, the console the
// page writes, and the files the page's storage keeps. Each test runs in a process of its own, so the
// tally and the console are the module's own.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { browserArguments, findChromium, loadChromium } from '../../web/PageTools.mjs';

// `node NAME SITE_DIR OUT_DIR`: the two folders. A hung browser must not hang the build, and a test
// without Playwright fails at once.
export function startPageTest(name) {
    const [siteDir, outDir] = process.argv.slice(2);
    if (!siteDir || !outDir) {
        console.error(`usage: node ${name} SITE_DIR OUT_DIR`);
        process.exit(2);
    }
    setTimeout(() => {
        console.error('FAILED: the browser test ran out of time');
        process.exit(1);
    }, 200_000).unref();
    if (!loadChromium()) {
        console.error('FAILED: playwright-core is not installed in web/ (scripts/setup installs it)');
        process.exit(1);
    }
    return { siteDir, outDir };
}

// Chromium on a fresh profile, as a phone with a touch screen and its autoplay policy (no sound
// before a gesture); `close()` also removes the profile.
export async function openPhone(viewport, pixelRatio) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'halvorn-browser-'));
    const browser = await loadChromium().launchPersistentContext(profile, {
        executablePath: findChromium(),
        headless: true,
        hasTouch: true,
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

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The console as the pages wrote it, and every error in it.
export const consoleLines = [];
export const errors = [];
export function watch(page) {
    page.on('console', (message) => {
        consoleLines.push(message.text());
        if (message.type() === 'error') errors.push(message.text());
    });
    page.on('pageerror', (error) => errors.push(`uncaught: ${error.message}`));
}

// The first line from `from` on that matches, or null after `timeout` or at the first error.
export async function waitForLine(pattern, from, timeout = 30_000) {
    const until = Date.now() + timeout;
    while (Date.now() < until) {
        const line = consoleLines.slice(from).find((l) => pattern.test(l));
        if (line) return line;
        if (errors.length) break;
        await sleep(50);
    }
    return null;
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

// Ends the run: no console errors, then the tally and the exit status.
export function finish() {
    check(errors.length === 0, 'the console shows no errors', errors.join('\n'));
    console.log(`${passed} passed, ${failed} failed`);
    process.exit(failed === 0 ? 0 : 1);
}
