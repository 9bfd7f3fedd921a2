#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace hx {
class UiImage;
}

namespace hexpop {

// The darkening overlay behind popups: a full-screen image whose alpha swings towards
// maxValue while fading in and towards minValue while fading out. While it is dark at all
// it catches every tap, so nothing behind a darkened screen can be pressed, unless
// blocksTaps is off (the tutorial's darkening, under which the player aims and shoots).
class Fader : public hx::Component {
public:
    // The overlay image; the one on the fader's own object when none is given.
    hx::Ref<hx::UiImage> fader;
    bool fadeIn = false;
    // Seconds for a full swing of 1.0 in alpha.
    float fadeTime = 0.5f;
    float currentAlpha = 0;
    float minValue = 0;
    // Not 1: the darkened scene stays visible.
    float maxValue = 0.8f;
    bool blocksTaps = true;

    void FadeIn();
    void FadeOut();
    bool IsFaded() const { return currentAlpha >= maxValue; }
    // A freshly loaded scene starts dark and lightens.
    void FadeAfterLoadingScene();

    // Moves the alpha by dt (real seconds) and shows it.
    void Step(float dt);

    void Configure(const hx::RecordReader& values) override;
    void Awake() override;
    void Update() override;

private:
    void Apply();
};

}  // namespace hexpop
