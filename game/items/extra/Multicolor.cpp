#include "game/items/extra/Multicolor.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace hexpop {

int Multicolor::GetColor(ColorBall* neighborBall) {
    if (neighborBall) targetColor = neighborBall->GetColor(nullptr);
    return targetColor;
}

void Multicolor::OnTouched(Ball* touchedByBall) {
    Ball::OnTouched(touchedByBall);
    if (auto* toucher = dynamic_cast<ColorBall*>(touchedByBall))
        targetColor = toucher->GetColor(nullptr);
}

bool Multicolor::DestroyBall(const BallDestructionOptions& options) {
    // Its body is stopped, not removed: the pooled ball flies and falls again next time.
    if (auto* rb = GetComponent<hx::Rigidbody2D>()) {
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
    return ColorBall::DestroyBall(options);
}

}  // namespace hexpop
