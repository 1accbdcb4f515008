// The service worker: keeps the page and the game's files so that the game, once loaded,
// starts again offline. scripts/web-site.mjs fills in the build stamp from the files' contents:
// a new build is a new worker with a new cache, and the old cache goes when it takes over.
'use strict';
const BUILD = 'dev';
const FILES = ["./", "index.html", "keno.js", "keno.wasm", "keno.data", "manifest.webmanifest",
  "icon-192.png", "icon-512.png", "icon-maskable-512.png", "icon-180.png"];
const PREFIX = 'keno-';
const CACHE = PREFIX + BUILD;

self.addEventListener('install', event => {
  // Asked of the server again (a 304 costs nothing), so a new build never keeps an old file
  // from the browser's HTTP cache.
  event.waitUntil(caches.open(CACHE)
    .then(cache => cache.addAll(FILES.map(f => new Request(f, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(n => n.startsWith(PREFIX) && n !== CACHE).map(n => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The kept files first, the network for anything else. A query (a test build's options) does
// not make a kept file another one.
self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async cache =>
    (await cache.match(request, { ignoreSearch: true })) || fetch(request)));
});
