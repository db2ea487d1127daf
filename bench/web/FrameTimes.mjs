// How smoothly the page plays: for each save, screen size, pixel ratio and CPU rate, the page is
// opened in Debian's Chromium (WebGL through SwiftShader) with the save already in its storage,
// and for a while every animation frame is recorded: the interval since the last one, the time
// the game's own callback took, and what it drew (WebGL draw calls, and vertices: every index or
// array element of every instance), and how often the page handed its files to IndexedDB (stores/s).
// Prints medians, p95 and p99. A measurement, not a test: it asserts nothing.
//
//   node bench/web/FrameTimes.mjs [SITE_DIR] [--seconds 20] [--saves late,fresh]
//        [--sizes 390x844,1280x800] [--ratios 1,3] [--cpu 1,4] [--late FILE] [--query readback]
//
// SITE_DIR is the browser build's site (build/web/apps/halvorn/site by default). The late-game
// record is bench/game/late-game.json unless --late names another (plain JSON); "fresh" starts
// with no save at all, as a new player does. --query adds to the page's address ("antialias"
// turns the smoothing on, for comparison).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { browserArguments, findChromium, loadChromium, seedSave, serveSite } from '../../web/PageTools.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const options = {
    site: 'build/web/apps/halvorn/site',
    seconds: 20,
    saves: ['late', 'fresh'],
    sizes: ['390x844', '1280x800'],
    ratios: [1, 3],
    cpu: [1, 4],
    late: path.join(here, '..', 'game', 'late-game.json'),
    query: '',
};
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i++) {
    const value = () => args[++i];
    const list = () => value().split(',').filter(Boolean);
    if (args[i] === '--seconds') options.seconds = Number(value());
    else if (args[i] === '--saves') options.saves = list();
    else if (args[i] === '--sizes') options.sizes = list();
    else if (args[i] === '--ratios') options.ratios = list().map(Number);
    else if (args[i] === '--cpu') options.cpu = list().map(Number);
    else if (args[i] === '--late') options.late = value();
    else if (args[i] === '--query') options.query = value();
    else if (args[i] === '--help') {
        console.log('usage: node bench/web/FrameTimes.mjs [SITE_DIR] [--seconds S] [--saves late,fresh] ' +
                    '[--sizes WxH,...] [--ratios 1,3] [--cpu 1,4] [--late FILE] [--query Q]');
        process.exit(0);
    } else options.site = args[i];
}

const chromium = loadChromium();
if (!chromium) {
    console.error('playwright-core is not installed in web/ (scripts/setup installs it)');
    process.exit(1);
}

// Wraps the page's animation frames and WebGL draws before anything of the page runs.
function recorder() {
    const frames = [];
    let drawCalls = 0;
    let vertices = 0;
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) =>
        request((time) => {
            drawCalls = 0;
            vertices = 0;
            const start = performance.now();
            callback(time);
            frames.push({ time, work: performance.now() - start, drawCalls, vertices });
        });
    const gl = WebGL2RenderingContext.prototype;
    const count = (name, verticesOf) => {
        const original = gl[name];
        gl[name] = function (...a) {
            drawCalls++;
            vertices += verticesOf(a);
            return original.apply(this, a);
        };
    };
    count('drawElements', (a) => a[1]);
    count('drawArrays', (a) => a[2]);
    count('drawElementsInstanced', (a) => a[1] * a[4]);
    count('drawArraysInstanced', (a) => a[2] * a[3]);
    window.halvornFrames = frames;
}

function quantile(sorted, q) {
    if (!sorted.length) return NaN;
    return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}
function summary(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return { median: quantile(sorted, 0.5), p95: quantile(sorted, 0.95), p99: quantile(sorted, 0.99) };
}

const server = await serveSite(options.site);
const origin = `http://127.0.0.1:${server.address().port}`;
const lateRecord = fs.readFileSync(options.late, 'utf8').trim();

async function measure(save, size, ratio, cpu) {
    const [width, height] = size.split('x').map(Number);
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'halvorn-frames-'));
    const browser = await chromium.launchPersistentContext(profile, {
        executablePath: findChromium(),
        headless: true,
        viewport: { width, height },
        deviceScaleFactor: ratio,
        args: browserArguments(),
    });
    try {
        const page = browser.pages()[0] ?? (await browser.newPage());
        const lines = [];
        page.on('console', (message) => lines.push(message.text()));
        if (save === 'late') {
            await seedSave(page, origin, lateRecord);
        }
        await page.addInitScript(recorder);
        await page.goto(`${origin}/${options.query ? `?${options.query}` : ''}`);
        await page.waitForFunction(() => window.halvornFrames && window.halvornFrames.length > 0, null,
                                   { timeout: 120_000 });
        const cdp = await browser.newCDPSession(page);
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
        // A few seconds for the crowd to come out and the pools to fill, then the recording.
        await page.waitForTimeout(3_000);
        // The page's hand-overs of its files to IndexedDB are counted over the same seconds.
        const handOvers = () => window.Module?.halvornStoreHandOvers ?? NaN;
        const from = await page.evaluate(() => window.halvornFrames.length);
        const handOversFrom = await page.evaluate(handOvers);
        await page.waitForTimeout(options.seconds * 1000);
        const frames = await page.evaluate((from) => window.halvornFrames.slice(from), from);
        const handOversTo = await page.evaluate(handOvers);
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
        const started = lines.find((l) => /Level Started/.test(l)) ?? '(no level line)';
        const intervals = frames.slice(1).map((f, i) => f.time - frames[i].time);
        const seconds = frames.length > 1 ? (frames[frames.length - 1].time - frames[0].time) / 1000 : NaN;
        return {
            started,
            fps: (frames.length - 1) / seconds,
            interval: summary(intervals),
            work: summary(frames.map((f) => f.work)),
            drawCalls: summary(frames.map((f) => f.drawCalls)).median,
            vertices: summary(frames.map((f) => f.vertices)).median,
            handOversPerSecond: (handOversTo - handOversFrom) / seconds,
        };
    } finally {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

const ms = (v) => (Number.isNaN(v) ? '-' : v.toFixed(1)).padStart(7);
console.log(`site: ${path.resolve(options.site)}; ${options.seconds} s recorded per case; ` +
            `${os.cpus().length} cores; page query: ${options.query || '(none)'}`);
console.log('save   size      ratio cpu    fps  interval ms: median    p95    p99 |' +
            '  work ms: median    p95    p99 | draws  vertices | stores/s');
for (const save of options.saves)
    for (const size of options.sizes)
        for (const ratio of options.ratios)
            for (const cpu of options.cpu) {
                const r = await measure(save, size, ratio, cpu);
                console.log(`${save.padEnd(6)} ${size.padEnd(9)} ${String(ratio).padStart(5)} ${`${cpu}x`.padStart(3)} ` +
                            `${r.fps.toFixed(1).padStart(6)}              ${ms(r.interval.median)} ${ms(r.interval.p95)} ` +
                            `${ms(r.interval.p99)} |          ${ms(r.work.median)} ${ms(r.work.p95)} ${ms(r.work.p99)} | ` +
                            `${String(r.drawCalls).padStart(5)} ${String(r.vertices).padStart(9)} | ` +
                            `${r.handOversPerSecond.toFixed(2).padStart(8)}   ${r.started}`);
            }
server.close();
