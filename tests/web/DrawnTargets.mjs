// Finding what to touch the way a player does: from what the canvas shows. The page must be opened
// with ?readback, which keeps each drawn frame for reading. Everything comes back in CSS pixels from
// the page's top-left, ready for Playwright's mouse and touch calls.

// How each thing the tests touch looks: a colour and how far (the sum of the three channels'
// differences) a pixel may stray from it, the fewest CSS pixels that make one whole thing, and for
// a panel the shortest side it has and how much longer than high it may be (which tell a button
// from a bar or a ribbon of the same colour).
export const looks = {
    boostPad: { colour: [54, 97, 205], tolerance: 40, minArea: 300 },
    upgradeButton: { colour: [39, 126, 53], tolerance: 30, minArea: 600, minSide: 40, maxAspect: 2 },
    weaponSlotButton: { colour: [48, 58, 88], tolerance: 22, minArea: 400, minSide: 25, maxAspect: 2, blueOverRed: 25 },
    levelOneSpawner: { colour: [141, 150, 181], tolerance: 30, minArea: 20 },
    // Magenta, where the brutes in the crowd are purple: more red than blue.
    levelSixSpawner: { colour: [135, 44, 110], tolerance: 50, minArea: 20, redOverBlue: 12 },
};

// Every connected patch of the canvas's pixels that pass `look` (a colour look above, or `text`:
// light letters), counted on a grid of one sample per `step` drawing-buffer pixels: its box, the
// sum of its samples' places and its area, in samples; with the buffer's pixels per CSS pixel and
// where the canvas sits on the page.
function patchesOf(page, look, step) {
    return page.evaluate(({ look, step }) => {
        const canvas = document.getElementById('canvas');
        const copy = document.createElement('canvas');
        copy.width = canvas.width;
        copy.height = canvas.height;
        const context = copy.getContext('2d', { willReadFrequently: true });
        context.drawImage(canvas, 0, 0);
        const data = context.getImageData(0, 0, copy.width, copy.height).data;
        const box = canvas.getBoundingClientRect();
        const w = Math.floor(canvas.width / step), h = Math.floor(canvas.height / step);
        const passes = (r, g, b) => {
            // White letters, and the gold ones of captions and prices.
            if (look === 'text') return (r > 190 && g > 190 && b > 190) || (r > 200 && g > 150 && b < 110);
            const d = Math.abs(r - look.colour[0]) + Math.abs(g - look.colour[1]) + Math.abs(b - look.colour[2]);
            return d <= look.tolerance && (!look.blueOverRed || b - r >= look.blueOverRed) &&
                   (!look.redOverBlue || r - b >= look.redOverBlue);
        };
        const match = new Uint8Array(w * h);
        for (let y = 0; y < h; y++)
            for (let x = 0; x < w; x++) {
                const i = (Math.floor(y * step) * canvas.width + Math.floor(x * step)) * 4;
                match[y * w + x] = passes(data[i], data[i + 1], data[i + 2]) ? 1 : 0;
            }
        const patches = [];
        const stack = [];
        for (let start = 0; start < match.length; start++) {
            if (match[start] !== 1) continue;
            match[start] = 2;
            stack.push(start);
            const patch = { left: w, top: h, right: 0, bottom: 0, area: 0, sx: 0, sy: 0 };
            while (stack.length) {
                const p = stack.pop();
                const x = p % w, y = (p - x) / w;
                patch.area++;
                patch.sx += x;
                patch.sy += y;
                patch.left = Math.min(patch.left, x);
                patch.right = Math.max(patch.right, x + 1);
                patch.top = Math.min(patch.top, y);
                patch.bottom = Math.max(patch.bottom, y + 1);
                for (const q of [x > 0 ? p - 1 : -1, x < w - 1 ? p + 1 : -1, y > 0 ? p - w : -1, y < h - 1 ? p + w : -1])
                    if (q >= 0 && match[q] === 1) {
                        match[q] = 2;
                        stack.push(q);
                    }
            }
            patches.push(patch);
        }
        return { patches, scale: canvas.width / box.width, left: box.left, top: box.top };
    }, { look, step });
}

