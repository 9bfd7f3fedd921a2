#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "game/ui/EDailyStatus.h"

namespace hx {
class UiImage;
}

namespace hexpop {

// A picture of a day tile that follows the tile's status: grey while locked, the passed or
// the current sprite otherwise (each only when set).
class DayToggle : public hx::Component {
public:
    hx::EUiMaterial grayscaleMaterial = hx::EUiMaterial::Greyscale;
    hx::EUiMaterial defaultMaterial = hx::EUiMaterial::Default;
    std::string passed;
    std::string current;
    hx::Ref<hx::UiImage> imageComponent;

    void Awake() override;
    void SetStatus(EDailyStatus status);
};

}  // namespace hexpop
