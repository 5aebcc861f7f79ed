// Starts the game: a line says what is loading, and how much of it has come;
// kez.wasm is fetched and compiled here, so that when the game cannot start
// the page names what failed: a browser without WebAssembly, kez.js or
// kez.wasm missing, or one of them damaged. The line goes once the game
// shows its first screen.
(function () {
  'use strict';

  var line = document.getElementById('loading');
  var failed = document.getElementById('failed');
  var started = false;

  function fail(why) {
    if (started) return;
    document.body.classList.remove('loading');
    failed.querySelector('.why').textContent = why;
    failed.hidden = false;
    failed.querySelector('button').focus();
    window.dispatchEvent(new Event('kez-layout'));
  }
  failed.querySelector('button').addEventListener('click', function () {
    window.location.reload();
  });

  window.addEventListener('kez-shown', function () {
    started = true;
    document.body.classList.remove('loading');
    window.dispatchEvent(new Event('kez-layout'));
  });

  function status(text) { line.textContent = text; }

  // kez.wasm, read as it comes so that the line can count it.
  function fetchGame() {
    return fetch('kez.wasm', { credentials: 'same-origin' }).catch(function () {
      throw new Error('kez.wasm could not be fetched: the page\'s server cannot be reached.');
    }).then(function (response) {
      if (!response.ok) {
        throw new Error('kez.wasm is missing from the page\'s folder (the server answered ' +
                        response.status + (response.statusText ? ' ' + response.statusText : '') + ').');
      }
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader();
      var parts = [];
      var length = 0;
      function read() {
        return reader.read().then(function (piece) {
          if (piece.done) {
            var bytes = new Uint8Array(length);
            var at = 0;
            parts.forEach(function (part) { bytes.set(part, at); at += part.length; });
            return bytes;
          }
          parts.push(piece.value);
          length += piece.value.length;
          status('Loading Kez, a card game for one player\u2026 ' + Math.round(length / 1024) + ' KiB');
          return read();
        });
      }
      return read();
    });
  }

  // The game's compiled code, handed to kez.js when it asks.
  function instantiate(imports, receive) {
    fetchGame().then(function (bytes) {
      status('Starting Kez\u2026');
      return WebAssembly.instantiate(bytes, imports).catch(function (e) {
        if (e instanceof WebAssembly.LinkError) {
          throw new Error('kez.wasm does not belong with this kez.js (' + e.message + '): ' +
                          'the two come from different builds.');
        }
        throw new Error('kez.wasm is damaged: it is not WebAssembly this browser can run (' +
                        e.message + ').');
      });
    }).then(function (result) {
      receive(result.instance, result.module);
    }, function (e) {
      fail(e.message);
    });
    return {};
  }

  // A fault in kez.js itself shows up as an error of the page in that file.
  window.addEventListener('error', function (e) {
    if (!started && /kez\.js$/.test(e.filename || '')) {
      fail('kez.js is damaged: ' + e.message + '.');
    }
  });

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser does not run WebAssembly, which Kez is built in. A current Firefox, ' +
         'Chrome, Edge or Safari does (where WebAssembly has not been turned off).');
    return;
  }
  window.Module = { instantiateWasm: instantiate };
  var script = document.createElement('script');
  script.src = 'kez.js';
  script.onerror = function () {
    fail('kez.js could not be loaded: it is missing from the page\'s folder, or the server ' +
         'cannot be reached.');
  };
  document.body.appendChild(script);
})();
