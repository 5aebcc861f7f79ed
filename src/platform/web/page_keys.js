// The on-screen keys, for a player without a keyboard: every key the game
// takes, in two pads, the game's (digits, commands, answers, colours,
// Enter, Backspace, F1, F2, X) and the letters for the name. A key there is
// sent to the page as the same key typed on a keyboard (its name and its
// place), so it joins the same queue through the same handler and the game
// reads it through the same mapping. A key types when the finger or the
// button is lifted over it, as a tap on the screen clicks, without waiting
// for the browser's click; a click with no press before it (the keyboard's
// Enter or Space on a key, an assistive technology) types it too.
//
// The keys are shown at first where the device's only pointer is a finger
// (a phone, a tablet) or once the screen is touched, and otherwise on
// request (the Keys button); the player's choice is kept for the next
// visit. The letters come first, for the name the game asks for first;
// their Enter goes back to the game's keys. The letters are labelled as
// they type, in small letters until Shift; they stand in a keyboard's rows
// where the pad is wide enough (page_fit.js says), else in the order of
// the alphabet.
(function () {
  'use strict';

  var keys = document.getElementById('keys');
  var button = document.getElementById('keys-button');
  var storedChoice = 'kez-keys';

  // Each key: what it types, its place on a keyboard, its label and a note
  // under it, a look, how many columns it spans and, for a letter, its row
  // on a keyboard. Its name for assistive technology is made from the same
  // label and note (nameOf), so the two never part, and says what the key
  // does where the label and note fall short of it (its meaning).
  function letter(c, row) { return { key: c, code: 'Key' + c.toUpperCase(), label: c, letter: true, row: row }; }
  function digit(d) { return { key: d, code: 'Digit' + d, label: d }; }
  var backspace = { key: 'Backspace', code: 'Backspace', label: '\u232b', note: 'Backspace' };
  var gamePad = '1234567890'.split('').map(digit).concat([
    { key: 'd', code: 'KeyD', label: 'D', note: 'Draw' },
    { key: 'p', code: 'KeyP', label: 'P', note: 'Pass' },
    { key: 'k', code: 'KeyK', label: 'K', note: 'Kez', meaning: 'declare Kez' },
    { key: 'q', code: 'KeyQ', label: 'Q', note: 'Quit' },
    { key: 'y', code: 'KeyY', label: 'Y', note: 'Yes/Yel', meaning: 'yes, or yellow' },
    { key: 'n', code: 'KeyN', label: 'N', note: 'No' },
    { key: 'b', code: 'KeyB', label: 'B', note: 'Blue', look: 'blue' },
    { key: 'g', code: 'KeyG', label: 'G', note: 'Green', look: 'green' },
    { key: 'r', code: 'KeyR', label: 'R', note: 'Red', look: 'red' },
    { key: 'Enter', code: 'Enter', label: 'Enter', span: 2 },
    backspace,
    { key: 'F1', code: 'F1', label: 'F1', note: 'Help' },
    { key: 'F2', code: 'F2', label: 'F2', note: 'Scores' },
    { key: 'x', code: 'KeyX', label: 'X', note: 'Boss', meaning: 'the boss screen' },
    { pad: 'letters', label: 'abc', note: 'name', meaning: 'the letters, for the name' },
  ]);
  // In a keyboard's rows: 10, 9 set in by half a key, Shift, 7 and
  // Backspace, then the keys of the bottom row; in 20 half-key columns.
  var letterPad = [].concat(
    'qwertyuiop'.split('').map(function (c) { return letter(c, 1); }),
    'asdfghjkl'.split('').map(function (c) { return letter(c, 2); }),
    [{ shift: true, label: '\u21e7', note: 'Shift', rowSpan: 3 }],
    'zxcvbnm'.split('').map(function (c) { return letter(c, 3); }),
    [Object.assign({ rowSpan: 3 }, backspace),
     { pad: 'game', label: '123', note: 'game', meaning: "the game's keys", rowSpan: 4 },
     { key: ' ', code: 'Space', label: 'Space', span: 2, rowSpan: 12 },
     { key: 'Enter', code: 'Enter', label: 'Enter', span: 2, rowSpan: 4, then: 'game' }]);

  var shifted = false;
  var pads = {};

  function labelOf(key) { return key.letter && shifted ? key.label.toUpperCase() : key.label; }
  // What the key shows first, so a name heard matches the key seen.
  function nameOf(key) {
    var shown = key.note ? labelOf(key) + ' ' + key.note : labelOf(key);
    return key.meaning ? shown + ', ' + key.meaning : shown;
  }

  // The key as typed: a keydown, as the keyboard sends, to the page.
  function type(key) {
    var upper = shifted && key.letter;
    window.dispatchEvent(new KeyboardEvent('keydown', {
      key: upper ? key.key.toUpperCase() : key.key, code: key.code, shiftKey: upper,
      bubbles: true, cancelable: true,
    }));
    if (shifted) setShift(false);
  }

  function showLabel(b) {
    // The label and the note are two words, for a reader too.
    b.firstChild.textContent = b.kezKey.note ? labelOf(b.kezKey) + ' ' : labelOf(b.kezKey);
    b.setAttribute('aria-label', nameOf(b.kezKey));
  }

  function setShift(on) {
    shifted = on;
    pads.letters.querySelectorAll('button').forEach(function (b) {
      if (b.kezKey.shift) b.classList.toggle('on', on);
      if (b.kezKey.letter) showLabel(b);
    });
  }

  var padShown = 'letters';
  function showPad(name) {
    padShown = name;
    Object.keys(pads).forEach(function (n) { pads[n].hidden = n !== name; });
    window.dispatchEvent(new Event('kez-layout'));
  }

  function act(key) {
    if (key.shift) setShift(!shifted);
    else if (key.pad) showPad(key.pad);
    else type(key);
    if (key.then) showPad(key.then);
  }

  function makeKey(pad, key) {
    var b = document.createElement('button');
    b.type = 'button';
    b.kezKey = key;
    b.appendChild(document.createTextNode(''));
    if (key.note) {
      var note = document.createElement('small');
      note.textContent = key.note;
      b.appendChild(note);
    }
    if (key.look) b.classList.add(key.look);
    if (key.shift) b.classList.add('shift');
    if (key.key) b.dataset.key = key.key;
    showLabel(b);
    // The button never takes the focus from a press, so keys typed on a
    // keyboard still reach the page. It types when let go over it.
    var pressed = -1;
    var typedAt = -Infinity;
    b.addEventListener('pointerdown', function (e) {
      e.preventDefault();
      if (e.button === 0) pressed = e.pointerId;
    });
    b.addEventListener('pointerup', function (e) {
      if (e.pointerId !== pressed) return;
      pressed = -1;
      var r = b.getBoundingClientRect();
      if (e.clientX < r.left || e.clientX > r.right || e.clientY < r.top || e.clientY > r.bottom) return;
      typedAt = e.timeStamp;
      act(key);
    });
    b.addEventListener('pointercancel', function () { pressed = -1; });
    b.addEventListener('click', function (e) {
      if (e.detail > 0 && e.timeStamp - typedAt < 1000) return;  // typed already at the lift
      act(key);
    });
    pad.appendChild(b);
  }

  function makePad(name, list) {
    var pad = document.createElement('div');
    pad.className = 'pad ' + name;
    list.forEach(function (key) { makeKey(pad, key); });
    keys.appendChild(pad);
    pads[name] = pad;
  }

  // The pads are made when the keys are first shown: a page played from a
  // keyboard alone never lays them out, nor spends its start making them.
  function makePads() {
    if (pads.game) return;
    makePad('game', gamePad);
    makePad('letters', letterPad);
    arrange(false);
    Object.keys(pads).forEach(function (n) { pads[n].hidden = n !== padShown; });
  }

  // The letters in a keyboard's rows (`rows` true) or in the order of the
  // alphabet; the pad's grid is set to match.
  function arrange(rows) {
    keys.classList.toggle('rows', rows);
    var alphabet = 0;
    var position = 0;
    var lastRow = 0;
    pads.letters.querySelectorAll('button').forEach(function (b) {
      var key = b.kezKey;
      var start = rows && key.row === 2 && lastRow !== 2 ? '2 / ' : '';
      if (key.row) lastRow = key.row;
      b.style.gridColumn = start + 'span ' + (rows ? key.rowSpan || 2 : key.span || 1);
      b.style.order = rows ? position++ : key.letter ? key.label.charCodeAt(0) - 97 : 26 + alphabet++;
    });
    pads.game.querySelectorAll('button').forEach(function (b) {
      b.style.gridColumn = 'span ' + (b.kezKey.span || 1);
    });
  }

  // The rows a pad takes in a grid of `columns`, its keys placed in their
  // order (the letters in the order of the alphabet), a wide key going to
  // the next row where the rest of a row is too short for it.
  function rowsOf(name, columns) {
    var list = name === 'game' ? gamePad : letterPad.filter(function (k) { return k.letter; })
      .concat(letterPad.filter(function (k) { return !k.letter; }));
    var rows = 0;
    var used = columns;
    list.forEach(function (key) {
      var span = Math.min(columns, key.span || 1);
      if (used + span > columns) {
        ++rows;
        used = 0;
      }
      used += span;
    });
    return rows;
  }

  function setShown(shown) {
    if (shown) makePads();
    keys.hidden = !shown;
    button.setAttribute('aria-pressed', shown ? 'true' : 'false');
    window.dispatchEvent(new Event('kez-layout'));
  }

  function storedShown() {
    try {
      var kept = window.localStorage.getItem(storedChoice);
      return kept === null ? null : kept === 'shown';
    } catch (e) {
      return null;
    }
  }

  button.addEventListener('click', function () {
    setShown(keys.hidden);
    try {
      window.localStorage.setItem(storedChoice, keys.hidden ? 'hidden' : 'shown');
    } catch (e) { /* private browsing: the choice lasts this visit */ }
  });

  window.kezKeys = { arrange: arrange, rowsOf: rowsOf, letterRows: 4, pads: pads };

  var noKeyboard = window.matchMedia('(any-pointer: coarse)').matches &&
                   !window.matchMedia('(any-pointer: fine)').matches;
  var kept = storedShown();
  setShown(kept === null ? noKeyboard : kept);

  // A first touch on a device that seemed to have a keyboard brings the
  // keys, unless the player chose otherwise.
  window.addEventListener('pointerdown', function touched(e) {
    if (e.pointerType !== 'touch') return;
    window.removeEventListener('pointerdown', touched, true);
    if (storedShown() === null && keys.hidden) setShown(true);
  }, true);
})();
