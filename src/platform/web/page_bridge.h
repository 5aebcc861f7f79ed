// What the page does for the web platform: the routines of the page's
// script library (page_library.js) that the platform calls.
#pragma once

#include <cstdint>

extern "C" {

// Copies `rectCount` rectangles of an image of `width` x `height` RGBA
// pixels onto the page's canvas, the rectangles as x, y, width and height
// one after the other, the rest of the canvas left as it is; and keeps for
// the page a copy of the 4000 bytes of the cells shown and of the frame
// drawn (the cells with the pointer and the blink as the canvas shows them).
void kez_page_show(const std::uint8_t* rgba, int width, int height, const int* rects, int rectCount,
                   const std::uint8_t* cells, const std::uint8_t* frame);

// Waits up to `milliseconds` (-1: for as long as it takes) with the browser
// running: a key or pointer event arriving ends the wait early. The game's
// stack is kept meanwhile.
void kez_page_wait(int milliseconds);

// The oldest input event not yet taken: 0 when there is none; 1 for a key,
// its name and code written into the two buffers and Shift, Alt and AltGr
// into numbers[0] to numbers[2]; 2 for the pointer, its image pixel, the
// buttons held and whether it moved (0: pressed or let go in place) into
// numbers[0] to numbers[3].
int kez_page_next_event(int* numbers, char* key, int keySize, char* code, int codeSize);

void kez_page_beep();

// The time of day in seconds since midnight, as the page's clock tells it
// (or as fixed by the page's address).
int kez_page_seconds_since_midnight();

// The browser's name for the pointer source, written into `text`.
void kez_page_pointer_name(char* text, int size);

// What the screen says anew (each line one message, "" for none) and the
// whole screen as text, for the page's screen reader.
void kez_page_read(const char* news, const char* view);

// The program has ended: the page says so and offers to start again.
void kez_page_ended();
}
