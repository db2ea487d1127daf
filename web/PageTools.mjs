// What the browser tests and the page's measurements share: Chromium through Playwright, a small
// server for the built site on a free localhost port, and the save the page's storage keeps.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { createRequire } from 'node:module';

// Playwright from web/node_modules (scripts/setup installs it), or null when it is missing.
export function loadChromium() {
    try {
        return createRequire(new URL('./package.json', import.meta.url))('playwright-core').chromium;
    } catch {
        return null;
    }
}

export function findChromium() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
        const candidate = path.join(dir, 'chromium');
        if (dir && fs.existsSync(candidate)) return candidate;
    }
    return '/usr/bin/chromium';
}

// WebGL through SwiftShader (there is no GPU here), and nothing of the browser's own traffic.
export function browserArguments() {
    const args = [
        '--use-angle=swiftshader',
        '--enable-unsafe-swiftshader',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--no-first-run',
    ];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    return args;
}

const contentTypes = {
    '.html': 'text/html; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
};

// Serves the files of `root`, uncached. `choose(name, file, request)` may name a precompressed
// copy to send instead: { suffix: '.br', encoding: 'br' }.
export function serveSite(root, choose = () => null) {
    const server = http.createServer((request, response) => {
        const url = new URL(request.url, 'http://localhost');
        const name = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname.slice(1));
        const file = path.resolve(root, name);
        const type = contentTypes[path.extname(file)];
        if (!file.startsWith(path.resolve(root) + path.sep) || !type || !fs.existsSync(file)) {
            response.writeHead(404).end();
            return;
        }
        const copy = choose(name, file, request);
        const headers = { 'Content-Type': type, 'Cache-Control': 'no-store' };
        if (copy) headers['Content-Encoding'] = copy.encoding;
        response.writeHead(200, headers);
        fs.createReadStream(copy ? file + copy.suffix : file).pipe(response);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Where the page keeps its save, and how the browser build scrambles it: every UTF-16 unit of the
// text with the low bits of the key of content/data/GameSaverSettings.json, a byte-order mark in
// front when the first unit would look like one, then UTF-8. Scrambling twice gives the text back.
export const saveDatabase = '/persistent/halvorn';
export const saveFile = `${saveDatabase}/Prog/SData.json`;
const saveKey = -274 & 0xffff;
export function scrambled(text) {
    let units = '';
    for (const c of text) units += String.fromCharCode(c.charCodeAt(0) ^ saveKey);
    return (units.charCodeAt(0) === 0xfeff ? '\ufeff' : '') + units;
}

// Writes `record` (the save's object, or its JSON text) as the game's save, the way the page's file
// system keeps files (one database per mount point, one entry per directory and file), so that the
// game reads it at its next start. From a page of the game's origin that is not the game (a game
// left open would save over it): the style sheet, which the site's service worker serves too once
// it is installed. Works on a fresh profile as on one the game has used: the store gets the index
// the file system reads it by.
export async function seedSave(page, origin, record) {
    await page.goto(`${origin}/halvorn.css`);
    const text = scrambled(typeof record === 'string' ? record.trim() : JSON.stringify(record));
    await page.evaluate(
        ({ database, file, text }) =>
            new Promise((resolve, reject) => {
                const open = indexedDB.open(database, 21);
                open.onupgradeneeded = () => {
                    if (!open.result.objectStoreNames.contains('FILE_DATA'))
                        open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
                };
                open.onerror = () => reject(open.error);
                open.onsuccess = () => {
                    const db = open.result;
                    const put = db.transaction('FILE_DATA', 'readwrite');
                    const store = put.objectStore('FILE_DATA');
                    const now = new Date();
                    store.put({ timestamp: now, mode: 0o40755 }, file.slice(0, file.lastIndexOf('/')));
                    store.put({ timestamp: now, mode: 0o100644, contents: new TextEncoder().encode(text) }, file);
                    put.oncomplete = () => {
                        db.close();
                        resolve();
                    };
                    put.onerror = () => reject(put.error);
                };
            }),
        { database: saveDatabase, file: saveFile, text },
    );
}
