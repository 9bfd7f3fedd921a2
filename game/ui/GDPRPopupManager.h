#pragma once

#include "engine/core/Component.h"

namespace hexpop {

// Asks for privacy consent once per install: 2 s after it is created, the consent popup
// opens unless "npa" holds an answer.
class GDPRPopupManager : public hx::Component {
public:
    static constexpr float kDelaySeconds = 2.0f;

    void Start() override;
    void ShowGDPR();
};

}  // namespace hexpop
