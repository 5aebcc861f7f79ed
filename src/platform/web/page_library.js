// The routines of page_bridge.h: the game's side of the page. Each one hands
// over to the page's own script (page.js), which keeps the canvas, the queue
// of input events, the sound and the clock. Each names the runtime routines
// it calls in its __deps, for Emscripten links in only those asked for.
// The string routines joined Emscripten's library in its later releases;
// before, they came with the runtime and are not to be named.
var kezStringDeps = LibraryManager.library.hasOwnProperty('$stringToUTF8') ? ['$stringToUTF8'] : [];
var kezReadDeps = LibraryManager.library.hasOwnProperty('$UTF8ToString') ? ['$UTF8ToString'] : [];

mergeInto(LibraryManager.library, {
  kez_page_show: function (rgba, width, height, rects, rectCount, cells, frame) {
    Module['kezPage'].show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
                           HEAP32.subarray(rects >> 2, (rects >> 2) + rectCount * 4),
                           HEAPU8.slice(cells, cells + 4000), HEAPU8.slice(frame, frame + 4000));
  },

  // The game's stack is unwound while the browser runs, and wound again when
  // the wait ends.
  kez_page_wait__deps: ['$Asyncify', '$callUserCallback'],
  kez_page_wait: function (milliseconds) {
    Asyncify.handleSleep(function (wakeUp) {
      Module['kezPage'].waitForInput(milliseconds, function () { callUserCallback(wakeUp); });
    });
  },

  kez_page_next_event__deps: kezStringDeps,
  kez_page_next_event: function (numbers, key, keySize, code, codeSize) {
    var event = Module['kezPage'].nextEvent();
    if (!event) return 0;
    if (event.kind === 1) {
      stringToUTF8(event.key, key, keySize);
      stringToUTF8(event.code, code, codeSize);
      HEAP32[numbers >> 2] = event.shift ? 1 : 0;
      HEAP32[(numbers >> 2) + 1] = event.alt ? 1 : 0;
      HEAP32[(numbers >> 2) + 2] = event.altGraph ? 1 : 0;
    } else {
      HEAP32[numbers >> 2] = event.x;
      HEAP32[(numbers >> 2) + 1] = event.y;
      HEAP32[(numbers >> 2) + 2] = event.buttons;
      HEAP32[(numbers >> 2) + 3] = event.motion;
    }
    return event.kind;
  },

  kez_page_beep: function () { Module['kezPage'].beep(); },

  kez_page_seconds_since_midnight: function () { return Module['kezPage'].secondsSinceMidnight(); },

  kez_page_pointer_name__deps: kezStringDeps,
  kez_page_pointer_name: function (text, size) {
    stringToUTF8(Module['kezPage'].pointerName(), text, size);
  },

  kez_page_read__deps: kezReadDeps,
  kez_page_read: function (news, view) {
    Module['kezPage'].read(UTF8ToString(news), UTF8ToString(view));
  },

  kez_page_ended: function () { Module['kezPage'].ended(); },
});
