#pragma once

#include "game/items/extra/Multicolor.h"

namespace hexpop {

// The multicolour ball under another look (its own template).
class ChameleonItem : public Multicolor {};

}  // namespace hexpop
