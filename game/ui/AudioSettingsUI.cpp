/*
 * Builds and runs a pair of music and sound switches whose state lives in the stored preferences,
 * not in the component. A tap flips the stored value, saves it, then refreshes both buttons. The
 * refresh reads the values back, tints the icons and sets the mixer levels, so it is also what
 * applies the stored settings to the audio. Build creates the buttons, and Start attaches their
 * handlers.
 */
#include "game/ui/AudioSettingsUI.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/system/StoredKeys.h"
#include "game/ui/SoundBase.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

AudioSettingsUI* AudioSettingsUI::Build(hx::Transform* parent, hx::Vec2 anchor, hx::Vec2 offset) {
    hx::RectTransform* root = ui::Node(kNodeName, parent, anchor, offset, {300, 130});
    auto* settings = root->gameObject().AddComponent<AudioSettingsUI>();
    auto makeButton = [&](const char* name, const char* icon, float x) {
        hx::RectTransform* node = ui::Node(name, root, {0.5f, 0.5f}, {x, 0}, {130, 130});
        // The button takes the taps over its whole disc; its picture is the first child.
        auto* hit = node->gameObject().AddComponent<hx::UiImage>();
        // Fully transparent: this image exists to be hit, and the icon below it is what the player
        // sees.
        hit->SetColor({1, 1, 1, 0});
        auto* button = node->gameObject().AddComponent<hx::Button>();
        button->SetTargetGraphic(hit);
        ui::Image(ui::Node("Icon", node, {0.5f, 0.5f}, {0, 0}, {130, 130}), icon);
        return button;
    };
    // Centres 150 apart with a width of 130 leave a gap of 20, and the pair spans 280 of the
    // root's 300.
    settings->musicButton = makeButton("Music", "icon_music", -75);
    settings->soundButton = makeButton("Sound", "icon_sound", 75);
    // Tints the icons now that both buttons are assigned; an earlier refresh would have found
    // none.
    settings->UpdateButtonState();
    return settings;
}

AudioSettingsUI* AudioSettingsUI::BuildOverlay() {
    auto* go = hx::GameObject::CreateWith<hx::RectTransform>("AudioSettingsCanvas");
    auto* canvas = go->AddComponent<hx::Canvas>();
    canvas->sortingOrder = 1;
    go->AddComponent<hx::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    canvas->UpdateRootRect();
    return Build(&go->transform(), {0.5f, 0}, {0, 190});
}

void AudioSettingsUI::Start() {
    // The listeners belong to the buttons, which may outlive this component, so they check the
    // reference before calling.
    hx::Ref<AudioSettingsUI> self(this);
    if (hx::Button* b = musicButton.Get())
        b->onClick.AddListener([self] {
            if (self) self->ToggleMusic();
        });
    if (hx::Button* b = soundButton.Get())
        b->onClick.AddListener([self] {
            if (self) self->ToggleSound();
        });
}

void AudioSettingsUI::OnEnable() {
    UpdateButtonState();
}

void AudioSettingsUI::Flip(const char* key) {
    hx::Prefs& prefs = hx::Engine::Current().prefs();
    // Any value other than 0 counts as on and becomes 0; 0 becomes 1.
    prefs.SetInt(key, StoredKeys::GetInt(key) == 0 ? 1 : 0);
    prefs.Save();
}

void AudioSettingsUI::ToggleMusic() {
    ui::PlayClick();
    Flip(StoredKeys::Music);
    UpdateButtonState();
}

void AudioSettingsUI::ToggleSound() {
    Flip(StoredKeys::Sound);
    // Must come before the click, as this is what raises or lowers the mixer's sound level.
    UpdateButtonState();
    // Heard only when the sound has just been switched on.
    ui::PlayClick();
}

void AudioSettingsUI::UpdateButtonState() {
    UpdateButton(musicButton.Get(), StoredKeys::Music, musicParameter);
    UpdateButton(soundButton.Get(), StoredKeys::Sound, soundParameter);
}

void AudioSettingsUI::UpdateButton(hx::Button* button, const char* key,
                                   const std::string& parameter) {
    const bool on = StoredKeys::GetInt(key) != 0;
    // Starts at the first child, the icon, so the button's own transparent image keeps its zero
    // alpha. A button without children is left untinted.
    if (button && button->transform().childCount() > 0)
        for (hx::UiImage* image :
             button->transform().GetChild(0)->gameObject().GetComponentsInChildren<hx::UiImage>(
                 true))
            image->SetColor(on ? enabledColor : disabledColor);
    // Does not depend on the button: the level is set even when the button is missing, and skipped
    // only when there is no audio.
    if (hx::Audio* audio = hx::Audio::Current())
        audio->mixer().SetFloat(parameter, on ? SoundBase::kOnDb : SoundBase::kOffDb);
}

void AudioSettingsUI::DeclarePressFields(hx::PressFields& fields) {
    fields.Class("AudioSettingsUI")
        .Field("musicButton", musicButton)
        .Field("soundButton", soundButton);
}

}  // namespace hexpop
