#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace hexpop {

class MapManager;

// The "map" scene: a road winding up through a meadow with one pin per shipped level, the
// avatar, drifting clouds and fireflies, the currency panel and the way back to the title.
namespace MapScene {

inline constexpr const char* kCanvasName = "MapCanvas";
inline constexpr const char* kHudCanvasName = "MapHud";
// The templates the map builds from (content/Templates/Map.json): one earned star of a pin,
// the newest pin's marker.
inline constexpr const char* kStarTemplate = "Map/PinStar";
inline constexpr const char* kMarkerTemplate = "Map/NewestPin";

// Builds the scene and answers its map manager.
MapManager* Build();

// The numbers of the shipped levels: "Levels/Level_1" … up to the first one missing.
std::vector<int> ShippedLevels();

// Where pin i (from 0) of a map of count pins stands in the map's content, in canvas
// units from the bottom centre; and the content's height.
hx::Vec2 PinPosition(int index);
float ContentHeight(int count);

}  // namespace MapScene

}  // namespace hexpop
