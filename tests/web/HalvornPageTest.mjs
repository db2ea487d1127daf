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
import {
    check, consoleLines, finish, openPhone, sleep, startPageTest, storedFile, waitForLine, watch,
} from './PageTestTools.mjs';

const { siteDir, outDir } = startPageTest('HalvornPageTest.mjs');

// The CSS size of the page and the device's pixel ratio: a 9:16 phone screen, drawn at 720x1280.
const viewport = { width: 360, height: 640 };
const pixelRatio = 2;
// Where the game scene puts things, as fractions of the canvas from its top-left: the boost pad, the
// spawner button (the HUD is laid out on 1080x1920, the button's centre 150 above the bottom edge)
// and the centres of the minion grid's cells, column by column, row by row, as the camera frames
// the field between the HUD's bars (content/scenes/Game.json, content/templates/HUD.json).
const boostPad = { x: 0.807, y: 0.717 };
const minionButton = { x: 0.5, y: 1 - 150 / 1920 };
const cellRows = [
    { y: 0.6521, xs: [0.3184, 0.4370, 0.5556, 0.6742] },
    { y: 0.7168, xs: [0.3145, 0.4356, 0.5568, 0.6779] },
    { y: 0.7844, xs: [0.3105, 0.4342, 0.5580, 0.6818] },
];
const cells = {};
cellRows.forEach((cellRow, row) => cellRow.xs.forEach((x, column) => (cells[`${column},${row}`] = { x, y: cellRow.y })));
const saveFile = '/persistent/halvorn/Prog/SData.json';
// Release builds scramble every UTF-16 unit of the save's text with the low bits of this key
// (content/data/GameSaverSettings.json).
const saveKey = -274 & 0xffff;

// The canvas's own pixels (kept after each frame on a page opened with ?readback), copied through a
// 2D canvas.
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

// The save record as the browser keeps it, unscrambled and parsed; null while there is none.
async function storedSave(page) {
    const text = await storedFile(page, saveFile);
    if (!text) return null;
    let plain = '';
    for (const unit of text.replace(/^\uFEFF/, '')) plain += String.fromCharCode(unit.charCodeAt(0) ^ saveKey);
    try {
        return JSON.parse(plain);
    } catch {
        return null;
    }
}

async function waitForSave(page, test, timeout = 15_000) {
    const until = Date.now() + timeout;
    let save = null;
    while (Date.now() < until) {
        save = await storedSave(page);
        if (save && test(save)) break;
        await new Promise((r) => setTimeout(r, 200));
    }
    return save;
}

function at(fraction) {
    return { x: fraction.x * viewport.width, y: fraction.y * viewport.height };
}

function distance(a, b) {
    return Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2]);
}

const server = await serveSite(siteDir);
// The page keeps its drawing buffer for reading back only when its address asks for it.
const url = `http://127.0.0.1:${server.address().port}/?readback`;
const phone = await openPhone(viewport, pixelRatio);
const browser = phone.browser;

try {
    let page = browser.pages()[0] ?? (await browser.newPage());
    watch(page);

    await page.goto(url);
    check(await waitForLine(/Level Started \(Level: 1, Mission 1\)/, 0), 'the game starts in the page on its first mission');
    await sleep(500);
    const first = await readCanvas(page, { ...cells, minionButton });
    check(
        first.width === viewport.width * pixelRatio && first.height === viewport.height * pixelRatio,
        'the canvas draws at its CSS size times the pixel ratio',
        `${first.width}x${first.height}`,
    );
    // A first-level spawner stands on the first cell; the others show the bare grid.
    check(distance(first.pixels['0,0'], first.pixels['2,1']) > 30, 'the first spawner is drawn on its cell',
          `${first.pixels['0,0']} against ${first.pixels['2,1']}`);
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

    // Step 0: boost presses (each boost counts once) until the spawner button shows.
    const pad = at(boostPad);
    let offered = false;
    for (let press = 0; press < 12 && !offered; press++) {
        await page.mouse.click(pad.x, pad.y);
        if (press === 0) {
            await sleep(300);
            const afterTap = await sound();
            check(afterTap.running === 1 && afterTap.started > beforeTap.started,
                  'the first tap starts the sound, and the game plays into it', JSON.stringify(afterTap));
        }
        await sleep(5_600);
        const now = await readCanvas(page, { minionButton });
        offered = distance(now.pixels.minionButton, first.pixels.minionButton) > 40;
    }
    check(offered, 'boost presses lead the tutorial to the spawner button');

    // Step 1: the purchase. The new spawner lands on a random free cell; losing the page's focus
    // saves the grid, which says which.
    const button = at(minionButton);
    await page.mouse.click(button.x, button.y);
    await sleep(600);
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    const saved = await waitForSave(page, (save) => save.spawnGrid && save.spawnGrid.values.filter((v) => v === 1).length === 2);
    check(saved && saved.spawnGrid.values.filter((v) => v === 1).length === 2,
          'the purchase adds a second spawner, and losing focus stores both', JSON.stringify(saved && saved.spawnGrid));
    check(saved && saved.isTutorialCompleted === false, 'the tutorial is not stored as finished before the merge');
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    const index = saved ? saved.spawnGrid.values.findIndex((v, i) => v === 1 && i !== 0) : -1;
    const bought = `${index % 4},${Math.floor(index / 4)}`;

    // Step 2: the merge, dragging the bought spawner onto the first with the mouse, a step every
    // few frames as a hand moves.
    const from = at(cells[bought]);
    const to = at(cells['0,0']);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await sleep(150);
    for (let step = 1; step <= 15; step++) {
        await page.mouse.move(from.x + ((to.x - from.x) * step) / 15, from.y + ((to.y - from.y) * step) / 15);
        await sleep(60);
    }
    await sleep(150);
    await page.mouse.up();
    const merged = await waitForSave(page, (save) => save.isTutorialCompleted === true);
    check(merged && merged.isTutorialCompleted === true, 'the merge finishes the tutorial and it is stored at once',
          `dragged from ${bought}`);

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
        await sleep(1_300);  // a regular hand-over since the last change that matters
        const before = await storedSave(page);
        check(consistent(before), `before the ${how} every bought spawner is stored with its upgrade level`,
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
    const reloaded = await readCanvas(page, { minionButton });
    check(distance(reloaded.pixels.minionButton, first.pixels.minionButton) > 40,
          'the upgrade buttons show at once: no tutorial on the second start');
    await page.screenshot({ path: path.join(outDir, 'halvorn-page-reloaded.png') });

    // The canvas is measured when the window changes, not on every frame: a turned phone.
    await page.setViewportSize({ width: viewport.height, height: viewport.width });
    await sleep(500);
    const turned = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        return { width: canvas.width, height: canvas.height, box: [box.width, box.height] };
    });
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
