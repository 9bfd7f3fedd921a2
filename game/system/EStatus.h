#pragma once

#include "engine/core/RecordReader.h"

namespace hexpop {

// The global game status; EventManager::SetGameStatus performs the side effect of each.
enum class EStatus {
    Init = 0,
    Loading = 1,
    Play = 2,
    Win = 3,
    Fail = 4,
    Map = 5,
    Pause = 6,
    Tutorial = 7,
};

}  // namespace hexpop

HX_ENUM_NAMES(hexpop::EStatus, {hexpop::EStatus::Init, "Init"},
              {hexpop::EStatus::Loading, "Loading"}, {hexpop::EStatus::Play, "Play"},
              {hexpop::EStatus::Win, "Win"}, {hexpop::EStatus::Fail, "Fail"},
              {hexpop::EStatus::Map, "Map"}, {hexpop::EStatus::Pause, "Pause"},
              {hexpop::EStatus::Tutorial, "Tutorial"});
