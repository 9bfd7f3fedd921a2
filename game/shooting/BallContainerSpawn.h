#pragma once

#include <string>

#include "game/shooting/BallContainerBase.h"

namespace hexpop {

// The spare-ball container beside the launcher: creates the next ball and swaps it with the
// current one.
class BallContainerSpawn : public BallContainerBase {
public:
    static constexpr float kRespawnDelay = 0.1f;

    hx::Ref<BallContainerBase> ballContainer;  // the launch container it feeds
    float spawnDelay = 0.5f;
    // When set, the template of the next spawned ball instead of a generated colour.
    std::string nextBallTemplateName;

    // Swaps the spare and the current ball; refused unless both containers hold a ball and
    // neither has a move running.
    void SwitchBalls();

    void Update() override;
};

}  // namespace hexpop
