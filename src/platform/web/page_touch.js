// Touch on the screen, as the game's mouse. A finger down takes the game's
// pointer to the cell under it, and sliding takes it along; lifting clicks
// there (the left button), at once, however short the touch. While the
// finger stays down a magnifier shows the cells around it enlarged, with
// the game's pointer on the cell the lift will click, above the finger (or
// below it where the screen leaves no room above), so a finger can aim at
// a card's narrow strip. A tap with two fingers is the right button
// (pass), a tap with three the middle button (the boss screen, which the
// on-screen X opens too); fingers that move apart or together (a pinch)
// click nothing. A finger resting to aim is never taken for a gesture.
//
// Each is sent to the page's queue (page.js) as the pointer events of a
// mouse that moved there and clicked, all marked as motion, so the game
// acts on the touched cell and not where it last drew its pointer.
(function () {
  'use strict';

  var canvas = document.getElementById('screen');
  var lens = document.getElementById('lens');
  var lensDelay = 120;       // ms a finger stays down before the magnifier shows
  var lensColumns = 13;      // the cells the magnifier shows around the finger
  var lensRows = 3;
  var lensWidth = 270;       // CSS pixels, at most
  var fingerClearance = 36;  // CSS pixels between the finger and the magnifier
  var slideDistance = 12;    // CSS pixels a finger may wander in a tap of two or three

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

  // The touch under way: the fingers down and how far each has moved, the
  // most down at once, and where the first is now.
  var fingers = {};
  var count = 0;
  var touch = null;
  var lensTimer = 0;
  var lensFrame = 0;

  // The image pixel under a point of the page.
  function imagePoint(x, y) {
    var box = canvas.getBoundingClientRect();
    return { x: (x - box.left) * canvas.width / box.width, y: (y - box.top) * canvas.height / box.height, box: box };
  }

  // The magnifier over the cells around the finger's cell, drawn from the
  // canvas as it is now, each frame while it shows.
  function drawLens() {
    lensFrame = 0;
    if (!touch || lens.hidden) return;
    var p = imagePoint(touch.x, touch.y);
    var column = Math.min(79, Math.max(0, Math.floor(p.x / 9)));
    var row = Math.min(24, Math.max(0, Math.floor(p.y / 16)));
    var firstColumn = Math.min(80 - lensColumns, Math.max(0, column - (lensColumns - 1) / 2));
    var firstRow = Math.min(25 - lensRows, Math.max(0, row - (lensRows - 1) / 2));
    var width = Math.min(lensWidth, window.innerWidth - 8);
    var height = width * lensRows * 16 / (lensColumns * 9);
    var ratio = window.devicePixelRatio || 1;
    if (lens.width !== Math.round(width * ratio)) {
      lens.width = Math.round(width * ratio);
      lens.height = Math.round(height * ratio);
    }
    lens.style.width = width + 'px';
    lens.style.height = height + 'px';
    var context = lens.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.drawImage(canvas, firstColumn * 9, firstRow * 16, lensColumns * 9, lensRows * 16,
                      0, 0, lens.width, lens.height);
    var x = Math.min(window.innerWidth - width - 4, Math.max(4, touch.x - width / 2));
    var y = touch.y - fingerClearance - height;
    if (y < 4) y = touch.y + fingerClearance;
    lens.style.left = x + 'px';
    lens.style.top = y + 'px';
    lensFrame = requestAnimationFrame(drawLens);
  }

  function showLens() {
    if (!touch || count !== 1) return;
    lens.hidden = false;
    drawLens();
  }

  function hideLens() {
    clearTimeout(lensTimer);
    cancelAnimationFrame(lensFrame);
    lensFrame = 0;
    lens.hidden = true;
  }

  canvas.addEventListener('pointerdown', function (e) {
    if (e.pointerType !== 'touch') return;
    e.preventDefault();
    window.focus();
    if (!fingers[e.pointerId]) ++count;
    fingers[e.pointerId] = { x: e.clientX, y: e.clientY, moved: 0 };
    if (count === 1) {
      touch = { first: e.pointerId, x: e.clientX, y: e.clientY, most: 1, pinched: false };
      send(touch.x, touch.y, 0);
      lensTimer = setTimeout(showLens, lensDelay);
    } else if (touch) {
      touch.most = Math.max(touch.most, count);
      hideLens();
    }
  });

  canvas.addEventListener('pointermove', function (e) {
    var finger = fingers[e.pointerId];
    if (e.pointerType !== 'touch' || !touch || !finger) return;
    finger.moved = Math.max(finger.moved, Math.hypot(e.clientX - finger.x, e.clientY - finger.y));
    if (touch.most > 1) {
      if (finger.moved > slideDistance) touch.pinched = true;
      return;
    }
    touch.x = e.clientX;
    touch.y = e.clientY;
    send(touch.x, touch.y, 0);
    if (lens.hidden) showLens();
  });

  function end(e, cancelled) {
    if (e.pointerType !== 'touch' || !fingers[e.pointerId]) return;
    delete fingers[e.pointerId];
    --count;
    if (count > 0 || !touch) return;
    hideLens();
    if (!cancelled && !touch.pinched) {
      if (touch.most === 1) click(touch.x, touch.y, left);
      else if (touch.most === 2) click(touch.x, touch.y, right);
      else click(touch.x, touch.y, middle);
    }
    touch = null;
  }
  canvas.addEventListener('pointerup', function (e) { end(e, false); });
  canvas.addEventListener('pointercancel', function (e) { end(e, true); });
})();
