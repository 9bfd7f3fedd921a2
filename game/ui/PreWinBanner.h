#pragma once

#include "game/ui/Banner.h"

namespace hexpop {

// The level end banner, shown as the win celebration starts.
class PreWinBanner : public Banner {
public:
    static constexpr const char* kPopupName = "PreWinBanner";

    PreWinBanner() { popupName = kPopupName; }
    void OnEnable() override;
};

}  // namespace hexpop
