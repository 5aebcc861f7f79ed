// Starts the game: kez.js and kez.wasm are fetched from the start (the
// page's preloads), kez.wasm compiled as it streams in, and the game runs as
// soon as both are in, whatever of the page is still to come; both are
// checked to be of the page's own build (stamped by the build) before they
// run. The page's words (the loading line, the how-to, the tools) wait for
// the game's first screen to be painted, or for a load that takes longer
// than a moment, when the loading line says what is loading. When the game
// cannot start, the page says what failed in a player's words, the
// technical detail behind a Details toggle: a browser without WebAssembly,
// the site out of reach, a file missing or damaged, or files of another
// build. A failed streaming compile is tried once more from a buffer, to
// name what failed (or to start after all, where the server only named the
// file's type wrongly).
(function () {
  'use strict';

  var build = (document.querySelector('meta[name="kez-build-id"]') || {}).content || '';
  var failed = null;
  var started = false;
  var failure = null;

  // A failure as the player is told it, with the detail for the curious.
  function Failure(why, detail) {
    this.why = why;
    this.detail = detail;
  }

  // The first failure is the one told.
  function fail(what) {
    if (started || failure) return;
    failure = what;
    if (failed) tell();
  }

  // The page's words shown: the loading line and the how-to while the game
  // loads, the how-to and the tools beside it once it runs.
  function showWords() {
    if (!document.body.classList.contains('quiet')) return;
    document.body.classList.remove('quiet');
    window.dispatchEvent(new Event('kez-words'));
    window.dispatchEvent(new Event('kez-layout'));
  }
  var quietMilliseconds = 150;
  setTimeout(showWords, quietMilliseconds);

  // What failed told, once the page is there to tell it.
  function tell() {
    document.body.classList.remove('loading');
    showWords();
    failed.querySelector('.why').textContent = failure.why;
    failed.querySelector('.detail').textContent = failure.detail;
    failed.hidden = false;
    failed.querySelector('button').focus();
    window.dispatchEvent(new Event('kez-layout'));
  }
  // The game's first screen goes to the canvas first; the page's words
  // follow once the browser has painted it, and are placed then.
  window.addEventListener('kez-shown', function () {
    started = true;
    document.body.classList.remove('loading');
    if (!document.body.classList.contains('quiet')) window.dispatchEvent(new Event('kez-layout'));
    requestAnimationFrame(function () { setTimeout(showWords, 0); });
  });

  // The loading line, where the page has come to it.
  function status(text) {
    var line = document.getElementById('loading');
    if (line) line.textContent = text;
  }

  var unreachable = function (file, e) {
    return new Failure('Kez could not be loaded: its site cannot be reached. Check the connection and try again.',
                       file + ' could not be fetched: ' + e.message);
  };
  var missing = function (file, detail) {
    return new Failure('A part of Kez is missing from its site. Try again later; if it stays missing, ' +
                       'the site needs the whole game put back.', file + ': ' + detail);
  };
  var damaged = function (file, detail) {
    return new Failure('A part of Kez arrived damaged. Try again; if it happens again, the site needs ' +
                       'the game put back.', file + ' is damaged: ' + detail);
  };
  var otherBuild = function (file, detail) {
    return new Failure('The parts of Kez on its site are of two different versions. Try again in a ' +
                       'moment; if it happens again, the site needs the whole game put back.',
                       file + ' is not of this page\'s build: ' + detail);
  };

  function fetchWasm() {
    return fetch('kez.wasm', { credentials: 'same-origin' }).catch(function (e) {
      throw unreachable('kez.wasm', e);
    }).then(function (response) {
      if (!response.ok) {
        throw missing('kez.wasm', 'the server answered ' + response.status +
                      (response.statusText ? ' ' + response.statusText : ''));
      }
      return response;
    });
  }

  // kez.wasm compiled from a buffer, to name what a streaming compile failed
  // on, or to start after all.
  function compileFromBuffer(streamingError) {
    return fetchWasm().then(function (response) {
      return response.arrayBuffer();
    }).then(function (bytes) {
      return WebAssembly.compile(bytes).catch(function (e) {
        throw damaged('kez.wasm', 'it is not WebAssembly this browser can run (' + e.message + ')');
      });
    }, function (e) {
      throw e instanceof Failure ? e : damaged('kez.wasm', streamingError.message);
    });
  }

  function compile() {
    if (typeof WebAssembly.compileStreaming !== 'function') return compileFromBuffer(null);
    return WebAssembly.compileStreaming(fetchWasm()).catch(function (e) {
      if (e instanceof Failure) throw e;
      return compileFromBuffer(e);
    });
  }

  // The build a compiled kez.wasm was stamped with, or ''.
  function buildOf(module) {
    var sections = WebAssembly.Module.customSections(module, 'kez-build');
    return sections.length ? new TextDecoder().decode(sections[0]) : '';
  }

  var compiled = null;

  // The game's compiled code, handed to kez.js when it asks, once kez.js
  // and kez.wasm are both of the page's build.
  function instantiate(imports, receive) {
    if (failure) return {};
    var ownScript = window.Module.kezBuild;
    if (ownScript !== build) {
      fail(otherBuild('kez.js', 'it is of build ' + (ownScript || 'unknown') + ', the page of ' + build));
      return {};
    }
    compiled.then(function (module) {
      status('Starting Kez\u2026');
      var own = buildOf(module);
      if (own !== build) {
        throw otherBuild('kez.wasm', 'it is of build ' + (own || 'unknown') + ', the page of ' + build);
      }
      return WebAssembly.instantiate(module, imports).catch(function (e) {
        throw otherBuild('kez.wasm', 'it does not fit this kez.js (' + e.message + ')');
      });
    }).then(function (instance) {
      receive(instance);
    }, function (e) {
      fail(e instanceof Failure ? e : damaged('kez.wasm', e.message));
    });
    return {};
  }

  // kez.js, run by its own tag as soon as it is in: when it cannot be
  // fetched or run, what went wrong is asked of the server.
  function scriptFailed() {
    fetch('kez.js', { method: 'HEAD' }).then(function (response) {
      fail(response.ok ? damaged('kez.js', 'the browser would not run it')
                       : missing('kez.js', 'the server answered ' + response.status +
                                 (response.statusText ? ' ' + response.statusText : '')));
    }, function (e) {
      fail(unreachable('kez.js', e));
    });
  }
  // A fault in kez.js itself shows up as an error of the page in that file;
  // a kez.js that could not be fetched, as an error of its tag, which only a
  // listener in the capture phase hears.
  window.addEventListener('error', function (e) {
    var target = e.target;
    if (target instanceof HTMLScriptElement && /kez\.js$/.test(target.src)) {
      scriptFailed();
    } else if (!started && /kez\.js$/.test(e.filename || '')) {
      fail(damaged('kez.js', e.message));
    }
  }, true);

  // The failure notice, once the page's elements are there.
  function whenParsed() {
    failed = document.getElementById('failed');
    failed.querySelector('button').addEventListener('click', function () {
      window.location.reload();
    });
    if (failure) tell();
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail(new Failure('This browser cannot run Kez: Kez needs WebAssembly, which every current Firefox, ' +
                     'Chrome, Edge and Safari has, unless it has been turned off.',
                     'WebAssembly is not available in this browser.'));
  } else {
    compiled = compile();
    compiled.catch(function (e) { fail(e instanceof Failure ? e : damaged('kez.wasm', String(e))); });
  }
  window.Module = {
    instantiateWasm: instantiate,
    kezStartFailed: function () { return failure !== null; },
  };
  if (document.readyState !== 'loading') {
    whenParsed();
  } else {
    document.addEventListener('readystatechange', function parsed() {
      document.removeEventListener('readystatechange', parsed);
      whenParsed();
    });
  }
})();
