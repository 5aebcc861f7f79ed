#include "platform/terminal/input_decoder.h"

#include <array>
#include <cstddef>

#include "platform/core/cp437.h"
#include "platform/core/pc_keys.h"

namespace kez {

namespace {

constexpr char escape = '\x1b';

// Terminal modifier parameter (1 + bits: 1 Shift, 2 Alt, 4 Ctrl) to the
// scan code the PC keyboard gives for that combination.
int withModifier(const ScanCodes& codes, int parameter) {
  int bits = parameter > 1 ? parameter - 1 : 0;
  return scanCodeWith(codes, {(bits & 1) != 0, (bits & 4) != 0, (bits & 2) != 0});
}

// What one parse step found: how many bytes it used (0: the bytes so far
// may still grow into a sequence) and the event, if any.
struct Step {
  std::size_t used = 0;
  bool hasEvent = false;
  bool overlong = false;  // a sequence past longestSequence: drop the rest of it
  InputEvent event;
};

Step keyStep(std::size_t used, std::string key) {
  Step s;
  s.used = used;
  s.hasEvent = true;
  s.event.key = std::move(key);
  return s;
}

Step silentStep(std::size_t used) {
  Step s;
  s.used = used;
  return s;
}

Step overlongStep(std::size_t used) {
  Step s;
  s.used = used;
  s.overlong = true;
  return s;
}

Step mouseStep(std::size_t used, const MouseReport& report) {
  Step s;
  s.used = used;
  s.hasEvent = true;
  s.event.isMouse = true;
  s.event.mouse = report;
  return s;
}

// An ordinary byte below 128 as the PC keyboard would give it.
Step plainByte(unsigned char c) {
  if (c == 127) return keyStep(1, "\b");
  if (c == '\n') return keyStep(1, "\r");
  if (c == 0) return silentStep(1);
  return keyStep(1, std::string(1, static_cast<char>(c)));
}

// A UTF-8 character typed: the CP437 character it shows, if there is one.
Step utf8Character(std::string_view s) {
  auto lead = static_cast<unsigned char>(s[0]);
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (length == 1 || lead >= 0xF8) return silentStep(1);
  char32_t u = lead & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= s.size()) return silentStep(0);
    auto c = static_cast<unsigned char>(s[i]);
    if ((c & 0xC0) != 0x80) return silentStep(i);
    u = (u << 6) | (c & 0x3F);
  }
  int code = typedCp437(u);
  if (code < 128) return silentStep(length);  // ASCII never comes as several bytes
  return keyStep(length, std::string(1, static_cast<char>(code)));
}

// Up to three numeric parameters separated by ';' (missing ones are 0).
struct Parameters {
  std::array<int, 3> values{};
  int count = 0;
};

Parameters parseParameters(std::string_view text) {
  Parameters p;
  int value = 0;
  bool any = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      if (value > 100000) value = 100000;
      any = true;
    } else if (c == ';') {
      if (p.count < 3) p.values[static_cast<std::size_t>(p.count)] = value;
      ++p.count;
      value = 0;
      any = false;
    }
  }
  if (any || p.count > 0) {
    if (p.count < 3) p.values[static_cast<std::size_t>(p.count)] = value;
    ++p.count;
  }
  return p;
}

// The key of a cursor or function final letter (CSI A, SS3 P, ...).
const ScanCodes* letterKey(char final) {
  switch (final) {
    case 'A':
      return &upKey;
    case 'B':
      return &downKey;
    case 'C':
      return &rightKey;
    case 'D':
      return &leftKey;
    case 'E':
      return &centerKey;
    case 'F':
      return &endKey;
    case 'H':
      return &homeKey;
    case 'P':
      return &f1Key;
    default:
      break;
  }
  static constexpr std::array<ScanCodes, 3> f2to4 = {functionKey(2), functionKey(3),
                                                     functionKey(4)};
  if (final >= 'Q' && final <= 'S') return &f2to4[static_cast<std::size_t>(final - 'Q')];
  return nullptr;
}

// The key of a "CSI number ~" sequence (VT220, xterm and rxvt numbering).
bool tildeKey(int number, ScanCodes& codes) {
  switch (number) {
    case 1:
    case 7:
      codes = homeKey;
      return true;
    case 2:
      codes = insertKey;
      return true;
    case 3:
      codes = deleteKey;
      return true;
    case 4:
    case 8:
      codes = endKey;
      return true;
    case 5:
      codes = pageUpKey;
      return true;
    case 6:
      codes = pageDownKey;
      return true;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      codes = functionKey(number - 10);
      return true;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      codes = functionKey(number - 11);
      return true;
    case 23:
    case 24:
      codes = functionKey(number - 12);
      return true;
    default:
      return false;
  }
}

