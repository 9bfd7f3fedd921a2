#pragma once

#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace hexpop {

// What a picture of the art set is made into: its pixels and the sprite that names them
// (without its texture, which each engine uploads for itself).
struct CachedSprite {
    hx::Sprite sprite;
    hx::Image image;
};

// Collects the art set's sprites, or only their names on a dry run (which draws nothing).
struct ArtRegistrar {
    std::vector<CachedSprite>* out = nullptr;
    std::vector<std::string>* names = nullptr;

    void Add(const std::string& name, const hx::Image& img, float ppu,
             hx::Vec2 pivot = {0.5f, 0.5f}, int border = 0) {
        if (names) {
            names->push_back(name);
            return;
        }
        hx::Sprite s;
        s.name = name;
        s.x = s.y = 0;
        s.w = static_cast<float>(img.width);
        s.h = static_cast<float>(img.height);
        s.pixelsPerUnit = ppu;
        s.pivot = pivot;
        s.borderL = s.borderR = s.borderT = s.borderB = static_cast<float>(border);
        out->push_back({s, img});
    }
    bool dry() const { return names != nullptr; }
    // Draws with make() unless this is a dry run.
    template <class Make>
    hx::Image Draw(Make make) const {
        return dry() ? hx::Image{} : make();
    }
};

// The level map's landscape, road, pins, avatar and decorations (docs/ART.md, "The map").
void AddMapArt(ArtRegistrar& reg);

}  // namespace hexpop
