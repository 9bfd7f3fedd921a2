#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace hx {

// The seam between what is drawn (sprites, particles, UI) and who draws it (the SDL window
// renderer or the software renderer for screenshots). Producers submit textured quads into
// the frame's DrawList; a backend sorts and rasterises them.

using TextureId = int;  // 0 is a 1 × 1 white texture: untextured quads are tinted white

// A CPU-side RGBA8 image (straight alpha, rows top to bottom).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAABBGGRR, i.e. bytes R, G, B, A in memory
    uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y * width + x)]; }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// Every texture of the run. Backends upload lazily and re-upload when a version changes.
class TextureStore {
public:
    TextureStore();
    TextureId Add(const std::string& name, Image image);  // replaces one of the same name
    TextureId Find(const std::string& name) const;        // 0 when unknown
    const Image& Get(TextureId id) const;
    int Version(TextureId id) const;
    int Count() const { return static_cast<int>(images_.size()); }
    void Update(TextureId id, Image image);

private:
    std::vector<Image> images_;
    std::vector<int> versions_;
    std::map<std::string, TextureId> byName_;
};

// A region of a texture with a pivot, sized in world units through pixelsPerUnit.
struct Sprite {
    std::string name;
    TextureId texture = 0;
    float x = 0, y = 0, w = 1, h = 1;  // pixel rect in the texture (y down)
    Vec2 pivot{0.5f, 0.5f};            // 0..1, from the bottom-left
    float pixelsPerUnit = 100;
    // Nine-slice borders in pixels (left, bottom, right, top) for panels and buttons.
    float borderL = 0, borderB = 0, borderR = 0, borderT = 0;
    bool valid() const { return texture != 0 || w > 0; }
};

struct Vertex {
    Vec2 position;  // world units (world space) or screen pixels, origin bottom-left
    Vec2 uv;        // 0..1, v down
    Color color;
};

enum class EDrawSpace : uint8_t { World, Screen };

struct ClipRect {
    bool enabled = false;
    float x = 0, y = 0, w = 0, h = 0;  // screen pixels, origin bottom-left
};

struct DrawCommand {
    TextureId texture = 0;
    Vertex v[4];  // bottom-left, bottom-right, top-right, top-left
    EDrawSpace space = EDrawSpace::World;
    // Ordering: world before screen; then layer value, order in layer, submission order.
    // Commands on the overlay layers (DrawList::Sort) draw after all others and sort by
    // layer and order whatever their space (world first when equal).
    int layer = 0;
    int order = 0;
    uint32_t sequence = 0;
    ClipRect clip;
    bool greyscale = false;
    // Sorting groups: commands of one group (group != 0) carry the group's layer and order
    // above and sort as one unit; inside the unit they sort by their own layer and order.
    uint32_t group = 0;
    int innerLayer = 0;
    int innerOrder = 0;
    uint32_t unit = 0;  // set by Sort: the first sequence of the command's unit
};

// One frame's draw commands. Sorting is stable: equal keys keep submission order.
class DrawList {
public:
    void Clear() {
        commands_.clear();
        nextSequence_ = 0;
    }
    DrawCommand& Add(DrawCommand command) {
        command.sequence = nextSequence_++;
        commands_.push_back(command);
        return commands_.back();
    }
    // Layers from overlayFrom up draw over everything below them, world and screen alike.
    void Sort(int overlayFrom = kNoOverlay);
    static constexpr int kNoOverlay = 1 << 30;
    const std::vector<DrawCommand>& commands() const { return commands_; }
    std::vector<DrawCommand>& commands() { return commands_; }

private:
    std::vector<DrawCommand> commands_;
    uint32_t nextSequence_ = 0;
};

}  // namespace hx
