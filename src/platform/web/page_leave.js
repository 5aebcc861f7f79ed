// Leaving a game under way (closing the tab, reloading, going elsewhere)
// asks first with the browser's own question: from the first key or click
// the game takes until the program has ended, when there is nothing left
// to lose. The question's handler is there only meanwhile: a page with
// none is left at once, without the browser asking it first.
(function () {
  'use strict';

  var playing = false;

  function ask(e) {
    e.preventDefault();
    e.returnValue = '';
  }

  window.addEventListener('kez-playing', function () {
    playing = true;
    window.addEventListener('beforeunload', ask);
  });
  window.addEventListener('kez-ended', function () {
    playing = false;
    window.removeEventListener('beforeunload', ask);
  });

  window.kezLeave = { playing: function () { return playing; } };
})();
