#pragma once

#include "engine/core/RecordReader.h"

namespace hexpop {

// Kinds of power ball the collector can release.
enum class EPower {
    None = 0,
    Fire = 1,
    Horizontal = 2,
    Vertical = 3,
    Triple = 4,
};

}  // namespace hexpop

HX_ENUM_NAMES(hexpop::EPower, {hexpop::EPower::None, "None"}, {hexpop::EPower::Fire, "Fire"},
              {hexpop::EPower::Horizontal, "Horizontal"}, {hexpop::EPower::Vertical, "Vertical"},
              {hexpop::EPower::Triple, "Triple"});
