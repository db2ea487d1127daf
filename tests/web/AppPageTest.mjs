// The browser build as a phone's installed app, played as a player would: the page offers its
// manifest and icons and keeps the screen on; the pause menu behind the small button at the top
// right stops the game's clock, and what the player chose there survives a reload; with the network
// cut after the first visit a reload still plays; and a second build served takes over whole, with
// nothing of the first left running or kept.
//
//   node AppPageTest.mjs SITE_DIR OUT_DIR
//
// A copy of SITE_DIR is served, so that the second build can be put in its place; OUT_DIR gets the
// screenshots. Any console error or uncaught page error fails the run.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { serveSite } from '../../web/PageTools.mjs';
import {
    check, consoleLines, finish, frames, gameSeconds, gameTimePasses, openBrowser, startPageTest, storedFile, waitFor,
    waitForLine, watch,
} from './PageTestTools.mjs';

const { siteDir, outDir } = startPageTest('AppPageTest.mjs');

// A 9:16 phone: the HUD's 1080x1920 layout is drawn at a third of its size in CSS pixels, and its
// menu card is centred (content/templates/HUD.json, HUD/Screen/Settings).
const viewport = { width: 360, height: 640 };
const scale = viewport.width / 1080;
const menuButton = { x: viewport.width - 100 * scale, y: 80 * scale };
const onCard = (x, y) => ({ x: viewport.width / 2 + x * scale, y: viewport.height / 2 - y * scale });
const musicDown = onCard(60, 360);
const soundToggle = onCard(210, 90);
const resume = onCard(0, -480);

const served = fs.mkdtempSync(path.join(os.tmpdir(), 'halvorn-site-'));
fs.cpSync(siteDir, served, { recursive: true });
const server = await serveSite(served);
const url = `http://127.0.0.1:${server.address().port}/`;
const phone = await openBrowser(viewport, 2);
const browser = phone.browser;
// A headless browser has no screen to keep on: a stand-in lock records what the page asks for, and
// the test can take a lock away as a phone does when the page is hidden.
await browser.addInitScript(() => {
    window.wakeLockRequests = [];
    const lock = () => {
        const sentinel = new EventTarget();
        sentinel.release = () => sentinel.dispatchEvent(new Event('release'));
        window.heldWakeLock = sentinel;
        return sentinel;
    };
    Object.defineProperty(navigator, 'wakeLock', {
        value: { request: (type) => (window.wakeLockRequests.push(type), Promise.resolve(lock())) },
    });
});

const mixer = (page) =>
    page.evaluate(() => ({ muted: Module._halvorn_web_sound_muted(), music: Module._halvorn_web_music_volume() }));
const chosen = (settings) => settings.muted === 1 && Math.abs(settings.music - 0.5) < 1e-6;

