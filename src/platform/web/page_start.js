// Starts the game: a line says what is loading, and goes once the game shows
// its first screen. kez.js and kez.wasm are fetched from the start (the
// page's preloads), kez.wasm compiled as it streams in; both are checked to
// be of the page's own build (stamped by the build) before they run. When
// the game cannot start, the page says what failed in a player's words, the
// technical detail behind a Details toggle: a browser without WebAssembly,
// the site out of reach, a file missing or damaged, or files of another
// build. A failed streaming compile is tried once more from a buffer, to
// name what failed (or to start after all, where the server only named the
// file's type wrongly).
(function () {
  'use strict';

  var build = (document.querySelector('meta[name="kez-build-id"]') || {}).content || '';
  var line = null;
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

  // What failed told, once the page is there to tell it.
  function tell() {
    document.body.classList.remove('loading');
    failed.querySelector('.why').textContent = failure.why;
    failed.querySelector('.detail').textContent = failure.detail;
    failed.hidden = false;
    failed.querySelector('button').focus();
    window.dispatchEvent(new Event('kez-layout'));
  }
  window.addEventListener('kez-shown', function () {
    started = true;
    document.body.classList.remove('loading');
    window.dispatchEvent(new Event('kez-layout'));
  });

  function status(text) { if (line) line.textContent = text; }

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

  // A fault in kez.js itself shows up as an error of the page in that file.
  window.addEventListener('error', function (e) {
    if (!started && /kez\.js$/.test(e.filename || '')) fail(damaged('kez.js', e.message));
  });

  // Run from the page's head, before its style: kez.wasm is compiled from
  // the start, and kez.js loaded as soon as the page's elements are there
  // (the rest of the page's scripts run after them, deferred).
  function whenParsed() {
    line = document.getElementById('loading');
    failed = document.getElementById('failed');
    failed.querySelector('button').addEventListener('click', function () {
      window.location.reload();
    });
    if (failure) {
      tell();
      return;
    }
    window.Module = { instantiateWasm: instantiate };
    var script = document.createElement('script');
    script.src = 'kez.js';
    script.onerror = function () {
      fetch('kez.js', { method: 'HEAD' }).then(function (response) {
        fail(response.ok ? damaged('kez.js', 'the browser would not run it')
                         : missing('kez.js', 'the server answered ' + response.status +
                                   (response.statusText ? ' ' + response.statusText : '')));
      }, function (e) {
        fail(unreachable('kez.js', e));
      });
    };
    document.body.appendChild(script);
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail(new Failure('This browser cannot run Kez: Kez needs WebAssembly, which every current Firefox, ' +
                     'Chrome, Edge and Safari has, unless it has been turned off.',
                     'WebAssembly is not available in this browser.'));
  } else {
    compiled = compile();
    compiled.catch(function (e) { fail(e instanceof Failure ? e : damaged('kez.wasm', String(e))); });
  }
  if (document.readyState !== 'loading') {
    whenParsed();
  } else {
    document.addEventListener('readystatechange', function parsed() {
      document.removeEventListener('readystatechange', parsed);
      whenParsed();
    });
  }
})();
