// The page's service worker, served beside it: the page and its manifest
// and icon are kept when first loaded, the network is asked first, and
// what was kept answers when the network cannot.
'use strict';
const kStore = 'sweatly-PAGE_HASH';
const kFiles = ['./PAGE_NAME', './sweatly.webmanifest', './sweatly-icon.svg'];

self.addEventListener('install', (event) => {
  self.skipWaiting();
  event.waitUntil(caches.open(kStore).then((store) => store.addAll(kFiles)));
});

self.addEventListener('activate', (event) => {
  const old = caches.keys().then((names) =>
    Promise.all(names.filter((name) => name.startsWith('sweatly-') && name !== kStore).map((name) => caches.delete(name))));
  event.waitUntil(old.then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(fetch(event.request).then((response) => {
    if (response.ok && new URL(event.request.url).origin === location.origin) {
      const copy = response.clone();
      caches.open(kStore).then((store) => store.put(event.request, copy));
    }
    return response;
  }, () => caches.match(event.request, {ignoreSearch: true}).then((kept) => kept || Response.error())));
});
