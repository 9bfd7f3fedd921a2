/*
 * Turns a sprite, a colour and a transform into textured quads: one for a plain sprite, up to nine
 * for a sliced one. The sprite is held by value beside its name, and a flag tells whether that
 * copy may be used. Configure and SetSprite can run before any Graphics exists; the name then
 * waits until OnEnable looks it up. GetWorldCorners and Submit place the rectangle by the same
 * pivot and size.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Transform.h"

namespace hx {

void SpriteRenderer::Configure(const RecordReader& values) {
    Renderer::Configure(values);
    std::string name = spriteName_;
    values.Field("sprite", name)
        .Field("color", color_)
        .Field("flipX", flipX_)
        .Field("flipY", flipY_)
        .Field("drawMode", drawMode_)
        .Field("size", size_);
    // An unchanged name is looked up again while its sprite is still missing, so configuring twice
    // can mend an earlier miss.
    if (name != spriteName_ || (!name.empty() && !hasSprite_)) SetSprite(name);
}

void SpriteRenderer::OnEnable() {
    Renderer::OnEnable();
    // A sprite named before the art was registered is looked up again.
    if (!hasSprite_ && !spriteName_.empty() && graphics()) {
        if (const Sprite* s = graphics()->FindSprite(spriteName_)) {
            sprite_ = *s;
            hasSprite_ = true;
        }
    }
}

void SpriteRenderer::SetSprite(const Sprite* sprite) {
    // Null also clears the name, or OnEnable would look the old sprite up and bring it back.
    hasSprite_ = sprite != nullptr;
    if (sprite) {
        sprite_ = *sprite;
        spriteName_ = sprite->name;
    } else {
        spriteName_.clear();
    }
}

void SpriteRenderer::SetSprite(const std::string& name) {
    // The name is stored before the lookup and survives a miss, which lets OnEnable try again.
    spriteName_ = name;
    hasSprite_ = false;
    if (name.empty()) return;
    Graphics* g = graphics() ? graphics() : Graphics::Current();
    if (!g) return;  // looked up when enabled
    if (const Sprite* s = g->FindSprite(name)) {
        sprite_ = *s;
        hasSprite_ = true;
    } else {
        Log::Warning("Sprite not found: " + name);
    }
}

Vec2 SpriteRenderer::size() const {
    // An explicit size counts only when both sides are positive. Otherwise 64 x 32 pixels at 100
    // pixels per unit give 0.64 x 0.32.
    if (size_.x > 0 && size_.y > 0) return size_;
    if (!hasSprite_) return {0, 0};
    return {sprite_.w / sprite_.pixelsPerUnit, sprite_.h / sprite_.pixelsPerUnit};
}

void SpriteRenderer::GetWorldCorners(Vec2 out[4]) const {
    Vec2 s = size();
    // The pivot is a fraction of the size and lands on the local origin: pivot 0.5 on a width of 2
    // starts the rectangle at x = -1.
    float x0 = -sprite_.pivot.x * s.x, y0 = -sprite_.pivot.y * s.y;
    Affine2 m = transform().LocalToWorld();
    out[0] = m.Apply({x0, y0});
    out[1] = m.Apply({x0 + s.x, y0});
    out[2] = m.Apply({x0 + s.x, y0 + s.y});
    out[3] = m.Apply({x0, y0 + s.y});
}

void SpriteRenderer::Submit(DrawList& list) {
    if (!hasSprite_ || !visible() || color_.a <= 0 || !graphics()) return;
    const Image& tex = graphics()->textures().Get(sprite_.texture);
    // A texture without a size divides by 1 instead of 0.
    float tw = static_cast<float>(tex.width > 0 ? tex.width : 1);
    float th = static_cast<float>(tex.height > 0 ? tex.height : 1);
    Affine2 m = transform().LocalToWorld();
    Vec2 s = size();
    float x0 = -sprite_.pivot.x * s.x, y0 = -sprite_.pivot.y * s.y;

    DrawCommand cmd;
    cmd.texture = sprite_.texture;
    ApplySortKeys(cmd);

    // One quad from local rect (lx0, ly0)-(lx1, ly1) to texture pixels (px0, py0)-(px1, py1),
    // py measured down from the sprite's top.
    auto quad = [&](float lx0, float ly0, float lx1, float ly1, float px0, float py0, float px1,
                    float py1) {
        float u0 = (sprite_.x + px0) / tw, u1 = (sprite_.x + px1) / tw;
        float vTop = (sprite_.y + py0) / th, vBottom = (sprite_.y + py1) / th;
        if (flipX_) std::swap(u0, u1);
        if (flipY_) std::swap(vTop, vBottom);
        cmd.v[0] = {m.Apply({lx0, ly0}), {u0, vBottom}, color_};
        cmd.v[1] = {m.Apply({lx1, ly0}), {u1, vBottom}, color_};
        cmd.v[2] = {m.Apply({lx1, ly1}), {u1, vTop}, color_};
        cmd.v[3] = {m.Apply({lx0, ly1}), {u0, vTop}, color_};
        list.Add(cmd);
    };

    bool sliced = drawMode_ == ESpriteDrawMode::Sliced &&
                  (sprite_.borderL + sprite_.borderR + sprite_.borderT + sprite_.borderB) > 0;
    if (!sliced) {
        quad(x0, y0, x0 + s.x, y0 + s.y, 0, 0, sprite_.w, sprite_.h);
        return;
    }
    // Nine slices: borders keep their world size (pixels / pixelsPerUnit), shrunk evenly
    // when the drawn size is smaller than both borders together.
    float ppu = sprite_.pixelsPerUnit;
    float bl = sprite_.borderL / ppu, br = sprite_.borderR / ppu;
    float bb = sprite_.borderB / ppu, bt = sprite_.borderT / ppu;
    // Two borders of 0.3 on a width of 0.45 give kx = 0.45 / 0.6 = 0.75, so each becomes 0.225 and
    // they just meet.
    float kx = (bl + br) > s.x ? s.x / (bl + br) : 1.0f;
    float ky = (bb + bt) > s.y ? s.y / (bb + bt) : 1.0f;
    float xs[4] = {x0, x0 + bl * kx, x0 + s.x - br * kx, x0 + s.x};
    float ys[4] = {y0, y0 + bb * ky, y0 + s.y - bt * ky, y0 + s.y};
    // Pixel cuts are not shrunk, so a squeezed border still shows its whole artwork.
    float pxs[4] = {0, sprite_.borderL, sprite_.w - sprite_.borderR, sprite_.w};
    // Texture rows run down: the bottom slice is at the sprite's bottom pixels.
    float pys[4] = {sprite_.h, sprite_.h - sprite_.borderB, sprite_.borderT, 0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A border of 0 or a middle shrunk away leaves an empty slice.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            // pys falls as ys rises, so entry j + 1 is the slice's upper pixel row and is passed
            // first.
            quad(xs[i], ys[j], xs[i + 1], ys[j + 1], pxs[i], pys[j + 1], pxs[i + 1], pys[j]);
        }
}

}  // namespace hx
