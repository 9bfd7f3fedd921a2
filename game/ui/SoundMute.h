#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace hx {
class Graphic;
class Slider;
class Text;
class Toggle;
}  // namespace hx

namespace hexpop {

// A mute switch on a toggle or a slider: the level it sets (0 dB on, -80 dB off) is both the
// mixer parameter and the stored key named volumeVariable; the switch greys out and reads
// "OFF" while muted.
class SoundMute : public hx::Component {
public:
    std::string volumeVariable = "soundVolume";
    hx::Ref<hx::Graphic> canvasRenderer;
    hx::Ref<hx::Text> text;

    void Configure(const hx::RecordReader& values) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;

    // On: the toggle is on, or the slider stands at 1.
    bool GetStatus() const;
    void Mute();
    void SetSound(int db);

private:
    hx::Ref<hx::Toggle> toggle_;
    hx::Ref<hx::Slider> slider_;
};

}  // namespace hexpop
