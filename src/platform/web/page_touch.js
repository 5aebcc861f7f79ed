// Touch on the screen, as the game's mouse: a tap is a left click at the
// tapped cell, the game's pointer first moved there; a tap with two fingers
// is a right click (pass); a touch held still for holdMilliseconds is a
// middle click (the boss screen). A finger that slides takes the game's
// pointer along, and a click comes where it is lifted.
//
// Each is sent to the page's queue (page.js) as the pointer events of a
// mouse that moved there and clicked, all marked as motion, so the game
// acts on the tapped cell and not where it last drew its pointer.
(function () {
  'use strict';

  var canvas = document.getElementById('screen');
  var holdMilliseconds = 600;
  var slideDistance = 12;  // CSS pixels a finger may wander in a tap

  var left = 1;
  var right = 2;
  var middle = 4;

  function send(x, y, buttons) {
    window.dispatchEvent(new CustomEvent('kez-pointer', {
      detail: { clientX: x, clientY: y, buttons: buttons, motion: 1 },
    }));
  }

  function click(x, y, button) {
    send(x, y, 0);
    send(x, y, button);
    send(x, y, 0);
  }

  // The touch under way: the fingers down, where the first went down and
  // is now, and what it has turned out to be.
  var fingers = {};
  var count = 0;
  var touch = null;
  var holdTimer = 0;

  function begin(e) {
    touch = { startX: e.clientX, startY: e.clientY, x: e.clientX, y: e.clientY,
              first: e.pointerId, slid: false, gesture: 'tap' };
    holdTimer = setTimeout(function () {
      if (!touch || touch.gesture !== 'tap' || touch.slid) return;
      touch.gesture = 'done';
      click(touch.x, touch.y, middle);
    }, holdMilliseconds);
  }

  canvas.addEventListener('pointerdown', function (e) {
    if (e.pointerType !== 'touch') return;
    e.preventDefault();
    if (!fingers[e.pointerId]) ++count;
    fingers[e.pointerId] = true;
    if (count === 1) {
      begin(e);
    } else if (touch && touch.gesture === 'tap' && !touch.slid) {
      touch.gesture = 'two';
      clearTimeout(holdTimer);
    }
  });

  canvas.addEventListener('pointermove', function (e) {
    if (e.pointerType !== 'touch' || !touch || e.pointerId !== touch.first) return;
    touch.x = e.clientX;
    touch.y = e.clientY;
    if (!touch.slid && Math.hypot(touch.x - touch.startX, touch.y - touch.startY) > slideDistance) {
      touch.slid = true;
      clearTimeout(holdTimer);
    }
    if (touch.slid && touch.gesture === 'tap') send(touch.x, touch.y, 0);
  });

  function end(e, cancelled) {
    if (e.pointerType !== 'touch' || !fingers[e.pointerId]) return;
    delete fingers[e.pointerId];
    --count;
    if (count > 0 || !touch) return;
    clearTimeout(holdTimer);
    if (!cancelled && touch.gesture === 'tap') click(touch.x, touch.y, left);
    if (!cancelled && touch.gesture === 'two') click(touch.startX, touch.startY, right);
    touch = null;
  }
  canvas.addEventListener('pointerup', function (e) { end(e, false); });
  canvas.addEventListener('pointercancel', function (e) { end(e, true); });
})();
