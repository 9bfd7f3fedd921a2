#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PressFields.h"
#include "game/system/BoostSettings.h"

namespace hx {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace hx

namespace hexpop {

class BoostBallContainer;
class BoostResource;

// A boost button: locked below its boost's openLevel, available (the count shows), empty (a
// tap opens the boost shop) or selected (the boost is at work; not tappable). On the level's
// screen it spends in play and hands a boost ball to the launcher through the container on
// the same object; in a menu before the level it spends for the level to come.
class BoostGUI : public hx::Component, public hx::IPressFields {
public:
    // What a tap calls: SpendBoostPlay on the level's screen, SpendBoostMenu in a menu.
    enum class ETap { Play, Menu };

    std::shared_ptr<BoostResource> boostResource;
    hx::Ref<hx::Text> guiCounter;
    hx::Ref<hx::GameObject> checkObject;
    hx::Ref<hx::GameObject> lockObject;
    hx::Ref<hx::GameObject> numberObject;
    hx::Ref<hx::GameObject> plusObject;
    hx::Ref<hx::GameObject> roundObject;
    hx::Ref<hx::Transform> iconTransform;
    hx::Ref<hx::Button> button;
    bool selected = false;
    BoostParameters boostParameters;
    hx::Ref<BoostBallContainer> boostBallContainer;
    ETap tap = ETap::Play;

    void SpendBoostMenu();
    void SpendBoostPlay();
    void SpendBoost();
    void BuyBoost();
    void OnBoostPurchased();
    void Select(BoostResource* resource);
    void Deselect(BoostResource* resource);
    // Locked below the boost's openLevel, and for a level that the boost does not serve.
    bool IsLocked() const;
    bool IsSelected() const { return selected; }
    bool IsShopOpen() const { return shopOpen_; }
    void UpdateGUI();

    // A script presses it as BoostGUI.button.
    void DeclarePressFields(hx::PressFields& fields) override;

    void Configure(const hx::RecordReader& values) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Spends one; false when none is left. Before the level the boost waits for its start.
    bool Spend();
    void ReleaseBoostBall();
    bool LauncherCanTakeBall() const;
    void OpenShop();

    std::string resourceName_;
    std::string counterPath_ = "Number/Counter";
    std::string checkPath_ = "Check";
    std::string lockPath_ = "Lock";
    std::string numberPath_ = "Number";
    std::string plusPath_ = "Plus";
    std::string roundPath_ = "Round";
    std::string iconPath_ = "Round/Icon";
    hx::Ref<hx::GameObject> icon_;
    int clickListener_ = 0;
    bool listening_ = false;
    bool shopOpen_ = false;
    bool spendingBeforeLevel_ = false;
};

}  // namespace hexpop

HX_ENUM_NAMES(hexpop::BoostGUI::ETap, {hexpop::BoostGUI::ETap::Play, "SpendBoostPlay"},
              {hexpop::BoostGUI::ETap::Menu, "SpendBoostMenu"});
