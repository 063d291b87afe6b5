// Wedgora's service worker: keeps the page, the program and its icons so that a reload works
// offline, and never leaves the page waiting on a network that does not answer.
//
// The update rule: every build has its own cache, named after the build (scripts/web.sh writes
// a digest of the site's files into BUILD below, so a new build is a new worker). A new worker
// fetches every file afresh into its own cache, and only once all of them are kept does it take
// over and delete every older cache: the files kept are always one build's, whole. Requests go
// to the network first, so the first load after a new build is served already gets its files
// from the server; the new cache answers from the second load on, offline too.
'use strict';

const BUILD = 'development';
const CACHE = 'wedgora-' + BUILD;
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
// How long the network has to answer (its headers) before the kept copy answers instead.
const PATIENCE_MS = 3000;
// After the network failed or kept silent, the kept copies answer at once for a while, so that
// the page's later requests do not each wait out the patience again.
const OFFLINE_MS = 30000;
let offlineUntil = 0;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names.filter((name) => name.startsWith('wedgora') && name !== CACHE).map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

const kept = (request) =>
  caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: true, ignoreVary: true }));

async function answer(request) {
  if (Date.now() < offlineUntil) {
    const copy = await kept(request);
    if (copy) return copy;
  }
  const network = fetch(request);
  network.catch(() => {}); // a late failure is no one's concern once the copy has answered
  const late = new Promise((resolve) => setTimeout(resolve, PATIENCE_MS, null));
  try {
    const response = await Promise.race([network, late]);
    if (response) {
      offlineUntil = 0;
      return response;
    }
  } catch {
    // no network: the kept copy answers
  }
  offlineUntil = Date.now() + OFFLINE_MS;
  const copy = await kept(request);
  // Nothing kept for this request: the network's answer, whenever it comes, or its error.
  return copy || network;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request));
});
