#pragma once

#include "game/ui/Banner.h"

namespace hexpop {

// The level start banner: the camera moves to its start and "ready, go" plays; closing it
// starts play.
class PrePlayBanner : public Banner {
public:
    void PlayGame();
    void OnEnable() override;
};

}  // namespace hexpop
