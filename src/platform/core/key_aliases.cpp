#include "platform/core/key_aliases.h"

#include <array>
#include <string_view>

#include "platform/core/pc_keys.h"

namespace kez {

namespace {

struct KeyAlias {
  std::string_view typed;
  int scanCode;  // the extended key it stands for
};

constexpr std::array keyAliases{KeyAlias{"?", f1Key.plain}};

}  // namespace

std::string aliasedKey(std::string key) {
  for (const KeyAlias& alias : keyAliases) {
    if (key == alias.typed) return extendedKey(alias.scanCode);
  }
  return key;
}

}  // namespace kez
