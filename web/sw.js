// The page's service worker: it keeps every file of the page, so that after
// one visit the game opens and plays with no network. The build writes the
// list of files and a version that changes with their contents. A new
// version waits until no page of the old one is open, or until the one
// page open asks for it, so that no page ever mixes the two versions' files.
const Version = '@VERSION@';
const Files = @FILES@;
const CacheName = `mubra-${Version}`;

self.addEventListener('install', (Event) => {
  Event.waitUntil(
    caches.open(CacheName)
      // Asked again of the host, which answers "not modified" for what the
      // page has just loaded.
      .then((Cache) => Cache.addAll(Files.map((File) => new Request(File, { cache: 'no-cache' }))))
      // The first version has no page of another to wait for.
      .then(() => self.registration.active || self.skipWaiting()),
  );
});

// Asked by the one page open: every page of the site counts, whichever
// version it runs. Refused, the page asks again (the page it replaced on
// a reload is still counted for a moment).
self.addEventListener('message', (Event) => {
  if (Event.data !== 'take') return;
  Event.waitUntil(self.clients.matchAll({ type: 'window', includeUncontrolled: true }).then((Pages) => {
    if (Pages.length <= 1) return self.skipWaiting();
    return undefined;
  }));
});

self.addEventListener('activate', (Event) => {
  Event.waitUntil(
    caches.keys()
      .then((Names) => Promise.all(Names.filter((Name) => Name.startsWith('mubra-') && Name !== CacheName)
        .map((Name) => caches.delete(Name))))
      .then(() => self.clients.claim()),
  );
});

// The kept copy first, whatever the address's query (a seed, say); the
// network only for what the page never kept.
self.addEventListener('fetch', (Event) => {
  const Request = Event.request;
  if (Request.method !== 'GET' || new URL(Request.url).origin !== self.location.origin) return;
  Event.respondWith(
    caches.open(CacheName).then(async (Cache) => {
      const Kept = await Cache.match(Request, { ignoreSearch: true })
        || (Request.mode === 'navigate' ? await Cache.match('./', { ignoreSearch: true }) : undefined);
      return Kept || fetch(Request);
    }),
  );
});
