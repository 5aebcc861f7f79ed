// Leaving a game under way (closing the tab, reloading, going elsewhere)
// asks first with the browser's own question: from the first key or click
// the game takes until the program has ended, when there is nothing left
// to lose.
(function () {
  'use strict';

  var playing = false;
  window.addEventListener('kez-playing', function () { playing = true; });
  window.addEventListener('kez-ended', function () { playing = false; });

  window.addEventListener('beforeunload', function (e) {
    if (!playing) return;
    e.preventDefault();
    e.returnValue = '';
  });

  window.kezLeave = { playing: function () { return playing; } };
})();
