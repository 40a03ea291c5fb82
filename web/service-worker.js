// Keeps the page's files, so that it plays with no network after one visit.
// Each build is a worker of its own, with its own cache: the page is only ever
// served one build's files, and a new build replaces the old one whole.
'use strict';
const BUILD = '@QUELLBRAND_WEB_BUILD@';
const FILES = {
@QUELLBRAND_WEB_FILES@
};
const PREFIX = 'quellbrand-';
const CACHE = PREFIX + BUILD;

function hex(buffer) {
  return [...new Uint8Array(buffer)].map((byte) => byte.toString(16).padStart(2, '0')).join('');
}

// Past any HTTP cache, and checked: a server halfway through a new deployment
// fails the install, and the build before stays until the new one is whole.
async function fetchChecked(name) {
  const response = await fetch(name, {cache: 'reload'});
  if (!response.ok)
    throw new Error(name + ': HTTP ' + response.status);
  const body = await response.arrayBuffer();
  if (hex(await crypto.subtle.digest('SHA-256', body)) !== FILES[name])
    throw new Error(name + ' is not the one of build ' + BUILD);
  const type = response.headers.get('Content-Type');
  return new Response(body, {headers: type ? {'Content-Type': type} : {}});
}

async function install() {
  const names = Object.keys(FILES);
  const responses = await Promise.all(names.map(fetchChecked));
  const cache = await caches.open(CACHE);
  try {
    await Promise.all(names.map((name, i) => cache.put(name, responses[i])));
  } catch (error) {
    await caches.delete(CACHE);
    throw error;
  }
}

self.addEventListener('install', (event) => {
  // The page reloads itself if this worker takes it over before it starts.
  event.waitUntil(install().then(() => self.skipWaiting()));
});

// Other builds' caches go; other caches on the same site are not the game's.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE)
        await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The build's file a request asks for, or null: the page itself is its folder.
function fileOf(request) {
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (request.method !== 'GET' || url.origin !== scope.origin ||
      !url.pathname.startsWith(scope.pathname))
    return null;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return Object.prototype.hasOwnProperty.call(FILES, name) ? name : null;
}

self.addEventListener('fetch', (event) => {
  const name = fileOf(event.request);
  if (name) {
    event.respondWith(caches.open(CACHE)
        .then((cache) => cache.match(name))
        .then((found) => found || fetch(event.request)));
  }
});
