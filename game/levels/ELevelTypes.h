#pragma once

#include "engine/core/RecordReader.h"

namespace hexpop {

// How a level's grid is laid out: hanging from the top, or around a turning centre ball.
enum class ELevelTypes { Vertical = 0, Rotating = 1 };

}  // namespace hexpop

HX_ENUM_NAMES(hexpop::ELevelTypes, {hexpop::ELevelTypes::Vertical, "Vertical"},
              {hexpop::ELevelTypes::Rotating, "Rotating"});
