// Fits the game's screen to the part of the page the player sees (the visual
// viewport: on a phone the layout width may be wider), as large as it goes,
// with the keys and the how-to beside it in landscape and below it in
// portrait, never over it and never scrolled out of view.
//
// The scale counts device pixels a pixel of the screen's 720 x 400 image:
// a whole number wherever it gives at least wholeShare of the largest scale
// that fits, so every pixel is the same square of device pixels; else a
// multiple of 1/16, so every text row (16 pixels) is the same whole number
// of device pixels and the image as large as fits, drawn with the nearest
// pixel (the sharpest the browser does at a fraction). The screen starts on
// a whole device pixel. It is fitted again when the view changes size or
// turns, and when the pixel ratio changes without a resize (zoom, another
// monitor).
(function () {
  'use strict';

  var imageWidth = 720;
  var imageHeight = 400;
  var wholeShare = 0.85;
  var fractionSteps = 16;

  var canvas = document.getElementById('screen');
  var side = document.getElementById('side');
  var tools = document.getElementById('tools');
  var keys = document.getElementById('keys');
  var howto = document.getElementById('howto');
  var loading = document.getElementById('loading');

  // The largest scale at which an image fits `width` x `height` device
  // pixels, by the rule above; at least 1/16.
  function screenScale(width, height) {
    var largest = Math.min(width / imageWidth, height / imageHeight);
    var whole = Math.floor(largest);
    if (whole >= 1 && whole >= largest * wholeShare) return whole;
    return Math.max(1, Math.floor(largest * fractionSteps)) / fractionSteps;
  }

  // The fewest whole CSS pixels that make a whole number of device pixels:
  // the screen's corner goes on a multiple of them, which the browser's
  // layout takes exactly (a third of a pixel it cannot).
  function cssStep(ratio) {
    for (var n = 1; n <= 64; ++n) {
      if (Math.abs(n * ratio - Math.round(n * ratio)) < 1e-6) return n;
    }
    return 1;
  }

  function visibleArea() {
    var view = window.visualViewport;
    if (view) return { left: view.offsetLeft, top: view.offsetTop, width: view.width, height: view.height };
    var root = document.documentElement;
    return { left: 0, top: 0, width: root.clientWidth, height: root.clientHeight };
  }

  // The keys of the pad now shown, or 0 while the keys are hidden; a wide
  // key counts twice.
  function keySlots() {
    if (keys.hidden) return 0;
    var slots = 0;
    keys.querySelectorAll('button:not([hidden])').forEach(function (key) {
      slots += key.classList.contains('wide') ? 2 : 1;
    });
    return slots;
  }

  var toolsHeight = 30;
  var keyWidth = 44;
  var gap = 6;
  var padding = 4;

  // The room the side takes: beside the screen, a column as tall as the
  // view, the keys in as few columns as leave them 32 pixels tall; below
  // it, a band as wide as the view, the keys in rows of 10.
  function sideSize(beside, area) {
    var slots = keySlots();
    if (beside) {
      var free = area.height - 2 * padding - toolsHeight - gap;
      var columns = 3;
      var tall = 0;
      for (; slots && columns <= 5; ++columns) {
        tall = Math.min(52, Math.floor(free / Math.ceil(slots / columns)) - 3);
        if (tall >= 32 || columns === 5) break;
      }
      return { width: slots ? columns * keyWidth + 2 * padding : 44 + 2 * padding,
               height: area.height, columns: columns, keyHeight: Math.max(24, tall) };
    }
    var across = 10;
    var down = Math.ceil(slots / across);
    var keyHeight = Math.max(34, Math.min(50, Math.floor(area.width / across)));
    return { width: area.width, columns: across, keyHeight: keyHeight,
             height: 2 * padding + toolsHeight + (down ? gap + down * (keyHeight + 3) : 0) };
  }

  // One way to lay out the page: the side beside the screen or below it.
  function plan(way, area, ratio) {
    var size = sideSize(way === 'beside', area);
    var width = way === 'beside' ? area.width - size.width : area.width;
    var height = way === 'below' ? area.height - size.height : area.height;
    var scale = screenScale(Math.floor(width * ratio), Math.floor(height * ratio));
    return { way: way, side: size, scale: scale };
  }

  // The way that gives the larger screen; on a tie, beside in landscape and
  // below in portrait.
  function choosePlan(area, ratio) {
    var ways = area.height > area.width ? ['below', 'beside'] : ['beside', 'below'];
    var first = plan(ways[0], area, ratio);
    var second = plan(ways[1], area, ratio);
    return second.scale > first.scale ? second : first;
  }

  function place(element, left, top, width, height) {
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    if (width !== undefined) element.style.width = width + 'px';
    if (height !== undefined) element.style.height = height + 'px';
  }

  // Where the how-to goes: over the black screen while the game loads; in
  // the side where it has room; else only when asked for, over the page.
  function placeHowto(screen, sideBox, keysBottom, asked) {
    howto.classList.remove('popup');
    if (document.body.classList.contains('loading')) {
      howto.hidden = false;
      place(howto, screen.left, screen.top + loading.offsetHeight, screen.width,
            Math.max(0, screen.height - loading.offsetHeight));
      return;
    }
    var room = { left: sideBox.left, top: keysBottom + gap, width: sideBox.width,
                 height: sideBox.top + sideBox.height - keysBottom - gap };
    howto.hidden = false;
    howto.style.maxHeight = '';
    place(howto, room.left, room.top, room.width, undefined);
    howto.style.height = 'auto';
    var fits = room.width >= 200 && room.height > 0 && howto.scrollHeight <= room.height;
    if (fits && !asked) return;
    howto.hidden = !asked;
    if (asked) {
      howto.classList.add('popup');
      // At the foot of the screen, where the game asks least.
      var width = Math.min(screen.width, 520);
      howto.style.maxHeight = screen.height + 'px';
      place(howto, screen.left + (screen.width - width) / 2, screen.top, width, undefined);
      howto.style.top = screen.top + Math.max(0, screen.height - howto.offsetHeight) + 'px';
    }
  }

  var howtoAsked = false;

  function fit() {
    var ratio = window.devicePixelRatio || 1;
    var area = visibleArea();
    var chosen = choosePlan(area, ratio);
    var deviceWidth = Math.round(imageWidth * chosen.scale);
    var deviceHeight = Math.round(imageHeight * chosen.scale);
    var width = deviceWidth / ratio;
    var height = deviceHeight / ratio;
    var beside = chosen.way === 'beside';
    var below = !beside;
    var roomWidth = area.width - (beside ? chosen.side.width : 0);
    var roomHeight = area.height - (below ? chosen.side.height : 0);
    // Centred in its room, on a whole device pixel; below-mode screens sit
    // at the top so the keys and how-to have the rest.
    var step = cssStep(ratio);
    var left = Math.ceil((area.left + Math.max(0, roomWidth - width) / 2) / step) * step;
    var top = Math.ceil((area.top + (below ? 0 : Math.max(0, roomHeight - height) / 2)) / step) * step;
    place(canvas, left, top, width, height);

    var sideBox;
    if (beside) {
      var sideLeft = left + width;
      sideBox = { left: sideLeft, top: area.top, width: area.left + area.width - sideLeft, height: area.height };
    } else {
      sideBox = { left: area.left, top: top + height, width: area.width, height: area.top + area.height - top - height };
    }
    place(side, sideBox.left, sideBox.top, sideBox.width, sideBox.height);
    keys.style.setProperty('--columns', chosen.side.columns || 10);
    keys.style.setProperty('--key-height', (chosen.side.keyHeight || 40) + 'px');
    keys.style.maxWidth = below ? Math.min(sideBox.width - 2 * padding, 640) + 'px' : '';
    var keysBottom = keys.hidden ? tools.getBoundingClientRect().bottom
                                 : keys.getBoundingClientRect().bottom;
    place(loading, left, top, width, undefined);
    placeHowto({ left: left, top: top, width: width, height: height }, sideBox, keysBottom, howtoAsked);

    fitted.scale = chosen.scale;
    fitted.way = chosen.way;
    fitted.ratio = ratio;
  }

  var fitted = { scale: 0, way: '', ratio: 0, refit: fit };
  window.kezFit = fitted;

  // A change of the pixel ratio alone fires no resize: a media query on the
  // ratio now in force tells of it, once, and is then set for the new one.
  var ratioQuery = null;
  function watchRatio() {
    if (ratioQuery) ratioQuery.removeEventListener('change', ratioChanged);
    ratioQuery = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    ratioQuery.addEventListener('change', ratioChanged);
  }
  function ratioChanged() {
    watchRatio();
    fit();
  }

  document.getElementById('howto-button').addEventListener('click', function (e) {
    howtoAsked = !howtoAsked;
    e.currentTarget.setAttribute('aria-expanded', howtoAsked ? 'true' : 'false');
    fit();
  });
  howto.addEventListener('click', function () {
    if (!howto.classList.contains('popup')) return;
    howtoAsked = false;
    document.getElementById('howto-button').setAttribute('aria-expanded', 'false');
    fit();
  });

  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', fit);
    window.visualViewport.addEventListener('scroll', fit);
  }
  // The keys shown or hidden, the game started (the how-to leaves the
  // screen) or failed.
  window.addEventListener('kez-layout', fit);
  watchRatio();
  fit();
})();
