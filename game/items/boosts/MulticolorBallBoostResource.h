#pragma once

#include "game/system/BoostResource.h"

namespace hexpop {

class Ball;

// A boost that hands the launcher a ball (its button releases it): active until the next shot
// ball stops, whichever ball that is.
class MulticolorBallBoostResource : public BoostResource {
public:
    using BoostResource::BoostResource;
    ~MulticolorBallBoostResource() override;

    void Apply(const BoostParameters& parameters) override;
    void OnBallStopped(std::pair<Ball*, Ball*> pair);

private:
    bool listening_ = false;
};

}  // namespace hexpop
