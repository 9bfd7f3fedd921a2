#pragma once

#include "game/shooting/Cover.h"

namespace hexpop {

// A glass cover: it takes one hit for its ball and breaks.
class Glass : public Cover {};

}  // namespace hexpop
