// What the browser test and the download measurement share: Chromium through Playwright, and a
// small server for the built site on a free localhost port.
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
