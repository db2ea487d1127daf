// What a player on a slow connection waits for: the sizes of the page's files (raw, gzip, brotli)
// and the time from opening the page to the game's first frame in Debian's Chromium, with the
// network throttled (1.6 Mbit/s down, 150 ms latency by default) and nothing cached. A measurement,
// not a test: it prints numbers and asserts nothing.
//
//   node bench/web/MeasureDownload.mjs [SITE_DIR] [--runs N] [--encoding br|gzip|identity]
//                                      [--kbit 1600] [--latency 150]
//
// SITE_DIR is the browser build's site (build/web/apps/halvorn/site by default). The server answers
// each file with the best copy the browser accepts, as a static server with precompressed files
// does; --encoding forces one (plain HTTP on localhost is not offered brotli by Chromium).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { browserArguments, findChromium, loadChromium, serveSite } from '../../web/PageTools.mjs';

const options = { site: 'build/web/apps/halvorn/site', runs: 3, encoding: null, kbit: 1600, latency: 150 };
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i++) {
    const value = () => args[++i];
    if (args[i] === '--runs') options.runs = Number(value());
    else if (args[i] === '--encoding') options.encoding = value();
    else if (args[i] === '--kbit') options.kbit = Number(value());
    else if (args[i] === '--latency') options.latency = Number(value());
    else if (args[i] === '--help') {
        console.log('usage: node bench/web/MeasureDownload.mjs [SITE_DIR] [--runs N] [--encoding br|gzip|identity] [--kbit K] [--latency MS]');
        process.exit(0);
    } else options.site = args[i];
}

const chromium = loadChromium();
if (!chromium) {
    console.error('playwright-core is not installed in web/ (scripts/setup installs it)');
    process.exit(1);
}

const served = ['index.html', 'halvorn.css', 'halvorn.js', 'halvorn.wasm', 'halvorn.data'];
const suffixes = { br: '.br', gzip: '.gz', identity: '' };

function size(file) {
    return fs.existsSync(file) ? fs.statSync(file).size : NaN;
}
function kilobytes(bytes) {
    return Number.isNaN(bytes) ? '     -' : (bytes / 1024).toFixed(1).padStart(8);
}

// Sizes first: what each file costs on the wire in each form.
const totals = { identity: 0, gzip: 0, br: 0 };
console.log(`site: ${path.resolve(options.site)}`);
console.log('file                raw KiB  gzip KiB  brotli KiB');
for (const name of served) {
    const file = path.join(options.site, name);
    const sizes = { identity: size(file), gzip: size(file + '.gz'), br: size(file + '.br') };
    for (const key of Object.keys(totals)) totals[key] += sizes[key];
    console.log(`${name.padEnd(16)} ${kilobytes(sizes.identity)} ${kilobytes(sizes.gzip)}  ${kilobytes(sizes.br)}`);
}
console.log(`${'total'.padEnd(16)} ${kilobytes(totals.identity)} ${kilobytes(totals.gzip)}  ${kilobytes(totals.br)}`);

// The best copy the browser accepts, as a static server with precompressed files picks it.
const usedEncodings = new Map();
function choose(name, file, request) {
    const accepted = request.headers['accept-encoding'] || '';
    const encoding =
        options.encoding ??
        ['br', 'gzip'].find((e) => accepted.includes(e) && fs.existsSync(file + suffixes[e])) ??
        'identity';
    usedEncodings.set(name, encoding);
    return encoding === 'identity' ? null : { suffix: suffixes[encoding], encoding };
}

const server = await serveSite(options.site, choose);
const url = `http://127.0.0.1:${server.address().port}/`;

const times = [];
for (let run = 0; run < options.runs; run++) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'halvorn-measure-'));
    const browser = await chromium.launchPersistentContext(profile, {
        executablePath: findChromium(),
        headless: true,
        viewport: { width: 360, height: 640 },
        args: browserArguments(),
    });
    try {
        const page = browser.pages()[0] ?? (await browser.newPage());
        const cdp = await browser.newCDPSession(page);
        await cdp.send('Network.enable');
        await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
        await cdp.send('Network.emulateNetworkConditions', {
            offline: false,
            latency: options.latency,
            downloadThroughput: (options.kbit * 1000) / 8,
            uploadThroughput: (options.kbit * 1000) / 8,
        });
        await page.goto(url, { waitUntil: 'commit' });
        await page.waitForFunction(() => window.halvornFirstFrame !== undefined, null, { timeout: 120_000 });
        // Navigation start is the page's time origin, so this is the whole wait.
        times.push(await page.evaluate(() => window.halvornFirstFrame));
    } finally {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}
server.close();

const encodings = served.map((name) => `${name} ${usedEncodings.get(name) ?? '?'}`).join(', ');
console.log(`\nnetwork: ${options.kbit} kbit/s, ${options.latency} ms latency; served as: ${encodings}`);
const sorted = [...times].sort((a, b) => a - b);
console.log(`time to first frame: ${times.map((t) => (t / 1000).toFixed(2)).join(' s, ')} s ` +
            `(median ${(sorted[Math.floor(sorted.length / 2)] / 1000).toFixed(2)} s over ${times.length} runs)`);
