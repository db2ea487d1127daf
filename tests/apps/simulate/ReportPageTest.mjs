// The simulator's report as a designer opens it: two short sweeps played for real (the shipped
// content, and a tree that sells weapon levels past their tables), each report.html opened in
// Chromium through Playwright. Every chart must draw data, no text may overlap another, the wait
// axis reads in durations, the time axes carry the level markers and the findings are marked on
// them, and the shares of coins spent add up to the whole.
//
//   node ReportPageTest.mjs HALVORNCTL SOURCE_DIR WORK_DIR
//
// WORK_DIR gets the runs and a screenshot of each report. Any console or page error fails the run.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { browserArguments, findChromium, loadChromium } from '../../../web/PageTools.mjs';

const [halvornctl, sourceDir, workDir] = process.argv.slice(2);
if (!halvornctl || !sourceDir || !workDir) {
    console.error('usage: node ReportPageTest.mjs HALVORNCTL SOURCE_DIR WORK_DIR');
    process.exit(2);
}
setTimeout(() => {
    console.error('FAILED: the report test ran out of time');
    process.exit(1);
}, 280_000).unref();

const chromium = loadChromium();
if (!chromium) {
    console.error('FAILED: playwright-core is not installed in web/ (scripts/setup installs it)');
    process.exit(1);
}

let failed = 0;
function check(ok, what, detail = '') {
    if (!ok) failed++;
    console.log(`${ok ? 'ok' : 'not ok'} - ${what}${!ok && detail ? `: ${detail}` : ''}`);
}

fs.rmSync(workDir, { recursive: true, force: true });
fs.mkdirSync(workDir, { recursive: true });
const run = (...args) => execFileSync(halvornctl, args, { cwd: workDir, encoding: 'utf8', stdio: ['ignore', 'pipe', 'inherit'] });

// Past the first level on the shipped content, on two seeds.
run('simulate', '--hours', '0.25', '--runs', '2', '--jobs', '2', '--seed', '1', '--out', 'shipped');
// The shipped content with two weapons of two levels each, from a record past the tutorial: the
// player buys weapon levels that change nothing, and with a one-minute stall limit it stalls too.
const tree = path.join(workDir, 'short-weapons');
fs.cpSync(path.join(sourceDir, 'content'), tree, { recursive: true });
const overlay = path.join(sourceDir, 'tests/apps/simulate/short-weapons');
for (const name of fs.readdirSync(overlay)) fs.copyFileSync(path.join(overlay, name), path.join(tree, 'data', name));
fs.writeFileSync(
    path.join(workDir, 'record.json'),
    JSON.stringify({
        upgrades: [0, 0, 0, 0],
        coins: 0,
        spawnGrid: { width: 4, height: 3, values: [1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0] },
        level: 0,
        mission: 0,
        missionProgress: 0,
        coinsCollected: 0,
        minionsKilled: 0,
        isTutorialCompleted: true,
    }),
);
fs.writeFileSync(path.join(workDir, 'SData.json'), run('save', 'encode', 'record.json', '--key=-274'));
run('simulate', '--content', tree, '--save', 'SData.json', '--hours', '0.05', '--stall', '1', '--out', 'weapons');

// Everything the checks need, read from the page as drawn.
function measure() {
    const overlapping = (a, b) =>
        Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 &&
        Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;
    return [...document.querySelectorAll('svg.chart')].map((svg) => {
        const texts = [...svg.querySelectorAll('text')].map((t) => ({ text: t.textContent, box: t.getBoundingClientRect() }));
        const overlaps = [];
        for (let i = 0; i < texts.length; i++)
            for (let j = i + 1; j < texts.length; j++)
                if (overlapping(texts[i].box, texts[j].box)) overlaps.push(`"${texts[i].text}" and "${texts[j].text}"`);
        const drawn = [...svg.querySelectorAll('.data')].filter((e) => {
            const box = e.getBoundingClientRect();
            return box.width > 0 || box.height > 0;
        });
        const fill = (colour) => svg.querySelectorAll(`.mark[fill="${colour}"]`).length;
        return {
            title: texts[0]?.text ?? '',
            texts: texts.map((t) => t.text),
            overlaps,
            data: drawn.length,
            levelMarks: svg.querySelectorAll('line.mark').length,
            stallSpans: fill('#dc2626'),
            emptyPins: fill('#7c3aed'),
        };
    });
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'halvorn-report-'));
const browser = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    viewport: { width: 800, height: 1000 },
    args: browserArguments(),
});
try {
    const reports = {};
    for (const name of ['shipped', 'weapons']) {
        const page = browser.pages()[0] ?? (await browser.newPage());
        const errors = [];
        page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
        page.on('pageerror', (e) => errors.push(e.message));
        await page.goto(pathToFileURL(path.join(workDir, name, 'report.html')).href);
        const charts = await page.evaluate(measure);
        await page.screenshot({ path: path.join(workDir, `report-${name}.png`), fullPage: true });
        page.removeAllListeners();
        check(errors.length === 0, `${name}: the page shows without errors`, errors.join('; '));
        check(charts.length === 7, `${name}: seven charts`, `${charts.length}`);
        for (const c of charts) {
            check(c.data > 0, `${name}: "${c.title}" draws data`);
            check(c.overlaps.length === 0, `${name}: no text of "${c.title}" overlaps another`, c.overlaps.join(', '));
        }
        reports[name] = Object.fromEntries(charts.map((c) => [c.title.split(' ')[0] + ' ' + c.title.split(' ')[1], c]));
    }

    const shipped = reports.shipped;
    for (const key of ['Coins held', 'Income (coins', 'Waits between', 'Waits per', 'Time to'])
        check(shipped[key]?.levelMarks > 0, `the "${key}" chart marks where the levels began`);
    for (const key of ['Waits between', 'Waits per'])
        check(['1 s', '10 s', '1 min', '10 min'].every((t) => shipped[key]?.texts.includes(t)),
              `the "${key}" axis reads in durations, a power of ten apart`, shipped[key]?.texts.join('|'));
    const shares = shipped['Coins spent'].texts.map((t) => /^(\d+)% \(/.exec(t)).filter(Boolean).map((m) => +m[1]);
    const total = shares.reduce((a, b) => a + b, 0);
    check(shares.length === 4 && total >= 98 && total <= 102, 'the four kinds share the coins spent', shares.join(' + '));
    check(shipped['Coins spent'].texts.some((t) => /\(\d+(\.\d+)?[KM] coins\)$/.test(t)),
          'coins read as the game writes them', shipped['Coins spent'].texts.join('|'));

    const weapons = reports.weapons;
    check(weapons['Waits between'].emptyPins > 0, 'purchases that changed nothing are pinned where they were made');
    check(weapons['Waits between'].stallSpans > 0, 'the stall is shaded where it lasted');
} finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
}
if (failed) {
    console.error(`FAILED: ${failed} checks`);
    process.exit(1);
}
console.log('all checks passed');
