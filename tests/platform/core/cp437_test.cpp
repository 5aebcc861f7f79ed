#include "platform/core/cp437.h"

#include <gtest/gtest.h>

namespace kez {
namespace {

TEST(TypedCp437, PrintableAsciiAndTheUpperHalfAreKeysAndNothingElse) {
  const struct {
    char32_t typed;
    int code;
  } cases[] = {
      {U' ', 32},       {U'A', 65},       {U'~', 126},      {U'\u00E9', 130},
      {U'\u00C7', 128}, {U'\u2591', 176}, {U'\u00A0', 255}, {U'\u007F', -1},  // DEL is no text
      {U'\u263A', -1},  // the face of code 1: a control code is never typed as text
      {U'\u20AC', -1},  // no CP437 character shows the euro
      {U'\n', -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(typedCp437(c.typed), c.code) << "U+" << std::hex << static_cast<int>(c.typed);
  }
}

TEST(TypedCp437, EveryUpperHalfCharacterComesBackAsItsCode) {
  for (int code = 128; code < 256; ++code) EXPECT_EQ(typedCp437(cp437ToUnicode(code)), code);
}

}  // namespace
}  // namespace kez
