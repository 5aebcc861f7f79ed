#include "platform/core/key_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace kez {
namespace {

TEST(KeyBuffer, HoldsFifteenKeysInOrderAndRefusesTheRest) {
  KeyBuffer buffer;
  for (int i = 0; i < 20; ++i) pushKey(buffer, std::string(1, static_cast<char>('a' + i)));
  EXPECT_EQ(buffer.refused, 5);
  std::string read;
  while (keyWaiting(buffer)) read += popKey(buffer);
  EXPECT_EQ(read, "abcdefghijklmno");
  EXPECT_EQ(popKey(buffer), "");
}

TEST(KeyBuffer, KeepsOrderAcrossTheWrapAndTakesAKeyAgainOnceThereIsRoom) {
  KeyBuffer buffer;
  for (int i = 0; i < 15; ++i) pushKey(buffer, "x");
  EXPECT_FALSE(pushKey(buffer, "refused"));
  for (int i = 0; i < 10; ++i) popKey(buffer);
  EXPECT_TRUE(pushKey(buffer, std::string("\0;", 2)));  // an extended key (F1)
  for (int i = 0; i < 5; ++i) EXPECT_EQ(popKey(buffer), "x");
  EXPECT_EQ(popKey(buffer), std::string("\0;", 2));
  EXPECT_FALSE(keyWaiting(buffer));
}

}  // namespace
}  // namespace kez
