#pragma once

#include "engine/core/RecordReader.h"

namespace hexpop {

// Whether a level's limit counts shots or seconds.
enum class ELevelMode { Moves = 0, Time = 1 };

}  // namespace hexpop

HX_ENUM_NAMES(hexpop::ELevelMode, {hexpop::ELevelMode::Moves, "Moves"},
              {hexpop::ELevelMode::Time, "Time"});
