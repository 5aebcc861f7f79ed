// Keeps the page for play offline: the service worker (service_worker.js,
// made by the build with the hash of the built files in its name of the
// cache) holds the page's own files after the first visit. Every visit
// asks the server for the worker anew (never from the HTTP cache), so a
// new build is found at the next visit whatever the browser's own timing;
// the new worker installs and takes over at once and, unless a game is
// under way (it finishes on the build it started with), the page loads
// again from the new files.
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
  // The check for a new worker as soon as the page has started, without
  // waiting for it to load, nor for the browser's own check after a visit,
  // which it may put off; tried again a few times while the server cannot
  // be reached.
  var checks = 3;
  var checkAgainMilliseconds = 3000;
  function checkForUpdate(registration) {
    registration.update().catch(function () {
      if (--checks > 0) setTimeout(function () { checkForUpdate(registration); }, checkAgainMilliseconds);
    });
  }
  // Both wait for the page to show what it shows first (page_start.js's
  // kez-words: the game's first screen painted, or a load that takes a
  // while), so that neither holds up the game's start.
  var shown = !document.body.classList.contains('quiet');
  var waiting = [];
  function once(task) {
    if (shown) task();
    else waiting.push(task);
  }
  window.addEventListener('kez-words', function () {
    shown = true;
    waiting.splice(0).forEach(function (task) { task(); });
  });
  if (hadWorker) {
    once(function () {
      navigator.serviceWorker.getRegistration().then(function (registration) {
        if (registration) checkForUpdate(registration);
      }, function () {});
    });
  }
  window.addEventListener('load', function () {
    once(function () {
      navigator.serviceWorker.register('service_worker.js', { updateViaCache: 'none' }).catch(function () {
        // Without the worker the page still plays, from its server.
      });
    });
  });
})();
