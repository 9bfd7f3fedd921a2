#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace hx {

struct Sprite;

// The UI image (recipe type "Image"; hx::Image is the CPU pixel buffer): a sprite (by name, from
// Graphics) or a plain colour on a rect. Simple stretches the sprite; Sliced keeps the sprite's
// nine-slice borders; Filled shows fillAmount of it, cut horizontally, vertically or radially
// (Radial360) from fillOrigin.
class UiImage : public Graphic {
public:
    enum class EType { Simple, Sliced, Filled };
    enum class EFillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin by method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.

    // Recipe keys (besides the graphic's): "sprite", "imageType" (Simple, Sliced, Filled),
    // "fillMethod", "fillAmount", "fillOrigin", "fillClockwise", "preserveAspect",
    // "pixelsPerUnitMultiplier".
    void Configure(const RecordReader& values) override;

    // The sprite by name ("" for colour only); unknown names draw the colour and log once.
    const std::string& spriteName() const { return spriteName_; }
    void SetSprite(const std::string& name);
    // Shown instead of the sprite while set (sprite-swap transitions).
    void SetOverrideSprite(const std::string& name) { overrideSprite_ = name; }
    const std::string& overrideSpriteName() const { return overrideSprite_; }
    // The sprite drawn now (override first), or null.
    const Sprite* activeSprite() const;

    EType type = EType::Simple;
    EFillMethod fillMethod = EFillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

    void SetNativeSize();
    void OnPopulateMesh(UiMesh& mesh) override;
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    UiRect DrawingRect(const Sprite* sprite) const;
    void PopulateSimple(UiMesh& mesh, const Sprite* s, TextureId tex, Vec2 uv0, Vec2 uv1);
    void PopulateSliced(UiMesh& mesh, const Sprite& s, TextureId tex, Vec2 uv0, Vec2 uv1);
    void PopulateFilled(UiMesh& mesh, const Sprite* s, TextureId tex, Vec2 uv0, Vec2 uv1);

    std::string spriteName_;
    std::string overrideSprite_;
    float fillAmount_ = 1;
    mutable bool warned_ = false;
};

}  // namespace hx
