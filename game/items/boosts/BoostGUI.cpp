/*
 * Runs a boost button: it shows the count and the marks, spends the boost on a tap and opens the
 * shop when spending fails. A tap goes through BuyBoost to Spend, which activates the boost during
 * play, or consumes it and queues it with the BoostManager before a level. The flag
 * spendingBeforeLevel_ carries that choice on to a later purchase in the shop. The selected mark
 * follows the activation events, not the tap. A boost with a ball hands it to the launcher at once
 * or leaves it owed until Update finds the launcher ready.
 */
#include "game/items/boosts/BoostGUI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Records.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/items/boosts/BoostManager.h"
#include "game/items/boosts/IBoostShop.h"
#include "game/items/boosts/LevelModeBoost.h"
#include "game/items/boosts/ScreenContainer.h"
#include "game/levels/LevelLoader.h"
#include "game/popup/MenuManager.h"
#include "game/popup/UiSounds.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BoostBallContainer.h"
#include "game/shooting/LaunchContainer.h"
#include "game/system/BoostResource.h"
#include "game/system/EventManager.h"
#include "game/system/ResourceStore.h"
#include "game/system/StoredKeys.h"

namespace hexpop {

namespace {
CallbackKey Key(const BoostGUI* gui, int tag) {
    return CallbackKey::OfOwner(gui, tag);
}

hx::GameObject* Child(hx::Transform& root, const std::string& path) {
    // Gives null for an empty path as well as for a child that isn't found, so a button may lack
    // some of its parts; Show passes over the missing ones.
    hx::Transform* t = path.empty() ? nullptr : root.Find(path);
    return t ? &t->gameObject() : nullptr;
}

void Show(const hx::Ref<hx::GameObject>& go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

void BoostGUI::Configure(const hx::RecordReader& values) {
    values.Field("boostResource", resourceName_)
        .Field("tap", tap)
        .Field("guiCounter", counterPath_)
        .Field("checkObject", checkPath_)
        .Field("lockObject", lockPath_)
        .Field("numberObject", numberPath_)
        .Field("plusObject", plusPath_)
        .Field("roundObject", roundPath_)
        .Field("iconTransform", iconPath_);
}

void BoostGUI::Awake() {
    hx::Transform& root = transform();
    if (hx::GameObject* go = Child(root, counterPath_)) guiCounter = go->GetComponent<hx::Text>();
    checkObject = Child(root, checkPath_);
    lockObject = Child(root, lockPath_);
    numberObject = Child(root, numberPath_);
    plusObject = Child(root, plusPath_);
    roundObject = Child(root, roundPath_);
    if (hx::GameObject* go = Child(root, iconPath_)) iconTransform = &go->transform();
    button = GetComponent<hx::Button>();
    // A resource that is already set is kept. If the lookup throws, the error is logged and the
    // button lives on without a resource, which is why the other methods test boostResource before
    // using it.
    if (!boostResource && !resourceName_.empty()) {
        try {
            boostResource = ResourceStore::Get().Boost(resourceName_);
        } catch (const std::exception& e) {
            hx::Log::Error("Boost button " + gameObject().name + ": " + e.what());
        }
    }
    if (hx::Button* b = button.Get()) {
        hx::Ref<BoostGUI> self(this);
        clickListener_ = b->onClick.AddListener([self] {
            if (!self) return;
            // The choice is made at the tap: a menu button spends ahead of the level, and the
            // other kind goes through SpendBoost, which requires a level in play.
            if (self->tap == ETap::Menu)
                self->SpendBoostMenu();
            else
                self->SpendBoostPlay();
        });
    }
}

void BoostGUI::OnEnable() {
    boostBallContainer = GetComponent<BoostBallContainer>();
    if (BoostBallContainer* container = boostBallContainer.Get()) UseWorldPointUnder(*container);
    if (boostResource) {
        // The parameters are copied, and they keep their present values when the manager has none
        // for this resource.
        if (const BoostParameters* p = BoostManager::instance().Parameters(*boostResource))
            boostParameters = *p;
        // The icon is built once, stretched over its place.
        if (!icon_ && iconTransform && !boostParameters.iconTemplate.empty()) {
            icon_ = hx::Engine::Current().templates().Instantiate(boostParameters.iconTemplate,
                                                                  iconTransform.Get());
            if (auto* rt =
                    icon_ ? dynamic_cast<hx::RectTransform*>(&icon_->transform()) : nullptr) {
                // Anchors on opposite corners of the parent with no extra size make the icon fill
                // its place, whatever size that has.
                rt->SetAnchors({0, 0}, {1, 1});
                rt->SetSizeDelta({0, 0});
                rt->SetAnchoredPosition({0, 0});
            }
        }
    }
    // Drawn at every enabling, even when already subscribed, because changes made while the button
    // was disabled did not reach it.
    UpdateGUI();
    if (listening_) return;
    EventManager::Get<EGameEvent::BoostActivated>().Subscribe(this, &BoostGUI::Select);
    EventManager::Get<EGameEvent::BoostDeactivated>().Subscribe(this, &BoostGUI::Deselect);
    // The level decides the lock: shown again for each level loaded.
    EventManager::Get<EGameEvent::LevelLoaded>().Subscribe(Key(this, 2),
                                                           [this](const Level*) { UpdateGUI(); });
    if (boostResource)
        boostResource->OnResourceUpdate.Subscribe(Key(this, 1), [this](int) { UpdateGUI(); });
    listening_ = true;
}

void BoostGUI::OnDisable() {
    if (!listening_) return;
    EventManager::Get<EGameEvent::BoostActivated>().Unsubscribe(this, &BoostGUI::Select);
    EventManager::Get<EGameEvent::BoostDeactivated>().Unsubscribe(this, &BoostGUI::Deselect);
    // The tags have to match those used in OnEnable. These two handlers capture a bare this, so
    // they must be gone before the button is.
    EventManager::Get<EGameEvent::LevelLoaded>().Unsubscribe(Key(this, 2));
    if (boostResource) boostResource->OnResourceUpdate.Unsubscribe(Key(this, 1));
    listening_ = false;
}

bool BoostGUI::IsLocked() const {
    // A player with no stored value counts as being at level 1. With openLevel 5 in the
    // parameters, the boost stays locked while the stored value is 1 to 4 and passes this test
    // from 5 on.
    const int openLevel = hx::Engine::Current().prefs().GetInt(StoredKeys::OpenLevel, 1);
    if (openLevel < boostParameters.openLevel) return true;
    // A boost tied to a level mode is also locked whenever the current level isn't one it serves,
    // however far the player has come.
    if (auto* mode = dynamic_cast<const LevelModeBoost*>(boostResource.get()))
        return !mode->Serves(LevelLoader::instance().CurrentLevel.get());
    return false;
}

void BoostGUI::UpdateGUI() {
    const bool locked = IsLocked();
    const int count = boostResource ? boostResource->Resource : 0;
    if (hx::Text* t = guiCounter.Get()) t->SetText(std::to_string(count));
    // At most one of lock, tick, number and plus is shown. The lock wins over the rest, and then
    // the tick: unlocked with a count of 3 shows the number, with 0 the plus, and once selected
    // the tick replaces either.
    Show(checkObject, selected && !locked);
    Show(lockObject, locked);
    Show(roundObject, !locked);
    Show(icon_, !locked);
    Show(numberObject, count > 0 && !selected && !locked);
    Show(plusObject, count <= 0 && !selected && !locked);
}

void BoostGUI::Update() {
    // Not tappable while locked, at work, or while its shop is open.
    if (hx::Button* b = button.Get()) {
        // Worked out in each frame, which also turns the button on again after OpenShop has
        // switched it off and the shop has closed.
        const bool interactable = !IsLocked() && !selected && !shopOpen_;
        if (b->interactable() != interactable) b->SetInteractable(interactable);
    }
    // TakeOwedBall stands last in the condition, so the owed ball is asked for only when the
    // launcher can take it at that moment.
    if (boostResource && boostBallContainer && EventManager::GameStatus() == EStatus::Play &&
        LauncherCanTakeBall() && BoostManager::instance().TakeOwedBall(*boostResource))
        boostBallContainer->ReleaseBoost(boostParameters.ballTemplate);
}

void BoostGUI::SpendBoostMenu() {
    // Set before BuyBoost, because Spend reads it now and OnBoostPurchased may read it much later.
    spendingBeforeLevel_ = true;
    BuyBoost();
}

void BoostGUI::SpendBoostPlay() {
    SpendBoost();
}

void BoostGUI::SpendBoost() {
    // Tested before the flag is changed, so a refused tap leaves no trace.
    if (IsLocked() || EventManager::GameStatus() != EStatus::Play) return;
    spendingBeforeLevel_ = false;
    BuyBoost();
}

// Returns whether the boost was really spent; false, also for a button without a resource, sends
// BuyBoost to the shop.
bool BoostGUI::Spend() {
    if (!boostResource) return false;
    if (!spendingBeforeLevel_) return boostResource->Activate(boostParameters);
    // Before the level there is nothing to act on yet: the boost is spent and marked now, and
    // takes effect when the level starts.
    if (!boostResource->Consume(1)) return false;
    // This event comes back to Select, which sets the tick while the boost waits for its level.
    EventManager::Get<EGameEvent::BoostActivated>().Invoke(boostResource.get());
    BoostManager::instance().AddPending(boostResource);
    return true;
}

void BoostGUI::BuyBoost() {
    if (IsLocked()) return;
    // A failed spend ends the tap here. The shop's purchase callback tries Spend again, so the
    // player needn't tap a second time.
    if (!Spend()) {
        OpenShop();
        return;
    }
    UpdateGUI();
    UiSounds::Play("buyBoost");
    if (!spendingBeforeLevel_) ReleaseBoostBall();
}

void BoostGUI::OpenShop() {
    // Switched off at once, without waiting for the next Update, so that a second tap can't open
    // another shop.
    if (hx::Button* b = button.Get()) b->SetInteractable(false);
    auto* menus = MenuManager::instance();
    // The popup's callbacks run later, perhaps after the button has gone, so they test this
    // reference first.
    hx::Ref<BoostGUI> self(this);
    Popup* popup = menus ? menus
                               ->ShowPopup<BoostShop>(nullptr,
                                                      [self](EPopupResult) {
                                                          if (self) self->shopOpen_ = false;
                                                      })
                               .Get()
                         : nullptr;
    auto* shop = dynamic_cast<IBoostShop*>(popup);
    // Stays false when no popup came up or it is no IBoostShop. Nothing then blocks the button,
    // and the next Update can enable it again.
    shopOpen_ = shop != nullptr;
    if (shop)
        shop->SetBoost(boostParameters, [self] {
            if (self) self->OnBoostPurchased();
        });
}

void BoostGUI::OnBoostPurchased() {
    // Goes by the flag set at the tap that opened the shop. If spending fails even now, the shop
    // isn't opened a second time.
    if (!Spend()) return;
    UpdateGUI();
    if (!spendingBeforeLevel_) ReleaseBoostBall();
}

void BoostGUI::ReleaseBoostBall() {
    // A boost without a ball template acts through its activation alone and has no ball to hand
    // over.
    if (!boostBallContainer || !boostResource || boostParameters.ballTemplate.empty()) return;
    // Handed over at once when the launcher holds its own ball to park, else as soon as it
    // does.
    if (LauncherCanTakeBall())
        boostBallContainer->ReleaseBoost(boostParameters.ballTemplate);
    else
        BoostManager::instance().OweBall(*boostResource);
}

bool BoostGUI::LauncherCanTakeBall() const {
    LaunchContainer* launch = LaunchContainer::Find();
    // The launcher must have a ball loaded, be between switches and have its savedBall place
    // empty, since its own ball is parked while the boost ball is in use. A container that is
    // still switching also has to finish first.
    return launch && launch->BallCharged() && !launch->IsSwitching() && !launch->savedBall &&
           !(boostBallContainer && boostBallContainer->IsSwitching());
}

void BoostGUI::DeclarePressFields(hx::PressFields& fields) {
    fields.Class("BoostGUI").Field("button", button);
}

void BoostGUI::Select(BoostResource* resource) {
    // The event reaches every listening button, so each compares the resource with its own; a
    // button that is already selected has nothing to redraw.
    if (!selected && resource == boostResource.get()) {
        selected = true;
        UpdateGUI();
    }
}

void BoostGUI::Deselect(BoostResource* resource) {
    if (resource != boostResource.get()) return;
    // Cleared before the redraw, because UpdateGUI reads it to choose between the tick and the
    // number or plus.
    selected = false;
    UpdateGUI();
}

}  // namespace hexpop
