#pragma once

#include "game/ui/Label.h"

namespace hexpop {

// The price on the life shop's buy button; the shop writes it.
class PriceRefillLabel : public Label {};

}  // namespace hexpop
