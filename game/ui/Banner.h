#pragma once

#include "game/popup/Popup.h"

namespace hexpop {

// A popup that closes itself: once shown it runs its show action, stays 0.8 s and closes.
class Banner : public Popup {
public:
    static constexpr float kStaySeconds = 0.8f;

    void AfterShowAnimation() override;

private:
    hx::Routine StayThenClose();
};

}  // namespace hexpop