// An SGR mouse report: CSI < button ; column ; row M (press, motion) or m
// (release). Wheel and extra buttons are dropped: the game has no use for them.
Step sgrMouse(std::size_t used, std::string_view parameters, char final) {
  Parameters p = parseParameters(parameters);
  if (p.count != 3) return silentStep(used);
  int code = p.values[0];
  if ((code & (64 | 128)) != 0) return silentStep(used);
  MouseReport r;
  r.button = code & 3;
  r.motion = (code & 32) != 0;
  r.release = final == 'm';
  r.column = p.values[1];
  r.row = p.values[2];
  return mouseStep(used, r);
}

// An X10 mouse report: CSI M and three bytes, each a value plus 32.
Step x10Mouse(std::string_view s) {
  if (s.size() < 6) return silentStep(0);
  int code = static_cast<unsigned char>(s[3]) - 32;
  if (code < 0 || (code & (64 | 128)) != 0) return silentStep(6);
  MouseReport r;
  r.button = code & 3;
  r.motion = (code & 32) != 0;
  r.release = r.button == 3 && !r.motion;
  r.column = static_cast<unsigned char>(s[4]) - 32;
  r.row = static_cast<unsigned char>(s[5]) - 32;
  if (r.column < 1 || r.row < 1) return silentStep(6);
  return mouseStep(6, r);
}

// The parameter and intermediate bytes of a control sequence.
bool isParameterByte(char c) { return c >= 0x20 && c <= 0x3F; }

// A control sequence after ESC [: parameter bytes, intermediates, a final.
Step controlSequence(std::string_view s) {
  if (s.size() < 3) return silentStep(0);
  if (s[2] == 'M') return x10Mouse(s);
  if (s[2] == '[') {  // the Linux console's F1 to F5: ESC [ [ A to E
    if (s.size() < 4) return silentStep(0);
    if (s[3] >= 'A' && s[3] <= 'E')
      return keyStep(4, extendedKey(functionKey(s[3] - 'A' + 1).plain));
    return silentStep(4);
  }
  std::size_t i = 2;
  while (i < s.size() && i < longestSequence && isParameterByte(s[i])) ++i;
  if (i == longestSequence) return overlongStep(i);
  if (i >= s.size()) return silentStep(0);
  char final = s[i];
  std::size_t used = i + 1;
  if (final < 0x40 || final > 0x7E) {
    // Broken off by a byte that belongs to no sequence: drop what came before.
    return silentStep(i);
  }
  std::string_view parameters = s.substr(2, i - 2);
  if (!parameters.empty() && parameters[0] == '<') {
    if (final == 'M' || final == 'm') return sgrMouse(used, parameters.substr(1), final);
    return silentStep(used);
  }
  Parameters p = parseParameters(parameters);
  int modifier = p.count >= 2 ? p.values[1] : 0;
  if (final == 'Z') return keyStep(used, extendedKey(15));
  if (const ScanCodes* codes = letterKey(final)) {
    return keyStep(used, extendedKey(withModifier(*codes, modifier)));
  }
  // ~ is xterm's and VT220's final; rxvt ends Shift with $, Ctrl with ^, both with @.
  if (final == '~' || final == '$' || final == '^' || final == '@') {
    ScanCodes codes{};
    if (p.count < 1 || !tildeKey(p.values[0], codes)) return silentStep(used);
    if (final == '$') modifier = 2;
    if (final == '^' || final == '@') modifier = 5;
    return keyStep(used, extendedKey(withModifier(codes, modifier)));
  }
  return silentStep(used);
}

// A single shift 3 sequence after ESC O: cursor keys, F1 to F4 and the
// keypad in application mode, optionally with a modifier digit.
Step singleShift(std::string_view s) {
  std::size_t i = 2;
  while (i < s.size() && i < longestSequence && s[i] >= '0' && s[i] <= '9') ++i;
  if (i == longestSequence) return overlongStep(i);
  if (i >= s.size()) return silentStep(0);
  char final = s[i];
  std::size_t used = i + 1;
  int modifier = i > 2 ? s[i - 1] - '0' : 0;
  if (const ScanCodes* codes = letterKey(final)) {
    return keyStep(used, extendedKey(withModifier(*codes, modifier)));
  }
  if (final == 'M') return keyStep(used, "\r");
  static constexpr std::string_view keypad = "*+,-./0123456789";
  if (final >= 'j' && final <= 'y') {
    Step key = plainByte(static_cast<unsigned char>(keypad[static_cast<std::size_t>(final - 'j')]));
    key.used = used;
    return key;
  }
  return silentStep(final >= 0x40 && final <= 0x7E ? used : i);
}

