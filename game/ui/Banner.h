#pragma once

#include <string>

#include "game/popup/Popup.h"

namespace hx {
class GameObject;
}

namespace hexpop {

// A popup that closes itself: once shown it runs its show action, stays 0.8 s and closes.
// It leaves the field in sight (no fader).
class Banner : public Popup {
public:
    static constexpr float kStaySeconds = 0.8f;

    Banner() { fade = false; }
    void AfterShowAnimation() override;

private:
    hx::Routine StayThenClose();
};

// A banner's layout over the field: a ribbon with one line of text that swings in and out.
void BuildBanner(hx::GameObject& go, const std::string& text);

}  // namespace hexpop
