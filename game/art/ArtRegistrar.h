#pragma once

#include <functional>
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

// Collects what each sprite of the art set is (name, scale, pivot) and how it is painted;
// the painting runs afterwards, spread over worker threads, since every picture is
// independent of the others. Listing the names paints nothing.
struct ArtRegistrar {
    using Painter = std::function<hx::Image(int& border)>;
    struct Job {
        hx::Sprite sprite;
        Painter paint;
    };
    std::vector<Job> jobs;

    void Add(const std::string& name, std::function<hx::Image()> make, float ppu,
             hx::Vec2 pivot = {0.5f, 0.5f});
    // A nine-slice picture: its painter also tells the border.
    void AddWithBorder(const std::string& name, Painter paint, float ppu,
                       hx::Vec2 pivot = {0.5f, 0.5f});
    // How a picture is painted, for Add: make() runs when the set is painted.
    template <class Make>
    std::function<hx::Image()> Draw(Make make) const {
        return std::function<hx::Image()>(make);
    }
    std::vector<std::string> Names() const;
    // Every picture, in the order added.
    std::vector<CachedSprite> Paint() const;
};

// The level map's landscape, road, pins, avatar and decorations (docs/ART.md, "The map").
void AddMapArt(ArtRegistrar& reg);

}  // namespace hexpop
