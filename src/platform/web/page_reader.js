// The page for a player with a screen reader. The game reads its own
// screen from the cells and tells the page (kez-read events of page.js)
// what the screen says anew and the whole of it as text; here the new
// lines are announced through a polite live region as they appear, and the
// whole screen is read on request, by F3 (a key the game has no use for)
// or the Read button.
//
// The canvas is named and holds the game's keys. Tab and Shift+Tab, which
// the game takes no notice of, move between the page's own controls, which
// then have the keys (Enter and Space press the one in focus), until Escape
// or a click on the canvas gives the keys back to the game. A player who
// never presses Tab sees and plays nothing different. This script's key
// handler hears a key before page.js's (it listens as the key comes down to
// its element), which then gets no key taken here.
(function () {
  'use strict';

  var canvas = document.getElementById('screen');
  var said = document.getElementById('said');
  var readButton = document.getElementById('read-button');
  var readKey = 'F3';
  var keptLines = 80;  // the region keeps the latest lines, for a reader to review

  var view = '';
  var controlsHaveKeys = false;

  // Each line its own paragraph: a reader says them one after the other.
  // While the page's words wait (page_start.js), so do these, and they come
  // with the rest.
  var waiting = [];
  function announce(text) {
    if (document.body.classList.contains('quiet')) {
      waiting.push(text);
      return;
    }
    text.split('\n').forEach(function (line) {
      if (!line) return;
      var p = document.createElement('p');
      p.textContent = line;
      said.appendChild(p);
    });
    while (said.childElementCount > keptLines) said.removeChild(said.firstElementChild);
  }

  function hear(news, newView) {
    view = newView;
    announce(news);
  }
  window.addEventListener('kez-read', function (e) { hear(e.detail.news, e.detail.view); });
  window.addEventListener('kez-words', function () {
    var kept = waiting;
    waiting = [];
    kept.forEach(announce);
  });
  // The game may have started before this script ran: what it read
  // meanwhile is announced now, in its order.
  var page = window.Module && window.Module.kezPage;
  if (page) page.takeReadBeforeReader().forEach(function (r) { hear(r.news, r.view); });
  window.kezReaderListens = true;

  function readScreen() { announce(view || 'Kez is starting.'); }
  readButton.addEventListener('click', readScreen);

  function giveKeysBack() {
    controlsHaveKeys = false;
    canvas.focus({ preventScroll: true });
  }

  // The page's own controls, as against the canvas and the page itself
  // (and the window, where the on-screen keys send their keys).
  function onControl(target) {
    return target instanceof Element && target !== canvas && target !== document.body &&
           target !== document.documentElement;
  }

  window.addEventListener('keydown', function (e) {
    if (e.isComposing || e.ctrlKey || e.metaKey || e.altKey) return;
    if (e.key === readKey && !e.shiftKey) {
      e.preventDefault();
      e.stopImmediatePropagation();
      readScreen();
    } else if (e.key === 'Tab') {
      controlsHaveKeys = true;
      e.stopImmediatePropagation();
    } else if (controlsHaveKeys && onControl(e.target)) {
      if (e.key === 'Escape') {
        e.preventDefault();
        giveKeysBack();
      }
      e.stopImmediatePropagation();
    }
  }, true);

  // A click anywhere is the mouse's: the keys go to the game again, as they
  // do for a player who never pressed Tab. A click on the canvas also takes
  // the focus there from a control that had it; a page never Tabbed keeps
  // its focus where it is, and so shows none.
  window.addEventListener('pointerdown', function (e) {
    controlsHaveKeys = false;
    if (e.target === canvas && onControl(document.activeElement)) {
      canvas.focus({ preventScroll: true });
    }
  }, true);
})();
