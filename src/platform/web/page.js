// The page's bridge to the game, run before the game starts: the canvas it
// draws on (fitted to the page by page_fit.js); the keys and the pointer,
// queued until the game takes them, typed or clicked here or sent by the
// on-screen keys (page_keys.js) and touch (page_touch.js); the beep; the
// page's clock; the end. It tells the page's other scripts, by events on
// the window, when the game first shows its screen (kez-shown), first takes
// a key or click (kez-playing) and ends (kez-ended).
//
// The page's address may fix the time of day the game seeds its cards from,
// in seconds since midnight: index.html?clock=43207 deals the same cards at
// every load.
(function () {
  'use strict';

  var canvas = document.getElementById('screen');
  // Desynchronized: a change reaches the screen without waiting for the
  // page's next frame, and costs the browser about half as much to show.
  var context = canvas.getContext('2d', { alpha: false, desynchronized: true });
  var image = null;  // the game's picture where it lies, in the game's memory

  // The input events the game has not taken yet, and the end of the game's
  // wait when one is under way. Moves of the pointer one after another
  // with the same buttons are one move, so that a moving mouse cannot
  // crowd the keys out of the queue.
  var queue = [];
  var queueLimit = 256;
  var wake = null;
  var running = true;
  var playing = false;

  function tell(name) { window.dispatchEvent(new Event(name)); }

  function queueEvent(event) {
    if (!playing) {
      playing = true;
      tell('kez-playing');
    }
    var last = queue[queue.length - 1];
    if (event.kind === 2 && event.motion && last && last.kind === 2 && last.motion &&
        last.buttons === event.buttons) {
      queue[queue.length - 1] = event;
    } else if (queue.length < queueLimit) {
      queue.push(event);
    }
    if (wake) {
      var w = wake;
      wake = null;
      w();
    }
  }

  // The beep's sound starts only after the person has pressed a key or
  // clicked, as browsers allow. The sound runs only to play a beep and stops
  // a little after it, so an idle page keeps no audio thread awake.
  var audio = null;
  var quiet = 0;
  var lingerMilliseconds = 1000;
  function startAudio() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (audio || !Context) return;
    audio = new Context();
    audio.suspend();
  }

  // The PC speaker's beep, as the window plays it: a square wave of 800 Hz
  // for a quarter of a second, at a fifth of full scale.
  function beep() {
    if (!audio) return;
    clearTimeout(quiet);
    audio.resume().then(function () {
      var tone = audio.createOscillator();
      var volume = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 800;
      volume.gain.value = 0.2;
      tone.connect(volume);
      volume.connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.25);
      clearTimeout(quiet);
      quiet = setTimeout(function () { audio.suspend(); }, 250 + lingerMilliseconds);
    }, function () {});
  }

  // In a frame, only where the embedding page allows it (allow="fullscreen").
  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function () {});
    } else if (document.fullscreenEnabled && document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function () {});
    }
  }

  // Keys: every key goes to the game and not to the browser, except with
  // Ctrl or Meta held (the browser's own shortcuts), F11 (full screen) and
  // F12 (the developer tools), which the game has no use for. Alt+Enter
  // puts the page in full screen and back, as in the window. AltGr (which
  // some browsers give as Ctrl and Alt) goes with the key, so that the
  // characters it types stay those characters.
  window.addEventListener('keydown', function (e) {
    if (!running || e.isComposing) return;
    var altGraph = e.getModifierState && e.getModifierState('AltGraph');
    if (((e.ctrlKey || e.metaKey) && !altGraph) || e.key === 'F11' || e.key === 'F12') return;
    e.preventDefault();
    startAudio();
    if (e.altKey && !altGraph && e.key === 'Enter') {
      toggleFullScreen();
      return;
    }
    queueEvent({
      kind: 1, key: e.key, code: e.code, shift: e.shiftKey,
      alt: e.altKey && !altGraph, altGraph: !!altGraph,
    });
  });

  // The pointer: the pixel of the image under it, the buttons held (1
  // left, 2 right, 4 middle, as the game counts them) and whether it moved
  // to get there (a press or release where the mouse already was did not).
  // The browser's own menu, selection and scrolling stay out of the canvas.
  // Touch comes from page_touch.js, already made into clicks.
  var lastX = -1;
  var lastY = -1;
  function queuePointer(clientX, clientY, buttons, motion) {
    var box = canvas.getBoundingClientRect();
    var x = Math.floor((clientX - box.left) * canvas.width / box.width);
    var y = Math.floor((clientY - box.top) * canvas.height / box.height);
    var moved = motion || x !== lastX || y !== lastY;
    lastX = x;
    lastY = y;
    queueEvent({ kind: 2, x: x, y: y, buttons: buttons & 7, motion: moved ? 1 : 0 });
  }
  function fromMouse(handle) {
    return function (e) {
      if (e.pointerType !== 'touch') handle(e);
    };
  }
  // The press is kept from the browser, so the page takes the focus itself:
  // in a frame, the frame then has the keys.
  canvas.addEventListener('pointerdown', fromMouse(function (e) {
    e.preventDefault();
    window.focus();
    startAudio();
    canvas.setPointerCapture(e.pointerId);
    queuePointer(e.clientX, e.clientY, e.buttons, 0);
  }));
  canvas.addEventListener('pointermove', fromMouse(function (e) {
    queuePointer(e.clientX, e.clientY, e.buttons, 1);
  }));
  ['pointerup', 'pointercancel'].forEach(function (name) {
    canvas.addEventListener(name, fromMouse(function (e) {
      queuePointer(e.clientX, e.clientY, e.buttons, 0);
    }));
  });
  window.addEventListener('kez-pointer', function (e) {
    if (!running) return;
    startAudio();
    var d = e.detail;
    queuePointer(d.clientX, d.clientY, d.buttons, d.motion);
  });
  ['mousedown', 'contextmenu', 'auxclick'].forEach(function (name) {
    canvas.addEventListener(name, function (e) { e.preventDefault(); });
  });

  // Runs `task` as soon as the script now running is over (the handler of
  // the event that woke the game): as a microtask, which the browser never
  // holds back. A timer or a task of its own it may put off by a frame or
  // more while a finger is on the screen or a frame is to be drawn.
  function runSoon(task) {
    Promise.resolve().then(task);
  }

  // The end of the game's wait: after `milliseconds` (never, when it is
  // negative), or as soon as an event comes (the game then runs once the
  // event's handler is over).
  function waitForInput(milliseconds, resume) {
    var done = false;
    var timer = 0;
    function finish() {
      if (done) return;
      done = true;
      clearTimeout(timer);
      resume();
    }
    wake = function () {
      clearTimeout(timer);
      runSoon(finish);
    };
    if (queue.length > 0) {
      runSoon(finish);
    } else if (milliseconds >= 0) {
      timer = setTimeout(finish, milliseconds);
    }
  }

  var clock = new URLSearchParams(window.location.search).get('clock') || '';
  var fixedClock = /^[0-9]+$/.test(clock) ? Number(clock) % 86400 : -1;

  function secondsSinceMidnight() {
    if (fixedClock >= 0) return fixedClock;
    var now = new Date();
    return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds();
  }

  // The browser, by its name and main version, stands for the mouse driver.
  function pointerName() {
    var found = /(Firefox|Edg|OPR|Chrome|Version)\/([0-9]+)/.exec(navigator.userAgent);
    if (!found) return 'web';
    var names = { Edg: 'Edge', OPR: 'Opera', Version: 'Safari' };
    return (names[found[1]] || found[1]) + ' ' + found[2];
  }

  // Puts the rectangles of the game's picture that changed, each four
  // numbers (x, y, width, height), onto the canvas, straight from the game's
  // memory; the rest stays as it is.
  var shown = false;
  function show(rgba, width, height, rects, cells, frame) {
    if (!image || image.data.buffer !== rgba.buffer || image.data.byteOffset !== rgba.byteOffset) {
      image = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length), width, height);
    }
    for (var i = 0; i + 3 < rects.length; i += 4) {
      context.putImageData(image, 0, 0, rects[i], rects[i + 1], rects[i + 2], rects[i + 3]);
    }
    page.cells = cells;
    page.frame = frame;
    if (!shown) {
      shown = true;
      tell('kez-shown');
    }
  }

  // The game runs as soon as kez.js is in, perhaps before the rest of the
  // page: what comes after the canvas is looked up when it is needed.
  function ended(message) {
    running = false;
    tell('kez-ended');
    canvas.style.cursor = 'auto';
    var notice = document.getElementById('ended');
    if (!notice) return;
    var again = notice.querySelector('button');
    if (message) notice.querySelector('p').textContent = message;
    again.onclick = function () { window.location.reload(); };
    notice.hidden = false;
    again.focus();
  }

  // What the game read before page_reader.js listened, kept for it.
  var readBeforeReader = [];
  function read(news, view) {
    if (!window.kezReaderListens) readBeforeReader.push({ news: news, view: view });
    window.dispatchEvent(new CustomEvent('kez-read', { detail: { news: news, view: view } }));
  }

  var page = {
    cells: null,  // the cells last shown, 4000 bytes
    frame: null,  // and as the canvas shows them, the pointer and the blink applied
    show: show,
    waitForInput: waitForInput,
    nextEvent: function () { return queue.shift(); },
    beep: beep,
    secondsSinceMidnight: secondsSinceMidnight,
    pointerName: pointerName,
    // What the screen says anew and the whole of it, for page_reader.js.
    read: read,
    takeReadBeforeReader: function () {
      var kept = readBeforeReader;
      readBeforeReader = [];
      return kept;
    },
    ended: function () { ended(''); },
  };

  Module['kezPage'] = page;
  // The build this kez.js is of, stamped by the build (stamp_build.py); the
  // page runs it only when it is the page's own.
  Module['kezBuild'] = 'kez-build-unstamped';
  // A game that could not start is told of by page_start.js instead.
  Module['onAbort'] = function () {
    if (!(Module['kezStartFailed'] && Module['kezStartFailed']())) ended('Kez has stopped with an error.');
  };
})();
