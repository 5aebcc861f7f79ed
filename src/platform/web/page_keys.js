// The on-screen keys, for a player without a keyboard: every key the game
// takes, in two pads, the game's (digits, commands, answers, colours,
// Enter, Backspace, F1, F2, X) and the letters for the name. A key there is
// sent to the page as the same key typed on a keyboard (its name and its
// place), so it joins the same queue through the same handler and the game
// reads it through the same mapping.
//
// The keys are shown at first where the device's only pointer is a finger
// (a phone, a tablet) or once the screen is touched, and otherwise on
// request (the Keys button); the player's choice is kept for the next
// visit. The letters come first, for the name the game asks for first;
// their Enter goes back to the game's keys.
(function () {
  'use strict';

  var keys = document.getElementById('keys');
  var button = document.getElementById('keys-button');
  var storedChoice = 'kez-keys';

  // Each key: what it types, its place on a keyboard, its label, what it
  // does in the game, and a look.
  function letter(c) { return { key: c.toLowerCase(), code: 'Key' + c, label: c }; }
  function digit(d) { return { key: d, code: 'Digit' + d, label: d }; }
  var gamePad = '1234567890'.split('').map(digit).concat([
    { key: 'd', code: 'KeyD', label: 'D', note: 'Draw' },
    { key: 'p', code: 'KeyP', label: 'P', note: 'Pass' },
    { key: 'k', code: 'KeyK', label: 'K', note: 'Kez' },
    { key: 'q', code: 'KeyQ', label: 'Q', note: 'Quit' },
    { key: 'y', code: 'KeyY', label: 'Y', note: 'Yes/Yel' },
    { key: 'n', code: 'KeyN', label: 'N', note: 'No' },
    { key: 'b', code: 'KeyB', label: 'B', note: 'Blue', look: 'blue' },
    { key: 'g', code: 'KeyG', label: 'G', note: 'Green', look: 'green' },
    { key: 'r', code: 'KeyR', label: 'R', note: 'Red', look: 'red' },
    { key: 'Enter', code: 'Enter', label: 'Enter', look: 'wide' },
    { key: 'Backspace', code: 'Backspace', label: '\u232b', note: 'Back' },
    { key: 'F1', code: 'F1', label: 'F1', note: 'Help' },
    { key: 'F2', code: 'F2', label: 'F2', note: 'Scores' },
    { key: 'x', code: 'KeyX', label: 'X', note: 'Boss' },
    { pad: 'letters', label: 'ABC', note: 'name' },
  ]);
  var letterPad = 'QWERTYUIOPASDFGHJKLZXCVBNM'.split('').map(letter).concat([
    { key: ' ', code: 'Space', label: 'Space', look: 'wide' },
    { key: 'Backspace', code: 'Backspace', label: '\u232b' },
    { shift: true, label: '\u21e7', note: 'Shift' },
    { key: 'Enter', code: 'Enter', label: 'Enter', look: 'wide', then: 'game' },
    { pad: 'game', label: '123', note: 'game' },
  ]);

  // Each key's name for a screen reader: what it shows, then, where that
  // is short of it, what it does.
  var meanings = { KeyK: 'declare Kez', KeyY: 'yes, or yellow', KeyX: 'the boss screen' };
  function spokenName(key, pad) {
    var shown = key.note ? key.label + ' ' + key.note : key.label;
    var meaning = key.code === 'Backspace' ? 'backspace'
      : key.pad === 'letters' ? 'the letters, for the name'
        : key.pad === 'game' ? "the game's keys"
          : pad === 'game' ? meanings[key.code] : '';
    return meaning ? shown + ', ' + meaning : shown;
  }

  var shifted = false;
  var pads = {};

  // The key as typed: a keydown, as the keyboard sends, to the page.
  function type(key) {
    var upper = shifted && key.code.indexOf('Key') === 0;
    window.dispatchEvent(new KeyboardEvent('keydown', {
      key: upper ? key.key.toUpperCase() : key.key, code: key.code, shiftKey: upper,
      bubbles: true, cancelable: true,
    }));
    if (shifted) setShift(false);
  }

  function setShift(on) {
    shifted = on;
    keys.querySelectorAll('button.shift').forEach(function (b) { b.classList.toggle('on', on); });
  }

  function showPad(name) {
    Object.keys(pads).forEach(function (n) {
      pads[n].forEach(function (b) { b.hidden = n !== name; });
    });
    window.dispatchEvent(new Event('kez-layout'));
  }

  function makePad(name, list) {
    pads[name] = list.map(function (key) {
      var b = document.createElement('button');
      b.type = 'button';
      b.textContent = key.label;
      if (key.note) {
        b.append(' ');  // the label and the note are two words, for a reader too
        var note = document.createElement('small');
        note.textContent = key.note;
        b.appendChild(note);
      }
      if (key.look) b.classList.add(key.look);
      if (key.shift) b.classList.add('shift');
      if (key.key) b.dataset.key = key.key;
      b.setAttribute('aria-label', spokenName(key, name));
      // The button never takes the focus, so keys typed on a keyboard
      // still reach the page.
      b.addEventListener('pointerdown', function (e) { e.preventDefault(); });
      b.addEventListener('click', function () {
        if (key.shift) setShift(!shifted);
        else if (key.pad) showPad(key.pad);
        else type(key);
        if (key.then) showPad(key.then);
      });
      keys.appendChild(b);
      return b;
    });
  }
  makePad('game', gamePad);
  makePad('letters', letterPad);

  function setShown(shown) {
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

  var noKeyboard = window.matchMedia('(any-pointer: coarse)').matches &&
                   !window.matchMedia('(any-pointer: fine)').matches;
  var kept = storedShown();
  showPad('letters');
  setShown(kept === null ? noKeyboard : kept);

  // A first touch on a device that seemed to have a keyboard brings the
  // keys, unless the player chose otherwise.
  window.addEventListener('pointerdown', function touched(e) {
    if (e.pointerType !== 'touch') return;
    window.removeEventListener('pointerdown', touched, true);
    if (storedShown() === null && keys.hidden) setShown(true);
  }, true);
})();
