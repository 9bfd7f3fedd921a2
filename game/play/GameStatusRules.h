#pragma once

#include "engine/core/Component.h"
#include "game/popup/EPopupResult.h"
#include "game/system/EStatus.h"

namespace hexpop {

// What a change of the game status does to the game. A win gives back the life that the
// level's start took (so a won level costs none); a fail opens the continue offer, its time
// variant in a time level; a pause opens the pause menu. The bus only reports the change:
// this component, on the persistent game object, decides while it is enabled.
class GameStatusRules : public hx::Component {
public:
    // Close action of the continue offer. Continue adds the settings' moves (seconds in a
    // time level) and resumes play; Cancel opens the fail menu; Yes and No do nothing.
    static void ResultActionOnFail(EPopupResult result);

    void OnEnable() override;
    void OnDisable() override;

    void OnStatusChanged(EStatus status);
};

}  // namespace hexpop
