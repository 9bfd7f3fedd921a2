#pragma once

#include "game/items/attachables/Hidden.h"

namespace hexpop {

// A baby creature hidden in a ball; the "Babies" target counts the freed ones.
class Baby : public Hidden {};

}  // namespace hexpop
