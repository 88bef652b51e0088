// The page's service worker: keeps every file of one build in a cache of its own, so that
// the game starts with no network after its first visit. A new build comes with a new
// worker (its version and file list are written in by the build); it fills a new cache
// whole, takes over once no tab runs the old build, and then deletes the old cache. A page
// is only ever served from its own build's cache, never a mix of two builds.
const VERSION = '@SPADES_BUILD@';
// [path, subresource integrity of this build's copy]
const FILES = @SPADES_FILES@;
const PREFIX = 'spade-table-';
const CACHE = PREFIX + VERSION;

self.addEventListener('install', (event) => {
  // All or nothing: one file that cannot be fetched, or that is not this build's (its
  // integrity differs), fails the install and leaves no half-filled cache in use. The
  // browser's cache is asked to check with the server, which mostly answers "not modified"
  // for what the page itself just loaded.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map(([file, integrity]) =>
    new Request(file, { cache: 'no-cache', integrity })))).catch(async (error) => {
    await caches.delete(CACHE);
    throw error;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith(PREFIX) && name !== CACHE)
      .map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    // The query only tells the game what to do (?seed=7): the page is the same file.
    cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
