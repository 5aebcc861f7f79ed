// The page's own files, kept by the browser after the first visit so that
// the page plays with no server and no network. The cache is named by a
// hash of the built files: a new build is a new worker, which fetches the
// new files, takes over at once and drops the old ones. Nothing is fetched
// from elsewhere.
//
// Where the browser takes routes, the kept files, and the page at the
// folder's own addresses and at those it was first opened at, come
// straight from the cache, without the worker even running; any other
// request of the page's comes to the worker's fetch handler below.
'use strict';

const version = '@KEZ_SITE_VERSION@';
const files = [@KEZ_SITE_FILES@];
const cacheName = `kez-${version}`;

// The addresses of the page (its query kept, its fragment not) that the
// cache answers: the folder, index.html and those of the pages open now.
function pageAddresses(clients) {
  const scope = new URL(self.registration.scope);
  const addresses = new Set([scope.href, new URL('index.html', scope).href]);
  for (const client of clients) {
    const url = new URL(client.url);
    url.hash = '';
    if (url.origin === scope.origin && url.pathname.startsWith(scope.pathname)) addresses.add(url.href);
  }
  return [...addresses];
}

function routeTo(pathname, search) {
  return { condition: { urlPattern: { pathname, search }, requestMethod: 'get' }, source: { cacheName } };
}

self.addEventListener('install', (event) => {
  event.waitUntil(Promise.all([
    caches.open(cacheName),
    self.clients.matchAll({ type: 'window', includeUncontrolled: true }),
  ]).then(([cache, clients]) => {
    const pages = pageAddresses(clients);
    return cache.addAll(files.map((file) => new Request(file, { cache: 'reload' })))
      .then(() => cache.match('index.html'))
      .then((page) => Promise.all(pages.map((address) => cache.put(address, page.clone()))))
      .then(() => {
        if (!event.addRoutes) return null;
        const scope = new URL(self.registration.scope).pathname;
        const routes = files.filter((file) => file !== 'index.html').map((file) => routeTo(scope + file, '*'));
        for (const address of pages) {
          const url = new URL(address);
          routes.push(routeTo(url.pathname, url.search.slice(1)));
        }
        return event.addRoutes(routes);
      });
  }).then(() => self.skipWaiting()));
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
