#pragma once

#include <string>

#include "engine/core/Colored.h"
#include "engine/core/RecordReader.h"
#include "engine/render/Renderer.h"

namespace hx {

enum class ESpriteDrawMode : uint8_t { Simple, Sliced };

// Draws a sprite at its transform, tinted by color (alpha included), optionally mirrored.
// Simple mode draws the sprite at its natural size (pixels / pixelsPerUnit); Sliced mode
// stretches a nine-slice sprite to size keeping its borders.
class SpriteRenderer : public Renderer, public IColored {
public:
    // Recipe values: "sprite" (name), "color", "flipX", "flipY", "drawMode" ("Simple",
    // "Sliced"), "size" [w, h], plus the sorting values of Renderer.
    void Configure(const RecordReader& values) override;
    void OnEnable() override;

    const Sprite* sprite() const { return hasSprite_ ? &sprite_ : nullptr; }
    void SetSprite(const Sprite* sprite);
    void SetSprite(const Sprite& sprite) { SetSprite(&sprite); }
    // By name through Graphics::FindSprite; an unknown name logs a warning and clears it.
    void SetSprite(const std::string& name);
    const std::string& spriteName() const { return spriteName_; }

    Color color() const { return color_; }
    Color GetColor() const override { return color_; }
    void SetColor(Color c) override { color_ = c; }
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void SetFlipX(bool f) { flipX_ = f; }
    void SetFlipY(bool f) { flipY_ = f; }
    ESpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(ESpriteDrawMode m) { drawMode_ = m; }
    // The drawn size in local units (the sprite's natural size in Simple mode).
    Vec2 size() const;
    void SetSize(Vec2 s) { size_ = s; }

    // World-space corners of the drawn rectangle: bottom-left, bottom-right, top-right,
    // top-left.
    void GetWorldCorners(Vec2 out[4]) const;
    void Submit(DrawList& list) override;

private:
    Sprite sprite_;
    bool hasSprite_ = false;
    std::string spriteName_;
    Color color_ = Color::White();
    bool flipX_ = false, flipY_ = false;
    ESpriteDrawMode drawMode_ = ESpriteDrawMode::Simple;
    Vec2 size_{0, 0};  // 0: natural size
};

}  // namespace hx

HX_ENUM_NAMES(hx::ESpriteDrawMode, {hx::ESpriteDrawMode::Simple, "Simple"},
              {hx::ESpriteDrawMode::Sliced, "Sliced"});
