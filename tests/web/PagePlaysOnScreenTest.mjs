// The page played through its screen, as a player finds things: by what is drawn. On a phone by
// touch (390x844 CSS pixels at a pixel ratio of 2) and in a desktop browser by mouse (1280x800), it
// plays the tutorial (boost pad, spawner button, merge), opens the second level and buys its weapon
// slot by tapping the button where it is drawn, and merges two level-6 spawners on a full grid with a
// crowd on the road. Every target is looked for on the canvas's pixels, so a target that is hidden,
// covered or drawn somewhere else than it takes its taps fails the run. On each screenshot every
// line of text is at least 12 CSS pixels tall and every target lies wholly on the screen.
//
//   node PagePlaysOnScreenTest.mjs SITE_DIR OUT_DIR
//
// The later moments start from a save written into the browser's storage before the game loads.
// Waits are on the game's own state (its console, its stored save, what it draws), never on a clock.
import path from 'node:path';

import { serveSite } from '../../web/PageTools.mjs';
import { looks, textLines, waitForDrawn, waitForFieldSpawners } from './DrawnTargets.mjs';
import {
    boostUntilOffered, check, consoleLines, drag, errors, finish, frames, gameSeconds, gameTimePasses, openBrowser,
    seedSave, startPageTest, waitForLine, waitForSave, watch,
} from './PageTestTools.mjs';

const { siteDir, outDir } = startPageTest('PagePlaysOnScreenTest.mjs', 280_000);

// The smallest letters a player should have to read, in CSS pixels: in 12-pixel text a capital, a
// digit or an ascender stands about 8.5 pixels high, a small letter 6.5; a line whose letters are
// all of one height is held to the lower mark.
const tallLetter = 8.5;
const smallLetter = 6.5;

// ---- one player, one screen ----

