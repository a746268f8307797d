"use strict";
// Keeps the whole site, so that a second visit plays with the network gone. The cache is named
// by the site's version, a hash of every file in it (filled in by the build): a new version
// fills a cache of its own, whole, before it serves anything, and the old one goes only once no
// page of the old version is open. A page never gets files of two versions.
const CACHE = "vantel-@VANTEL_SITE_VERSION@";
const FILES = [@VANTEL_SITE_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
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
