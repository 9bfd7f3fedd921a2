#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/system/EStatus.h"

namespace hx {
class Animator;
}

namespace hexpop {

class Ball;

// The character beside the launcher: it throws with every shot and every swap of the balls
// ("Throw"), and worries while the moves or seconds run short ("Warning").
class CharacterAnimationController : public hx::Component {
public:
    static constexpr const char* kWarning = "Warning";
    static constexpr const char* kThrow = "Throw";

    // The animator on the character's own object when none is given.
    hx::Ref<hx::Animator> animator;

    void OnWin(EStatus status);
    void ThrowAnimation(Ball* ball);
    void OnMovesUpdated(std::pair<int, bool> moves);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool listensToLaunches_ = false;
};

}  // namespace hexpop
