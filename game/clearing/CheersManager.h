#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/system/GameplaySettings.h"

namespace hexpop {

// Praises a big clear with a text, at most once every cheersCooldown seconds.
class CheersManager : public hx::Component {
public:
    float lastCheersTime = 0;  // cooldown left; may go below 0
    int cheersCooldown = 10;
    std::vector<PopupTextElement> popupTextElements;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The pool object shown, or none.
    hx::GameObject* ShowCheers(int countToDestroy);
};

}  // namespace hexpop
