#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace hx {
class SpriteRenderer;
}

namespace hexpop {

// Shows the level's own background picture (Level.background) when it names one; the
// scene's picture stays otherwise.
class BackgroundManager : public hx::Component {
public:
    // The background picture; the one on the manager's own object when none is given.
    hx::Ref<hx::SpriteRenderer> backround;

    void OnLevelLoaded();

    void Start() override;

private:
    void ShowLevelBackground();
    bool waiting_ = false;
};

}  // namespace hexpop