try {
    const page = browser.pages()[0] ?? (await browser.newPage());
    watch(page);
    await page.goto(url);
    check(await waitForLine(/Level Started \(Level: 1, Mission 1\)/, 0), 'the game starts in the page');

    // Installable: a manifest for a standalone app in any orientation, with icons of the sizes it names.
    const app = await page.evaluate(async () => {
        const link = document.querySelector('link[rel="manifest"]');
        const manifest = await (await fetch(link.href)).json();
        const icons = [];
        for (const icon of manifest.icons) {
            const image = await createImageBitmap(await (await fetch(new URL(icon.src, link.href))).blob());
            icons.push({ sizes: icon.sizes, drawn: `${image.width}x${image.height}` });
        }
        return { manifest, icons };
    });
    check(app.manifest.display === 'standalone' && app.manifest.orientation === 'any' && app.manifest.theme_color,
          'the manifest asks for a standalone app in any orientation, in the game\'s colours', JSON.stringify(app.manifest));
    check(app.icons.length >= 2 && app.icons.every((icon) => icon.sizes === icon.drawn) &&
          app.icons.some((icon) => icon.sizes === '512x512'),
          'each icon the manifest names is a picture of its size', JSON.stringify(app.icons));

    // The screen stays on while the game plays; a lock the phone takes away is asked for again at the next touch.
    check((await page.evaluate(() => window.wakeLockRequests)).join() === 'screen', 'the page keeps the screen on');

    // The pause menu: the first tap opens it (and starts the sound); the game's clock stands still.
    await page.mouse.click(menuButton.x, menuButton.y);
    await frames(page, 3);
    const pausedAt = await gameSeconds(page);
    await frames(page, 15);
    const stillAt = await gameSeconds(page);
    check(pausedAt > 0 && stillAt === pausedAt, 'the menu pauses the game: its clock stands still', `${pausedAt} -> ${stillAt}`);
    await page.screenshot({ path: path.join(outDir, 'halvorn-app-menu.png') });
    for (const p of [musicDown, soundToggle]) {
        await page.mouse.click(p.x, p.y);
        await frames(page, 3);
    }
    await page.mouse.click(resume.x, resume.y);
    check(await gameTimePasses(page, 0.1, 10_000), 'closing the menu lets the game run on');
    check(chosen(await mixer(page)), 'the menu mutes the sound and turns the music down a step', JSON.stringify(await mixer(page)));
    await page.evaluate(() => window.heldWakeLock.release());
    await page.mouse.click(viewport.width / 2, viewport.height / 2);
    const requests = () => page.evaluate(() => window.wakeLockRequests.join());
    check(await waitFor(async () => (await requests()) === 'screen,screen', { timeout: 5_000 }),
          'a lock taken away is asked for again at the next touch', await requests());

    const storedSettings = async () => {
        try {
            return JSON.parse(await storedFile(page, '/persistent/halvorn/settings.json'));
        } catch {
            return null;
        }
    };
    const settings = await waitFor(async () => {
        const stored = await storedSettings();
        return stored?.muted === true ? stored : null;
    }, { timeout: 5_000 });
    check(settings, 'the settings are kept beside the saves', JSON.stringify(await storedSettings()));
    const beforeReload = consoleLines.length;
    await page.reload();
    check(await waitForLine(/Level Started/, beforeReload), 'the page plays again after a reload');
    check(chosen(await mixer(page)), 'the settings survive the reload', JSON.stringify(await mixer(page)));

    // Offline after the first visit: the service worker holds this build's files.
    const controlled = await waitFor(() => page.evaluate(() => !!navigator.serviceWorker.controller), { timeout: 10_000 });
    check(controlled, 'a service worker keeps the game for offline play');
    await browser.setOffline(true);
    const offlineFrom = consoleLines.length;
    await page.reload();
    check(await waitForLine(/Level Started/, offlineFrom), 'with the network cut, a reload still plays the game');
    check(await gameTimePasses(page, 0.1, 10_000), 'the game runs offline');
    await page.screenshot({ path: path.join(outDir, 'halvorn-app-offline.png') });
    await browser.setOffline(false);

    // A second build served: its page, worker and program all say so. Its worker fetches the whole new
    // set, takes over, and the page starts again once on the new files alone.
    const firstBuild = await page.evaluate(() => window.halvornBuild);
    check(/^[0-9a-f]{16}$/.test(firstBuild), 'the page knows its build', firstBuild);
    for (const name of ['index.html', 'sw.js']) {
        const file = path.join(served, name);
        fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replaceAll(firstBuild, 'second-build'));
    }
    fs.appendFileSync(path.join(served, 'halvorn.js'), "\nself.halvornProgram = 'second-build';\n");
    await page.reload();
    const secondFrom = await waitFor(async () => {
        const build = await page.evaluate(() => window.halvornBuild).catch(() => null);
        return build === 'second-build' ? consoleLines.length : null;
    }, { timeout: 15_000 });
    check(secondFrom !== null, 'a second build served replaces the first', firstBuild);
    check(await waitForLine(/Level Started/, secondFrom ?? consoleLines.length), 'the second build plays');
    const program = await page.evaluate(() => window.halvornProgram);
    check(program === 'second-build', "the second build's page runs the second build's program", String(program));
    const cacheNames = await page.evaluate(() => caches.keys());
    check(cacheNames.join() === 'halvorn-second-build', "only the second build's files are kept", cacheNames.join());
} catch (error) {
    check(false, 'the browser session ran to its end', error.stack || String(error));
} finally {
    await phone.close();
    server.close();
    fs.rmSync(served, { recursive: true, force: true });
}

finish();
