#include "card_icon.h"

#include <utility>

#include "card_back_icon.h"

namespace kez {

Picture cardIcon(int size) {
  IconImage icon = cardBackIcon(size);
  return {icon.size, icon.size, std::move(icon.rgba)};
}

}  // namespace kez
