#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PressFields.h"

namespace hx {
class Button;
class Transform;
}  // namespace hx

namespace hexpop {

// The sound and music switches: each button flips its stored key ("Music", "Sound"), the
// mixer follows at once and the button's pictures show the state in enabledColor or
// disabledColor.
class AudioSettingsUI : public hx::Component, public hx::IPressFields {
public:
    static constexpr const char* kNodeName = "AudioSettings";

    hx::Ref<hx::Button> musicButton;
    hx::Ref<hx::Button> soundButton;
    std::string musicParameter = "musicVolume";
    std::string soundParameter = "soundVolume";
    hx::Color enabledColor = hx::Color::White();
    hx::Color disabledColor{0.45f, 0.45f, 0.5f, 0.8f};

    // Two round buttons side by side (music, sound) under parent, centred at offset from
    // anchor.
    static AudioSettingsUI* Build(hx::Transform* parent, hx::Vec2 anchor, hx::Vec2 offset);
    // The switches on a canvas of their own, drawn over the scene's screen at its bottom.
    static AudioSettingsUI* BuildOverlay();

    void Start() override;
    void OnEnable() override;
    void DeclarePressFields(hx::PressFields& fields) override;

    void ToggleMusic();
    void ToggleSound();
    void UpdateButtonState();

private:
    void UpdateButton(hx::Button* button, const char* key, const std::string& parameter);
    static void Flip(const char* key);
};

}  // namespace hexpop
