// Fits the game's screen to the part of the page the player sees (the visual
// viewport as it is unzoomed, less the safe-area insets), as large as it
// goes, with the keys and the how-to beside it in landscape and below it in
// portrait, never over it and never scrolled out of view: no CSS pixel of
// it past the view's edge, whatever the rounding. A pinch zooms the fitted
// page, as it zooms any page, and never makes the game smaller.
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

  // The part of the page the player sees, as it is unzoomed (a pinch then
  // zooms the fitted page as it zooms any page, and the fit stays), less
  // what a notch, a rounded corner or a home bar covers (#safe, inset by
  // the browser's safe-area insets). Its corner is moved in to a whole
  // device pixel.
  function visibleArea(ratio) {
    var view = window.visualViewport;
    var root = document.documentElement;
    var width = view ? view.width * view.scale : root.clientWidth;
    var height = view ? view.height * view.scale : root.clientHeight;
    var safe = document.getElementById('safe').getBoundingClientRect();
    var step = cssStep(ratio);
    var left = Math.ceil(Math.max(0, safe.left) / step - 1e-6) * step;
    var top = Math.ceil(Math.max(0, safe.top) / step - 1e-6) * step;
    var right = Math.min(width, safe.right > safe.left ? safe.right : width);
    var bottom = Math.min(height, safe.bottom > safe.top ? safe.bottom : height);
    return { left: left, top: top, width: Math.max(0, right - left), height: Math.max(0, bottom - top) };
  }

  var toolsHeight = 44;
  var leastKey = 44;      // a key's least width below the screen and, where there is room, height
  var besideKey = 40;     // a key's width beside it, where the screen needs the width more
  var mostKeyHeight = 52;
  var keyGap = 3;
  var gap = 6;
  var padding = 4;
  var widestBand = 640;   // the keys below the screen, at most this wide, centred

  // The height of a pad's keys in `rows` rows sharing `free` pixels.
  function keyHeight(rows, free) {
    return Math.min(mostKeyHeight, Math.floor((free - (rows - 1) * keyGap) / rows));
  }

  // The room the side takes beside the screen: a column as tall as the
  // view, the keys in as few columns as leave those of both pads at least
  // 32 pixels tall, so the screen keeps its size whichever pad is shown.
  function besideSide(area) {
    if (keys.hidden) return { width: leastKey + 2 * padding, height: area.height };
    var free = area.height - 2 * padding - toolsHeight - gap;
    var columns = 3;
    var heights;
    for (;; ++columns) {
      heights = { game: keyHeight(kezKeys.rowsOf('game', columns), free),
                  letters: keyHeight(kezKeys.rowsOf('letters', columns), free) };
      if (Math.min(heights.game, heights.letters) >= 32 || columns === 5) break;
    }
    return { width: columns * besideKey + (columns - 1) * keyGap + 2 * padding, height: area.height,
             columns: columns, rows: false, heights: heights };
  }

  // The band the side takes below the screen: as wide as the view (at most
  // widestBand), the game's keys in as many columns as leave them leastKey
  // wide, the letters in a keyboard's rows; both pads as tall, the keys
  // leastKey tall or more where the screen above, as wide as the view,
  // leaves room, and less where it does not.
  function belowSide(area, ratio) {
    var base = 2 * padding + toolsHeight;
    if (keys.hidden) return { width: area.width, height: base };
    var inner = Math.min(area.width - 2 * padding, widestBand);
    var columns = Math.max(5, Math.min(10, Math.floor((inner + keyGap) / (leastKey + keyGap))));
    var rows = Math.max(kezKeys.rowsOf('game', columns), kezKeys.letterRows);
    var screenHeight = Math.round(imageHeight * screenScale(Math.floor(area.width * ratio), Infinity)) / ratio;
    var room = area.height - screenHeight - base - gap;
    var height = Math.max(24, keyHeight(rows, room));
    if (height > leastKey) height = Math.max(leastKey, Math.min(height, Math.round((inner - (columns - 1) * keyGap) / columns)));
    return { width: area.width, inner: inner, columns: columns, rows: true,
             heights: { game: height, letters: height },
             height: base + gap + rows * height + (rows - 1) * keyGap };
  }

  // One way to lay out the page: the side beside the screen or below it.
  function plan(way, area, ratio) {
    var size = way === 'beside' ? besideSide(area) : belowSide(area, ratio);
    var width = way === 'beside' ? area.width - size.width : area.width;
    var height = way === 'below' ? area.height - size.height : area.height;
    var scale = screenScale(Math.floor(width * ratio + 1e-6), Math.floor(height * ratio + 1e-6));
    return { way: way, side: size, scale: scale, roomWidth: width, roomHeight: height };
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
  // the side where it has room, and then the ? button is not needed; else
  // only when asked for, over the foot of the screen.
  function placeHowto(screen, sideBox, keysBottom, asked) {
    var howtoButton = document.getElementById('howto-button');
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
    howtoButton.hidden = fits;
    if (fits) return;
    howto.hidden = !asked;
    if (asked) {
      howto.classList.add('popup');
      // Never over Player 1's hand: over the keys where they are below the
      // screen, else over the top of the screen, the computer players'.
      var below = sideBox.top >= screen.top + screen.height - 1;
      var over = below ? sideBox : screen;
      var width = Math.min(over.width, 520);
      howto.style.maxHeight = (below ? sideBox.height : screen.height * 12 / 25) + 'px';
      place(howto, over.left + (over.width - width) / 2, over.top, width, undefined);
    }
  }

  var howtoAsked = false;

  // The pads' grids and their keys' heights, as the plan has them.
  function placeKeys(chosen, sideBox) {
    var side = chosen.side;
    if (keys.hidden || !side.heights) return;
    kezKeys.arrange(side.rows);
    keys.style.setProperty('--columns', side.columns);
    keys.style.width = side.rows ? side.inner + 'px' : '';
    kezKeys.pads.game.style.setProperty('--key-height', side.heights.game + 'px');
    kezKeys.pads.letters.style.setProperty('--key-height', side.heights.letters + 'px');
  }

  function fit() {
    var ratio = window.devicePixelRatio || 1;
    var area = visibleArea(ratio);
    var chosen = choosePlan(area, ratio);
    var deviceWidth = Math.round(imageWidth * chosen.scale);
    var deviceHeight = Math.round(imageHeight * chosen.scale);
    var width = deviceWidth / ratio;
    var height = deviceHeight / ratio;
    var beside = chosen.way === 'beside';
    var below = !beside;
    // Centred in its room on a whole device pixel, never past its far
    // edge: the corner moves back, not on, to the step before. Below-mode
    // screens sit at the top so the keys and how-to have the rest.
    var step = cssStep(ratio);
    var left = area.left + Math.floor(Math.max(0, chosen.roomWidth - width) / 2 / step) * step;
    var top = area.top + (below ? 0 : Math.floor(Math.max(0, chosen.roomHeight - height) / 2 / step) * step);
    place(canvas, left, top, width, height);

    var sideBox;
    if (beside) {
      var sideLeft = left + width;
      sideBox = { left: sideLeft, top: area.top, width: area.left + area.width - sideLeft, height: area.height };
    } else {
      sideBox = { left: area.left, top: top + height, width: area.width, height: area.top + area.height - top - height };
    }
    side.classList.toggle('below', below);
    place(side, sideBox.left, sideBox.top, sideBox.width, sideBox.height);
    placeKeys(chosen, sideBox);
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
  // A pinch changes the visual viewport's size and scale together, which
  // leaves the fit as it is; a keyboard of the system's own or a bar that
  // comes and goes changes its size alone.
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
  // The keys shown or hidden, the game started (the how-to leaves the
  // screen) or failed.
  // A change of the page's own (keys shown, a pad changed, the game shown)
  // is fitted once the script that made it is over, so several in a row
  // cost one layout.
  var fitAsked = false;
  window.addEventListener('kez-layout', function () {
    if (fitAsked) return;
    fitAsked = true;
    Promise.resolve().then(function () {
      fitAsked = false;
      fit();
    });
  });
  watchRatio();
  fit();
})();
