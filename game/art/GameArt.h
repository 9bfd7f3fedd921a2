#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace hx {
class Graphics;
}

namespace hexpop {

// Pixels per world unit of ball-sized sprites: a 128-pixel ball sprite is 1.4 units across,
// so a ball of radius 0.7 fills it.
inline constexpr float kBallPixelsPerUnit = 128.0f / 1.4f;

// Draws the game's whole sprite set into textures and registers every sprite by name with
// graphics (names listed in docs/ART.md). ballColors are the colours of the level palette:
// ball_0 … ball_<n-1> are drawn in them.
// With a cache folder, the pictures are read from a file there named by a hash of their
// recipe (the painting code, the palette, each sprite's name, scale and pivot), and painted
// and written when that file is missing, stale or damaged.
void RegisterGameArt(hx::Graphics& graphics, const std::vector<hx::Color>& ballColors,
                     const std::string& cacheDir = "");

// The file in cacheDir that holds the pictures of this palette's recipe.
std::string GameArtCacheFile(const std::string& cacheDir, const std::vector<hx::Color>& ballColors);

// Every sprite name RegisterGameArt registers, in registration order.
std::vector<std::string> GameArtSpriteNames(int ballColorCount);

}  // namespace hexpop