// ESC and what follows it. `giveUp` is set once the escape delay has passed:
// a lone ESC then is the Escape key. A sequence that has begun (ESC [, ESC
// O) is never given up: a slow link may bring its rest later.
Step escapeSequence(std::string_view s, bool giveUp) {
  if (s.size() == 1) return giveUp ? keyStep(1, "\x1b") : silentStep(0);
  auto next = static_cast<unsigned char>(s[1]);
  if (next == '[') return controlSequence(s);
  if (next == 'O') return singleShift(s);
  int alt = altScanCode(next);
  if (alt != 0) return keyStep(2, extendedKey(alt));
  return keyStep(1, "\x1b");  // Escape, then the next byte on its own
}

Step parseOne(std::string_view s, bool giveUp) {
  auto c = static_cast<unsigned char>(s[0]);
  if (c == escape) return escapeSequence(s, giveUp);
  if (c < 0x80) return plainByte(c);
  Step step = utf8Character(s);
  if (step.used == 0 && giveUp) return silentStep(1);
  return step;
}

// Drops the rest of an overlong sequence: its parameter bytes and then its
// final byte. Returns the bytes dropped.
std::size_t dropOverlong(InputDecoder& d, std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && isParameterByte(s[i])) ++i;
  if (i == s.size()) return i;
  d.droppingSequence = false;
  return s[i] >= 0x40 && s[i] <= 0x7E ? i + 1 : i;
}

// The bytes of a sequence that went on from a lone Escape and completed no
// key or report, as typed.
void asTyped(std::string_view bytes, std::vector<InputEvent>& out) {
  for (char c : bytes) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) continue;
    Step step = plainByte(u);
    if (step.hasEvent) out.push_back(std::move(step.event));
  }
}

// Parses the pending bytes until they run out or stop in the middle of a
// sequence that may still grow.
void parsePending(InputDecoder& d, bool giveUp, std::vector<InputEvent>& out) {
  std::size_t at = 0;
  while (at < d.pending.size()) {
    std::string_view rest = std::string_view(d.pending).substr(at);
    if (d.droppingSequence) {
      at += dropOverlong(d, rest);
      continue;
    }
    Step step = parseOne(rest, giveUp);
    if (step.used == 0) break;
    if (step.hasEvent) out.push_back(std::move(step.event));
    if (d.resumed && at == 0) {
      d.resumed = false;
      if (!step.hasEvent && !step.overlong) asTyped(rest.substr(1, step.used - 1), out);
    }
    if (step.overlong) d.droppingSequence = true;
    bool loneEscape = giveUp && rest.size() == 1 && rest[0] == escape;
    d.sinceLoneEscape = loneEscape ? 0 : -1;
    at += step.used;
  }
  d.pending.erase(0, at);
}

}  // namespace

std::vector<InputEvent> decodeInput(InputDecoder& decoder, std::string_view bytes,
                                    long elapsedMilliseconds) {
  std::vector<InputEvent> events;
  if (decoder.sinceLoneEscape >= 0) decoder.sinceLoneEscape += elapsedMilliseconds;
  if (!decoder.pending.empty() || decoder.droppingSequence) {
    decoder.waitedMilliseconds += elapsedMilliseconds;
    if (decoder.waitedMilliseconds >= decoder.escapeDelayMilliseconds) {
      decoder.droppingSequence = false;
      parsePending(decoder, true, events);
      // A lone Escape given out here went out when the delay ended.
      if (decoder.sinceLoneEscape == 0) {
        decoder.sinceLoneEscape = decoder.waitedMilliseconds - decoder.escapeDelayMilliseconds;
      }
    }
  }
  if (!bytes.empty()) {
    if (decoder.sinceLoneEscape >= 0 && decoder.sinceLoneEscape <= lateSequenceMilliseconds &&
        decoder.pending.empty() && !decoder.droppingSequence && bytes[0] == '[') {
      decoder.pending = "\x1b";  // the rest of the Escape's sequence
      decoder.resumed = true;
    }
    decoder.sinceLoneEscape = -1;
    decoder.pending.append(bytes);
    decoder.waitedMilliseconds = 0;
  }
  parsePending(decoder, false, events);
  if (decoder.pending.empty() && !decoder.droppingSequence) decoder.waitedMilliseconds = 0;
  return events;
}

bool sequenceBegun(const InputDecoder& decoder) {
  const std::string& p = decoder.pending;
  return p.size() >= 2 && p[0] == escape && (p[1] == '[' || p[1] == 'O');
}

long millisecondsUntilFlush(const InputDecoder& decoder) {
  if (decoder.pending.empty() || sequenceBegun(decoder)) return -1;
  long left = decoder.escapeDelayMilliseconds - decoder.waitedMilliseconds;
  return left > 0 ? left : 0;
}

}  // namespace kez
