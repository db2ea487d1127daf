// The browser build's first run, played as a new player would: the page is served from the build
// folder on a free localhost port, Debian's Chromium opens it through Playwright on a phone-sized
// screen (with the autoplay policy of a phone: no sound before a gesture), and the test checks the page
// is silent until the first tap and sounds after it, presses the boost pad until the tutorial offers the
// first spawner, buys it, drags it onto the first one with the mouse, then buys another, and leaves the
// page three ways without losing its focus first (a reload, a navigation away and back, a closed tab):
// each time the page comes back with the coins, the spawners and the mission the browser's storage kept,
// which is the game as it was at most a second before.
//
//   node HalvornPageTest.mjs SITE_DIR OUT_DIR
//
// SITE_DIR holds index.html, halvorn.js and halvorn.wasm; OUT_DIR gets the screenshots. Any console
// error or uncaught page error fails the run.
import path from 'node:path';

import { serveSite } from '../../web/PageTools.mjs';
import { looks, waitForDrawn, waitForFieldSpawners } from './DrawnTargets.mjs';
import {
    boostUntilOffered, check, consoleLines, drag, errors, finish, frames, openBrowser, startPageTest, storedSave,
    waitFor, waitForLine, waitForSave, watch,
} from './PageTestTools.mjs';

const { siteDir, outDir } = startPageTest('HalvornPageTest.mjs');

// The CSS size of the page and the device's pixel ratio: a 9:16 phone screen, drawn at 720x1280.
const viewport = { width: 360, height: 640 };
const pixelRatio = 2;

// The size of the canvas's drawing buffer.
async function canvasSize(page) {
    return page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        return { width: canvas.width, height: canvas.height };
    });
}

const server = await serveSite(siteDir);
// The page keeps its drawing buffer for reading back only when its address asks for it.
const url = `http://127.0.0.1:${server.address().port}/?readback`;
const phone = await openBrowser(viewport, pixelRatio);
const browser = phone.browser;

