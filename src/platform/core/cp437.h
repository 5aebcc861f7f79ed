// Code page 437, the PC screen's character set, as Unicode.
#pragma once

#include <string>

namespace kez {

// The Unicode code point that shows the CP437 character code; 0 (an empty
// cell) shows as a blank.
char32_t cp437ToUnicode(int code);

// The same as UTF-8 text.
std::string cp437ToUtf8(int code);

// The CP437 character code a typed Unicode character gives: printable ASCII
// as itself (32 to 126), a character of the upper half (128 to 255) where
// the PC could show it; -1 for any other, which is no key.
int typedCp437(char32_t u);

// Appends the UTF-8 of the CP437 character code to text.
void appendCp437AsUtf8(std::string& text, int code);

}  // namespace kez
