#pragma once

#include "game/shooting/BallContainerBase.h"
#include "game/shooting/RaycastData.h"

namespace hexpop {

class BallContainerSpawn;

// The launcher: its ball is the one that is shot.
class LaunchContainer : public BallContainerBase {
public:
    hx::Ref<BallContainerSpawn> ballContainerSpawn;
    hx::Ref<Ball> ballAnimated;  // the ball moving in from the spawn container

    // Shoots the held ball along the aim; refused without a ball, while a move runs, with no
    // moves left outside the win sequence, or when the ball is already flying.
    void LaunchBall(const RaycastData& raycastData);
    // Parks the held ball while a boost ball takes its place.
    void SaveBall();

    // The scene's launch container, or none.
    static LaunchContainer* Find();

    void Update() override;
};

}  // namespace hexpop
