// Wedgora's service worker: keeps the page, the program and its icons so that a reload works
// offline. Every request goes to the network first, so a new build is picked up as soon as the
// server has it; the copies kept here answer only when the network does not.
'use strict';

const CACHE = 'wedgora';
const FILES = [
  './',
  'index.html',
  'wedgora_web.js',
  'wedgora_web.wasm',
  'manifest.webmanifest',
  'icons/wedgora-48.png',
  'icons/wedgora-192.png',
  'icons/wedgora-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          event.waitUntil(caches.open(CACHE).then((cache) => cache.put(request, copy)));
        }
        return response;
      })
      .catch(() =>
        caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error()),
      ),
  );
});
