#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/system/GameSettings.h"

namespace hx {
class Text;
}

namespace hexpop {

class Life;

// The time left until the next life ("FULL" while the lives are full), from the life refill
// timer.
class LifeTimerLabel : public hx::Component {
public:
    hx::Ref<hx::Text> label;
    std::shared_ptr<hexpop::Life> lifeResource;
    GameSettings gameSettings;

    void UpdateLabel(float seconds);
    // "FULL" at maxLife lives or more; otherwise minutes and seconds ("29:05"), with the
    // hours in front when there are any ("01:05:03"). Parts are truncated.
    static std::string Text(float seconds, int lives, int maxLife);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hexpop
