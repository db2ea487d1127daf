// The game's offline copy. Every file of one build sits in one cache named after the build; a new
// build is a new worker (its name below differs), which fetches the whole new set before it takes
// over and then drops the old set, and the page starts again once on the new files, so no page runs
// on a mix of two builds. The build's name is written in when the site is built.
const build = '@HALVORN_BUILD@';
const cacheName = `halvorn-${build}`;
// The large icon is left to the browser, which fetches it when the app is installed: it would only
// add to every player's first download. The small one is the page's own icon.
const files = [
    './', 'index.html', 'halvorn.css', 'halvorn.js', 'halvorn.wasm', 'halvorn.data', 'manifest.webmanifest',
    'icons/icon-192.png'
];

self.addEventListener('install', (event) => {
    event.waitUntil(
        caches.open(cacheName)
            .then((cache) => cache.addAll(files.map((file) => new Request(file, {cache: 'reload'}))))
            .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(
        caches.keys()
            .then(
                (names) => Promise.all(names.filter((n) => n.startsWith('halvorn-') && n !== cacheName)
                                           .map((n) => caches.delete(n))))
            .then(() => self.clients.claim()));
});

// This build's files from its own cache; anything else (nothing the game needs) from the network.
self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET') return;
    event.respondWith(caches.open(cacheName)
                          .then((cache) => cache.match(event.request, {ignoreSearch: true}))
                          .then((hit) => hit || fetch(event.request)));
});
