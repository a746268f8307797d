"use strict";
// Keeps the whole site, so that a second visit plays with the network gone. The cache is named
// by the site's version, a hash of every file in it (filled in by the build): a new version
// fills a cache of its own, whole, before it serves anything, and the old one goes only once no
// page of the old version is open. A page never gets files of two versions.
const CACHE = "vantel-@VANTEL_SITE_VERSION@";
// Each file the site is made of, with the SHA-256 of the very bytes this version was built with.
const FILES = {@VANTEL_SITE_FILES@
};

function hex(bytes) {
  return Array.from(new Uint8Array(bytes), (b) => b.toString(16).padStart(2, "0")).join("");
}

// A file from the server itself, past the browser's HTTP cache, and only if it is this
// version's: a stale copy, or a site caught halfway through an upload, is refused.
async function fetchChecked(file, hash) {
  const response = await fetch(new Request(file, { cache: "reload" }));
  if (!response.ok) throw new Error(`${file}: ${response.status}`);
  const digest = await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer());
  if (hex(digest) !== hash) throw new Error(`${file} is not the file of version ${CACHE}`);
  return response;
}

// All files checked before any is kept; when one fails, this version does not install, and
// the version before it, if any, stays whole and in charge.
self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const files = Object.entries(FILES);
    const responses = await Promise.all(files.map(([file, hash]) => fetchChecked(file, hash)));
    const cache = await caches.open(CACHE);
    try {
      await Promise.all(files.map(([file], i) => cache.put(file, responses[i])));
    } catch (error) {
      await caches.delete(CACHE);
      throw error;
    }
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith("vantel-") && name !== CACHE)
         .map((name) => caches.delete(name)))));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
