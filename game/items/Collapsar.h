#pragma once

#include "engine/time/Routine.h"
#include "game/items/AbsorbingBall.h"

namespace hx {
class SpriteRenderer;
}

namespace hexpop {

// A black hole: swallows the balls shot into it; the fifth one destroys it.
class Collapsar : public AbsorbingBall {
public:
    static constexpr float kAbsorbSeconds = 0.3f;

    int hp = 5;
    hx::Ref<hx::SpriteRenderer> spriteCircle;

    void OnDirectlyTouched(Ball* touchedByBall) override;
    void Configure(const hx::RecordReader& values) override;
    void Awake() override;

private:
    hx::Routine Absorb(hx::Ref<Ball> absorbed);
    std::string circleChild_ = "Circle";
};

}  // namespace hexpop
