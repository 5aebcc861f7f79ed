#include "platform/core/key_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace kez {
namespace {

TEST(KeyBuffer, HoldsFifteenKeysInOrderAndRefusesTheRest) {
  KeyBuffer buffer;
  for (int i = 0; i < 20; ++i)
    pushKey(buffer, sameBothWays(std::string(1, static_cast<char>('a' + i))));
  EXPECT_EQ(buffer.refused, 5);
  std::string read;
  while (keyWaiting(buffer)) read += popKey(buffer).command;
  EXPECT_EQ(read, "abcdefghijklmno");
  EXPECT_EQ(popKey(buffer).command, "");
}

TEST(KeyBuffer, KeepsOrderAcrossTheWrapAndTakesAKeyAgainOnceThereIsRoom) {
  KeyBuffer buffer;
  for (int i = 0; i < 15; ++i) pushKey(buffer, sameBothWays("x"));
  EXPECT_FALSE(pushKey(buffer, sameBothWays("refused")));
  for (int i = 0; i < 10; ++i) popKey(buffer);
  EXPECT_TRUE(pushKey(buffer, sameBothWays(std::string("\0;", 2))));  // an extended key (F1)
  EXPECT_TRUE(pushKey(buffer, {"\x82", "2"}));  // French é: typed, and by its place
  for (int i = 0; i < 5; ++i) EXPECT_EQ(popKey(buffer).command, "x");
  EXPECT_EQ(popKey(buffer).command, std::string("\0;", 2));
  PcKey e = popKey(buffer);
  EXPECT_EQ(e.typed, "\x82");
  EXPECT_EQ(e.command, "2");
  EXPECT_FALSE(keyWaiting(buffer));
}

}  // namespace
}  // namespace kez
