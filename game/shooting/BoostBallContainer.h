#pragma once

#include <string>

#include "game/shooting/BallContainerBase.h"

namespace hexpop {

// Creates the ball of a boost and hands it to the launcher, which parks its own ball until
// the boost ball has been shot.
class BoostBallContainer : public BallContainerBase {
public:
    void ReleaseBoost(const std::string& templateName);
};

}  // namespace hexpop