try {
    let page = browser.pages()[0] ?? (await browser.newPage());
    watch(page);

    await page.goto(url);
    check(await waitForLine(/Level Started \(Level: 1, Mission 1\)/, 0), 'the game starts in the page on its first mission');
    const pad = await waitForDrawn(page, looks.boostPad, { errors });
    check(pad, 'the boost pad is drawn');
    const first = await canvasSize(page);
    check(
        first.width === viewport.width * pixelRatio && first.height === viewport.height * pixelRatio,
        'the canvas draws at its CSS size times the pixel ratio',
        `${first.width}x${first.height}`,
    );
    // A first-level spawner stands on the first cell.
    check(await waitForFieldSpawners(page, looks.levelOneSpawner, 1, { errors }), 'the first spawner is drawn on its cell');
    await page.screenshot({ path: path.join(outDir, 'halvorn-page.png') });
    const loading = await page.evaluate(() => ({
        hidden: document.getElementById('loading').hidden,
        progress: document.getElementById('progress').getAttribute('aria-valuenow'),
    }));
    check(loading.hidden && loading.progress === '100', 'the loading bar filled and went with the first frame',
          JSON.stringify(loading));

    // The browser allows sound only after a gesture: the game holds its device back until the first tap.
    const sound = () => page.evaluate(() => ({ running: Module._halvorn_audio_is_running(), started: Module._halvorn_web_sounds_started() }));
    const beforeTap = await sound();
    check(beforeTap.running === 0, 'no sound runs before the first tap', JSON.stringify(beforeTap));

    // Step 0: the first tap on the boost pad starts the sound; more presses until the spawner button shows.
    const click = (p) => page.mouse.click(p.x, p.y);
    if (pad) await click(pad[0]);
    const afterTap = await waitFor(async () => {
        const now = await sound();
        return now.running === 1 && now.started > beforeTap.started ? now : null;
    }, { timeout: 5_000 });
    check(afterTap, 'the first tap starts the sound, and the game plays into it', JSON.stringify(await sound()));
    const spawnerButton = pad && (await boostUntilOffered(page, pad[0], click))?.[0];
    check(spawnerButton, 'boost presses lead the tutorial to the spawner button');

    // Step 1: the purchase. The new spawner lands on a random free cell; losing the page's focus
    // saves the grid, which says which.
    const button = spawnerButton ?? { x: 0, y: 0 };
    await page.mouse.click(button.x, button.y);
    await waitForFieldSpawners(page, looks.levelOneSpawner, 2, { errors });
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    const saved = await waitForSave(page, (save) => save.spawnGrid && save.spawnGrid.values.filter((v) => v === 1).length === 2);
    check(saved, 'the purchase adds a second spawner, and losing focus stores both', JSON.stringify(await storedSave(page)));
    check(saved && saved.isTutorialCompleted === false, 'the tutorial is not stored as finished before the merge');
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));

    // Step 2: the merge, dragging one drawn spawner onto the other with the mouse.
    const stones = (await waitForFieldSpawners(page, looks.levelOneSpawner, 2, { errors })) ?? [];
    check(stones.length === 2, 'both spawners are drawn');
    if (stones.length === 2) await drag(page, stones[0], stones[1]);
    const merged = await waitForSave(page, (save) => save.isTutorialCompleted === true);
    check(merged && merged.isTutorialCompleted === true, 'the merge finishes the tutorial and it is stored at once',
          JSON.stringify(stones));

    // Leaving the page's focus saves everything, the grid included.
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    const full = await waitForSave(page, (save) => save.spawnGrid && save.spawnGrid.values.includes(2));
    check(full && full.spawnGrid.values.filter((v) => v > 0).join() === '2',
          'one spawner of the second level is stored in place of the two', JSON.stringify(full && full.spawnGrid));
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    await page.screenshot({ path: path.join(outDir, 'halvorn-page-merged.png') });

    // From here on the page never loses its focus before it goes: what it keeps comes from the regular
    // hand-over to IndexedDB (and whatever its unload handlers still manage). A purchase without a
    // blur: the next write stores the spawner with the upgrade level it raised.
    await page.mouse.click(button.x, button.y);
    const blurredCoins = full ? full.coins : null;
    const written = await waitForSave(page, (save) => save.coins !== blurredCoins, 5_000);
    check(written && written.coins !== blurredCoins, "the coins reach the browser's storage without a blur",
          `${blurredCoins} at the blur, ${written && written.coins} since`);

    const spawnersOf = (save) => save.spawnGrid.values.filter((v) => v > 0).length;
    // The first spawner, one more per purchase, one fewer for the merge.
    const consistent = (save) => save && spawnersOf(save) === save.upgrades[1];
    const changedSince = (before) => (save) =>
        save.minionsKilled !== before.minionsKilled || save.coins !== before.coins || save.level !== before.level;
    const departures = [
        ['reload', async () => page.reload()],
        ['navigation away and back', async () => {
            await page.goto('about:blank');
            await page.goto(url);
        }],
        ['closed tab', async () => {
            await page.close();
            page = await browser.newPage();
            watch(page);
            await page.goto(url);
        }],
    ];
    for (const [how, leave] of departures) {
        // Stored by a regular hand-over since the last change that matters.
        const before = await waitForSave(page, consistent, 5_000);
        check(before, `before the ${how} every bought spawner is stored with its upgrade level`,
              JSON.stringify(before));
        const lines = consoleLines.length;
        await leave();
        check(await waitForLine(/Level Started \(Level: \d+, Mission \d+\)/, lines), `after the ${how} the game runs again`);
        // The first record the new page hands over shows what it read: nothing behind what was kept.
        const after = before && (await waitForSave(page, changedSince(before)));
        const kept = after && changedSince(before)(after) && after.isTutorialCompleted === true &&
                     after.coins >= before.coins && after.level >= before.level &&
                     (after.level > before.level || after.mission >= before.mission) &&
                     after.spawnGrid.values.join() === before.spawnGrid.values.join() && consistent(after);
        check(kept, `after the ${how} without a blur the coins, the spawners and the mission are all there`,
              JSON.stringify({ before, after }));
    }
    const handOvers = await page.evaluate(() => window.Module.halvornStoreHandOvers);
    check(handOvers >= 1, 'the page counts its hand-overs to IndexedDB', String(handOvers));
    // Two at least: a button the coins do not reach yet is drawn greyed.
    const reloaded = await waitForDrawn(page, looks.upgradeButton, { count: 2, errors });
    check(reloaded, 'the upgrade buttons show at once: no tutorial on the second start');
    await page.screenshot({ path: path.join(outDir, 'halvorn-page-reloaded.png') });

    // The canvas is measured when the window changes, not on every frame: a turned phone.
    await page.setViewportSize({ width: viewport.height, height: viewport.width });
    const measured = () => page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        return { width: canvas.width, height: canvas.height, box: [box.width, box.height] };
    });
    await waitFor(async () => (await measured()).width === viewport.height * pixelRatio, { timeout: 5_000 });
    await frames(page, 2);
    const turned = await measured();
    check(turned.width === Math.round(turned.box[0] * pixelRatio) && turned.height === Math.round(turned.box[1] * pixelRatio) &&
          turned.height === viewport.width * pixelRatio,
          'a resized window gets a drawing buffer of its new size', JSON.stringify(turned));
} catch (error) {
    check(false, 'the browser session ran to its end', error.stack || String(error));
} finally {
    await phone.close();
    server.close();
}

finish();