async function playOn({ name, viewport, pixelRatio, touch }) {
    const server = await serveSite(siteDir);
    const origin = `http://127.0.0.1:${server.address().port}`;
    const url = `${origin}/?readback`;
    const { browser, close } = await openBrowser(viewport, pixelRatio, { touch, mobile: touch });
    const page = browser.pages()[0] ?? (await browser.newPage());
    watch(page);
    const finger = touch ? await browser.newCDPSession(page) : null;
    // The page asks for no icon, but the browser asks anyway, and an answer of 404 is a console error.
    await browser.route('**/favicon.ico', (route) => route.fulfill({ status: 204 }));

    async function start(record) {
        if (record) await seedSave(page, origin, record);
        const from = consoleLines.length;
        await page.goto(url);
        return (await waitForLine(/Level Started \(Level: \d+, Mission \d+\)/, from)) !== null;
    }
    async function tap(p) {
        if (touch) await page.touchscreen.tap(p.x, p.y);
        else await page.mouse.click(p.x, p.y);
    }
    // On the screen, whole: not cut by any edge of the page.
    const onScreen = (p) => p.left > 0 && p.top > 0 && p.right < viewport.width && p.bottom < viewport.height;
    // The layout as a player reads it, on a screenshot of this moment.
    async function checkLayout(moment, targets) {
        await page.screenshot({ path: path.join(outDir, `screen-${name}-${moment}.png`) });
        // A floating number fading out reads smaller than it is, but it rises with the game's clock:
        // only a line that stays where it is in a second look, 0.4 s of that clock later, counts.
        // While the clock stands still (the tutorial holds it) nothing rises.
        const tooSmall = (l) => l.height < (l.tall ? tallLetter : smallLetter);
        const lines = await textLines(page);
        const clock = await gameSeconds(page);
        await frames(page, 2);
        if ((await gameSeconds(page)) > clock) await gameTimePasses(page, 0.4);
        const again = (await textLines(page)).filter(tooSmall);
        const small = lines.filter(tooSmall).filter((l) => again.some((a) => Math.abs(a.left - l.left) < 1 && Math.abs(a.top - l.top) < 1));
        check(lines.length >= 3 && small.length === 0,
              `${name}, ${moment}: every line of text is at least 12 CSS pixels tall`,
              `${lines.length} lines, too small: ${JSON.stringify(small)}`);
        for (const [what, p] of Object.entries(targets))
            check(p && onScreen(p), `${name}, ${moment}: the ${what} is wholly on the screen`, JSON.stringify(p));
    }

    try {
        // The first run: the tutorial's three steps.
        check(await start(null), `${name}: the game starts on its first mission`);
        const pad = await waitForDrawn(page, looks.boostPad, { errors });
        check(pad, `${name}: the boost pad is drawn`);
        await checkLayout('first-run', { 'boost pad': pad && pad[0] });
        const button = pad && (await boostUntilOffered(page, pad[0], tap));
        check(button, `${name}: boost presses lead the tutorial to the spawner button, drawn`);
        if (button) {
            // Only the spawner button shows while the tutorial offers it; with all three drawn it
            // is the middle one, along whichever way the buttons run.
            // A ribbon of the same green may be in the air: the buttons are the largest patches.
            const largest = button.filter((b) => b.area >= button[0].area * 0.5).slice(0, 3);
            const sorted = largest.sort((a, b) => a.x + a.y - (b.x + b.y));
            const spawnerButton = sorted[Math.floor(sorted.length / 2)];
            await checkLayout('spawner-offered', { 'spawner button': spawnerButton });
            await tap(spawnerButton);
        }
        const stones = await waitForFieldSpawners(page, looks.levelOneSpawner, 2, { errors });
        // The tutorial holds the game's time still, so nothing is written before the merge but
        // what losing the focus writes: the grid.
        const blurred = () => page.evaluate(() => {
            window.dispatchEvent(new Event('blur'));
            window.dispatchEvent(new Event('focus'));
        });
        await blurred();
        const bought = await waitForSave(page, (s) => s.spawnGrid && s.spawnGrid.values.filter((v) => v === 1).length === 2);
        check(bought, `${name}: a tap on the drawn spawner button buys a second spawner`);
        check(stones, `${name}: both level-1 spawners are drawn`);
        if (stones) {
            await checkLayout('merge', { 'first spawner': stones[0], 'second spawner': stones[1] });
            await drag(page, stones[0], stones[1], finger);
        }
        await waitForSave(page, (s) => s.isTutorialCompleted === true);
        await blurred();
        const merged = await waitForSave(page, (s) => s.isTutorialCompleted === true && s.spawnGrid.values.includes(2));
        check(merged && merged.spawnGrid.values.filter((v) => v > 0).join() === '2',
              `${name}: dragging one drawn spawner onto the other merges them and ends the tutorial`,
              JSON.stringify({ stones, merged }));

        // The second level opens on "Buy weapon slot 3": its button is drawn and a tap on it buys.
        const second = {
            upgrades: [3, 3, 3, 1], coins: 5000, level: 1, mission: 0, missionProgress: 0,
            spawnGrid: { width: 4, height: 3, values: [2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0] },
            coinsCollected: 0, minionsKilled: 0, isTutorialCompleted: true,
        };
        check(await start(second), `${name}: the second level starts from its save`);
        const slot = await waitForDrawn(page, looks.weaponSlotButton, { errors });
        check(slot, `${name}: the weapon-slot button is drawn at the level's start`);
        if (slot) {
            await checkLayout('second-level', { 'weapon-slot button': slot[0] });
            await tap(slot[0]);
        }
        const opened = await waitForSave(page, (s) => s.upgrades[3] === 2);
        check(opened,
              `${name}: a tap on the drawn weapon-slot button buys the slot`, JSON.stringify(opened && opened.upgrades));

        // A full grid of level-8 spawners with two of level 6 among them, and guns too weak to
        // thin the crowd: the two merge by a drag while the road is full.
        const crowded = {
            upgrades: [0, 60, 0, 6], coins: 100, level: 2, mission: 0, missionProgress: 0,
            spawnGrid: { width: 4, height: 3, values: [6, 8, 8, 8, 8, 8, 6, 8, 8, 8, 8, 8] },
            coinsCollected: 0, minionsKilled: 0, isTutorialCompleted: true,
        };
        check(await start(crowded), `${name}: the full grid starts from its save`);
        // The guns kill from the crowd's head: kills stored mean the road has filled.
        const crowd = await waitForSave(page, (s) => s.minionsKilled >= 10, 40_000);
        check(crowd, `${name}: a crowd walks the road`);
        await page.screenshot({ path: path.join(outDir, `screen-${name}-crowd.png`) });
        const sixes = crowd && (await waitForFieldSpawners(page, looks.levelSixSpawner, 2, { errors }));
        check(sixes && sixes.length === 2 && sixes[1].area > sixes[0].area * 0.4,
              `${name}: both level-6 spawners are drawn`, JSON.stringify(sixes));
        if (sixes) {
            await checkLayout('crowd', { 'first level-6 spawner': sixes[0], 'second level-6 spawner': sixes[1] });
            await drag(page, sixes[0], sixes[1], finger);
        }
        const joined = await waitForSave(page, (s) => s.spawnGrid.values.includes(7) && !s.spawnGrid.values.includes(6));
        check(joined && joined.spawnGrid.values.filter((v) => v > 0).length === 11,
              `${name}: the two level-6 spawners merge into one of level 7 through the crowd`,
              JSON.stringify(joined && joined.spawnGrid));
    } catch (error) {
        check(false, `${name}: the browser session ran to its end`, error.stack || String(error));
    } finally {
        await close();
        server.close();
    }
}

await playOn({ name: 'phone', viewport: { width: 390, height: 844 }, pixelRatio: 2, touch: true });
await playOn({ name: 'desktop', viewport: { width: 1280, height: 800 }, pixelRatio: 1, touch: false });
finish();
