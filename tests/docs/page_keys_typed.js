// Loaded after the page's on-screen keys, alone, by check_page_keys.cmake:
// presses every button of the page (and any a press brings) and writes the
// keys they typed into the page, whatever their layout or labels.
window.addEventListener('load', function () {
  'use strict';
  var typed = [];
  window.addEventListener('keydown', function (e) {
    if (typed.indexOf(e.key) < 0) typed.push(e.key);
    e.stopImmediatePropagation();
  }, true);

  function press(b) {
    var at = { bubbles: true, cancelable: true, pointerType: 'touch', isPrimary: true };
    b.dispatchEvent(new PointerEvent('pointerdown', at));
    b.dispatchEvent(new PointerEvent('pointerup', at));
    b.click();
  }
  var pressed = [];
  for (var round = 0; round < 5; ++round) {
    var buttons = Array.prototype.filter.call(document.querySelectorAll('button'), function (b) {
      return pressed.indexOf(b) < 0;
    });
    if (buttons.length === 0) break;
    buttons.forEach(function (b) { pressed.push(b); press(b); });
  }

  var out = document.createElement('pre');
  out.id = 'kez-typed';
  out.textContent = JSON.stringify(typed);
  document.body.appendChild(out);
});
