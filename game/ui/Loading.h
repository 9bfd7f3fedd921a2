#pragma once

#include "game/popup/Popup.h"

namespace hx {
class GameObject;
}

namespace hexpop {

// The loading screen of every scene change: a curtain that covers the old scene while the
// next one loads and is handled, then lifts. It closes without a sound, and it stays fully
// visible when another popup opens over it.
class Loading : public Popup {
public:
    Loading() { fade = false; }
    void CloseAnimationSound() override {}
    void Hide() override {}
};

// The curtain: the menu background, a ring of balls and "Loading…". Its hide clip reports
// the popup hidden at its start (the next scene is set up behind the curtain) and then fades
// the curtain away.
void BuildLoading(hx::GameObject& go);

}  // namespace hexpop
