#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PressFields.h"

namespace hx {
class Transform;
}

namespace hexpop {

class CoinsLabel;
class Label;
class LifeLabel;

// The currency panel: the player's coins and lives. Amounts won or bought fly in as icons
// from where they were won, with a floating amount text, a punch of the counter and one
// sound.
class TopPanel : public hx::Component, public hx::IPressFields {
public:
    // Icons that fly for one amount.
    static constexpr int kIcons = 4;
    // The spread of the icons around the start and the rise of the amount text, in canvas
    // units (the reference screen is 1080 wide).
    static constexpr float kSpread = 100;
    static constexpr float kTextRise = 100;

    hx::Tween doPunchScale;
    hx::Ref<CoinsLabel> coinsLabel;
    hx::Ref<LifeLabel> lifeLabel;
    // Template of the floating amount text (a Text on its root or below it).
    std::string coisTextTemplate;
    // Template built where each flying icon lands.
    std::string fxTemplate;

    // From startPosition (world) to the coin or life counter; callBack runs 0.5 s after the
    // last icon lands.
    void AnimateCoins(hx::Vec3 startPosition, const std::string& rewardDataCount,
                      std::function<void()> callBack);
    void AnimateLife(hx::Vec3 startPosition, const std::string& rewardDataCount,
                     std::function<void()> callBack);
    void Animate(const std::string& fxTemplate, const std::string& clip, Label* label,
                 hx::Vec3 startPosition, const std::string& text, std::function<void()> callBack);
    // The amount text at a world position: fades in as it rises, then fades out.
    void PopupText(hx::Vec3 position, const std::string& text);
    // One icon's flight: grows from nothing with an overshoot, turns and moves to targetPos,
    // after a random delay below 0.5 s; callback on arrival, then the icon goes.
    void StartAnim(hx::Transform* targetTransform, hx::Vec3 targetPos,
                   std::function<void()> callback);

    void Configure(const hx::RecordReader& values) override;
    void DeclarePressFields(hx::PressFields& fields) override;

private:
    // Canvas units to world units (pixels) for this panel.
    float WorldPerCanvasUnit() const;
};

}  // namespace hexpop
