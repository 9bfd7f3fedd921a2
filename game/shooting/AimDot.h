#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace hx {
class SpriteRenderer;
}

namespace hexpop {

// One dot of the aim line: fades towards its wanted visibility, marches a unit along the
// path and eases to its scale. Its sprite is a child object.
class AimDot : public hx::Component {
public:
    static constexpr float kMarchSpeed = 5;  // units per second

    hx::Vec2 startPoint{};  // in the sprite parent's local space
    hx::Vec2 nextPoint{};
    bool animate = true;
    hx::Ref<hx::SpriteRenderer> spr;
    float startTime = 0;
    float duration = 0.35f;
    hx::Vec3 targetScale{1, 1, 1};
    float targetTime = 0;
    float fadeSpeed = 5;
    bool shouldBeVisible = false;

    bool IsShow() const;
    void SetColor(hx::Color color);
    void Show() { shouldBeVisible = true; }
    void Hide() { shouldBeVisible = false; }
    void UpdateAnimation(hx::Vec2 start, hx::Vec2 next);
    void SetScaleAnimation(hx::Vec3 target, float prevScale);

    void Configure(const hx::RecordReader& values) override;
    void Awake() override;
    void Update() override;
};

}  // namespace hexpop
