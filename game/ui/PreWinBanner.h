#pragma once

#include "game/ui/Banner.h"

namespace hexpop {

// The level end banner, shown as the win celebration starts.
class PreWinBanner : public Banner {
public:
    void OnEnable() override;
};

}  // namespace hexpop
