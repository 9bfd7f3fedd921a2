#pragma once

#include "game/shooting/LabelItem.h"

namespace hexpop {

// A label that circles on its ball and, when it goes during play, releases seekers that each
// fly to a ball of the field and destroy it (the manager releases them).
class RandomDestructor : public LabelItem {
public:
    static constexpr float kCircleRadius = 0.2f;
    static constexpr float kCircleSpeed = 2;  // radians per second
    static constexpr float kSpin = 100;       // degrees per second

    hx::Vec3 center;  // the centre of its circle, in its parent's space

    void SetPosition(hx::Vec3 position) override;
    void Update() override;

protected:
    void OnEnabled() override;
};

}  // namespace hexpop
