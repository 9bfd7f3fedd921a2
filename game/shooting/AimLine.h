#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/shooting/Vec2Int.h"

namespace hx {
class SpriteRenderer;
}

namespace hexpop {

class AimDot;
class BoostResource;

// The dotted aim path from the launcher along the centre of the cast circle; with the aim
// boost the whole path and a big dot on the landing slot.
class AimLine : public hx::Component {
public:
    static constexpr int kInitialDots = 40;
    static constexpr int maxDotsToCollider = 20;  // dots per segment after the first
    static constexpr int kPlainLength = 7;        // units of dots without the aim boost
    static constexpr int kPlainVisible = 5;
    // The record name of the aim boost's resource.
    static constexpr const char* kAimBoostName = "Aim";

    std::string dotTemplate = "AimDot";
    std::string bigDotTemplate = "AimBigDot";
    std::vector<hx::Ref<AimDot>> dots = std::vector<hx::Ref<AimDot>>(kInitialDots);
    bool aimBoostSelected = false;
    hx::Ref<AimDot> bigDot;
    hx::Ref<hx::SpriteRenderer> bigSpriteRenderer;
    int usedDots = 0;

    void DrawAimLine(hx::Color color, const std::vector<hx::RaycastHit2D>& hits,
                     Vec2Int positionNearBall);
    void HidePoints();

    void Configure(const hx::RecordReader& values) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBoostActivated(BoostResource* boost);

private:
    AimDot* CreateDot(const std::string& templateName);
    void DrawDots(hx::Vec2 start, const std::vector<hx::RaycastHit2D>& hits, hx::Color color);
    void SetDot(int i, hx::Vec2 start, hx::Vec2 next, hx::Color color);
    bool listening_ = false;
    bool started_ = false;
};

}  // namespace hexpop
