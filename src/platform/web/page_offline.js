// Keeps the page for play offline: the service worker (service_worker.js,
// made by the build with the hash of the built files in its name of the
// cache) holds the page's own files after the first visit. A new build is a
// new worker, found at the next visit; it takes over and, unless a game is
// under way, the page loads again at once from the new files.
(function () {
  'use strict';

  if (!('serviceWorker' in navigator) || !/^https?:$/.test(window.location.protocol)) return;
  var hadWorker = !!navigator.serviceWorker.controller;
  var reloading = false;
  navigator.serviceWorker.addEventListener('controllerchange', function () {
    var playing = window.kezLeave && window.kezLeave.playing();
    if (!hadWorker || playing || reloading) return;
    reloading = true;
    window.location.reload();
  });
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('service_worker.js').catch(function () {
      // Without the worker the page still plays, from its server.
    });
  });
})();
