/*
 * Moves an image's alpha towards maxValue or minValue, frame by frame. The Fade methods set the
 * direction, Update advances it and Apply writes the result to the image.
 */
#include "game/popup/Fader.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/time/Time.h"
#include "engine/ui/UiImage.h"

namespace hexpop {

void Fader::Configure(const hx::RecordReader& values) {
    values.Field("fadeTime", fadeTime).Field("minValue", minValue).Field("maxValue", maxValue);
}

void Fader::Awake() {
    if (!fader) fader = GetComponent<hx::UiImage>();
    Apply();
}

void Fader::FadeIn() {
    fadeIn = true;
    if (fader) fader->gameObject().SetActive(true);
}

void Fader::FadeOut() {
    fadeIn = false;
}

void Fader::FadeAfterLoadingScene() {
    currentAlpha = 1.0f;
    fadeIn = false;
    Apply();
}

void Fader::Update() {
    // Settled clear: nothing to do on an idle frame.
    if (!fadeIn && currentAlpha <= minValue) return;
    // Unscaled time keeps the fade going while the game's time is stopped.
    Step(hx::Time::unscaledDeltaTime());
}

void Fader::Step(float dt) {
    // With fadeTime 0.5 a frame of 0.1 s moves alpha by 0.2; a fadeTime of 0 or less jumps by 1.
    const float step = fadeTime > 0 ? dt / fadeTime : 1.0f;
    currentAlpha += fadeIn ? step : -step;
    currentAlpha = std::max(minValue, std::min(currentAlpha, maxValue));
    Apply();
}

void Fader::Apply() {
    hx::UiImage* image = fader.Get();
    if (!image) return;
    image->raycastTarget = blocksTaps && currentAlpha > 0;
    hx::Color c = image->color();
    c.a = currentAlpha;
    image->SetColor(c);
}

}  // namespace hexpop
