// The page's own files, kept by the browser after the first visit so that
// the page plays with no server and no network. The cache is named by a
// hash of the built files: a new build is a new worker, which fetches the
// new files, takes over at once and drops the old ones. Nothing is fetched
// from elsewhere.
'use strict';

const version = '@KEZ_SITE_VERSION@';
const files = [@KEZ_SITE_FILES@];
const cacheName = `kez-${version}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('kez-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's files from the cache, whatever the address's query (the
// page's ?clock=); the folder itself is the page. Anything else from its
// server as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let file = url.pathname.slice(scope.pathname.length);
  if (file === '') file = 'index.html';
  if (!files.includes(file)) return;
  event.respondWith(keptCache()
    .then((cache) => cache.match(file))
    .then((kept) => kept || fetch(request)));
});

// The cache, opened once while the worker runs.
let opened = null;
function keptCache() {
  if (!opened) opened = caches.open(cacheName);
  return opened;
}