// The connected patches of the canvas in one look, largest first: each with its box (left, top,
// right, bottom), its centre and its area, in CSS pixels from the page's top-left, sampled once
// per CSS pixel.
export async function findDrawn(page, look) {
    const pixelRatio = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        return canvas.width / canvas.getBoundingClientRect().width;
    });
    const { patches, left, top } = await patchesOf(page, look, pixelRatio);
    return patches
        .filter((p) => {
            const shortSide = Math.min(p.right - p.left, p.bottom - p.top), longSide = Math.max(p.right - p.left, p.bottom - p.top);
            return p.area >= look.minArea && shortSide >= (look.minSide ?? 0) && longSide <= shortSide * (look.maxAspect ?? Infinity);
        })
        .map((p) => ({
            left: p.left + left, top: p.top + top, right: p.right + left, bottom: p.bottom + top,
            x: p.sx / p.area + left, y: p.sy / p.area + top, area: p.area,
        }))
        .sort((a, b) => b.area - a.area);
}

// Waits until `look` shows at least `count` patches (of those `where` accepts) and they hold still between two looks (a
// sweeping banner or a bouncing button has settled); the patches, or null at the timeout.
export async function waitForDrawn(page, look, { count = 1, timeout = 15_000, errors = [], where = () => true } = {}) {
    const until = Date.now() + timeout;
    let last = null;
    while (Date.now() < until && !errors.length) {
        const found = (await findDrawn(page, look)).filter(where).slice(0, count);
        if (found.length === count && last &&
            found.every((p, i) => Math.abs(p.x - last[i].x) < 2 && Math.abs(p.y - last[i].y) < 2 && Math.abs(p.area - last[i].area) <= p.area * 0.1))
            return found;
        last = found.length === count ? found : null;
        await new Promise((r) => setTimeout(r, 150));
    }
    return null;
}

// The lines of light text on the canvas and the height of each line's tallest letter, in CSS
// pixels: runs of at least three letter-sized light patches side by side. `tall` says that the
// line's tallest letter stands above the middle one's height (a capital, a digit, an ascender).
export async function textLines(page) {
    const { patches, scale } = await patchesOf(page, 'text', 1);
    const glyphs = [];
    for (const { left, top, right, bottom, area } of patches) {
        const height = (bottom - top) / scale, width = (right - left) / scale;
        // A letter: taller than a dot, smaller than a panel, not a filled block.
        if (height >= 3 && height <= 60 && width <= 60 && area / ((right - left) * (bottom - top)) < 0.9)
            glyphs.push({ left, top, right, bottom, height });
    }
    glyphs.sort((a, b) => a.left - b.left);
    const used = new Set();
    const lines = [];
    for (let i = 0; i < glyphs.length; i++) {
        if (used.has(i)) continue;
        const line = [glyphs[i]];
        let end = glyphs[i].right;
        for (let j = i + 1; j < glyphs.length; j++) {
            const g = glyphs[j];
            if (used.has(j)) continue;
            const base = line[line.length - 1];
            if (g.left - end > Math.max(base.bottom - base.top, g.bottom - g.top) * 0.8) break;
            // The same line: the two overlap across most of the shorter one's height.
            const shared = Math.min(base.bottom, g.bottom) - Math.max(base.top, g.top);
            if (shared < Math.min(base.bottom - base.top, g.bottom - g.top) * 0.5) continue;
            line.push(g);
            used.add(j);
            end = Math.max(end, g.right);
        }
        if (line.length < 3) continue;
        const heights = line.map((g) => g.height).sort((a, b) => a - b);
        const tallest = heights[heights.length - 1];
        lines.push({
            left: line[0].left / scale, top: Math.min(...line.map((g) => g.top)) / scale, letters: line.length,
            height: tallest,
            // Whether the line holds a capital, a digit or an ascender standing above its small
            // letters; a run of small letters only ("ons") stands lower.
            tall: tallest >= heights[Math.floor(heights.length / 2)] * 1.25,
        });
    }
    return lines;
}

// Waits for `count` spawners of one look on the field; the spawner button's icon, which is a
// level-1 stone too, is not one of them.
export async function waitForFieldSpawners(page, look, count, options = {}) {
    const buttons = await findDrawn(page, looks.upgradeButton);
    const onField = (p) => !buttons.some((b) => p.x > b.left && p.x < b.right && p.y > b.top && p.y < b.bottom);
    return waitForDrawn(page, look, { ...options, count, where: onField });
}
