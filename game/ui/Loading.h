#pragma once

#include "game/popup/Popup.h"

namespace hexpop {

// The loading screen of every scene change: silent, and it stays fully visible when another
// popup opens over it.
class Loading : public Popup {
public:
    Loading() { fade = false; }
    void CloseAnimationSound() override {}
    void Hide() override {}
};

}  // namespace hexpop
