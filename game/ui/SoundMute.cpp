/*
 * Keeps a toggle or slider, a mixer parameter and a stored preference in step. A user's change
 * goes through Mute, which stores the level and reads it back, to SetSound, which updates the
 * mixer and the visuals; OnEnable goes straight to SetSound with the stored level. Awake must find
 * the controls before the other methods use them.
 */
#include "game/ui/SoundMute.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/system/StoredKeys.h"
#include "game/ui/SoundBase.h"

namespace hexpop {

void SoundMute::Configure(const hx::RecordReader& values) {
    values.Field("volumeVariable", volumeVariable);
}

void SoundMute::Awake() {
    toggle_ = GetComponent<hx::Toggle>();
    slider_ = GetComponent<hx::Slider>();
}

void SoundMute::Start() {
    hx::Ref<SoundMute> self(this);
    // Both listeners ignore the value they are given; Mute reads the control again through
    // GetStatus.
    if (hx::Toggle* t = toggle_.Get())
        t->onValueChanged.AddListener([self](bool) {
            if (self) self->Mute();
        });
    if (hx::Slider* s = slider_.Get())
        s->onValueChanged.AddListener([self](float) {
            if (self) self->Mute();
        });
}

void SoundMute::OnEnable() {
    SetSound(StoredKeys::GetInt(volumeVariable));
}

bool SoundMute::GetStatus() const {
    // With both controls present the toggle decides. A slider at 0.9 still counts as off, and so
    // does having neither.
    if (const hx::Toggle* t = toggle_.Get()) return t->isOn();
    if (const hx::Slider* s = slider_.Get()) return s->value() >= 1;
    return false;
}

void SoundMute::Mute() {
    hx::Prefs& prefs = hx::Engine::Current().prefs();
    prefs.SetInt(volumeVariable, GetStatus() ? static_cast<int>(SoundBase::kOnDb)
                                             : static_cast<int>(SoundBase::kOffDb));
    prefs.Save();
    SetSound(StoredKeys::GetInt(volumeVariable));
}

void SoundMute::SetSound(int db) {
    if (hx::Audio* audio = hx::Audio::Current())
        audio->mixer().SetFloat(volumeVariable, static_cast<float>(db));
    // A level of exactly 0 counts as on; a negative one shows as off.
    const bool on = db >= 0;
    if (hx::Graphic* g = canvasRenderer.Get()) {
        hx::Color c = g->color();
        c.a = on ? 1.0f : 0.3f;
        g->SetColor(c);
    }
    if (hx::Text* t = text.Get()) t->SetText(on ? "ON" : "OFF");
    // Without notifying: showing the state must not store it again.
    if (hx::Toggle* t = toggle_.Get()) t->SetIsOnWithoutNotify(on);
    // Snaps the slider to an end: a drag to 0.6 is stored as -80 and so lands on 0.
    if (hx::Slider* s = slider_.Get()) s->SetValueWithoutNotify(on ? 1.0f : 0.0f);
}

}  // namespace hexpop
