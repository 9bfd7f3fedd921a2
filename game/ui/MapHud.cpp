/*
 * Builds the panel of coins and lives that lies over the map and keeps both numbers current. Build
 * puts the nodes together under an inactive canvas, stores them in the component's fields and
 * switches the canvas on last. OnEnable then subscribes to the game manager's two resources and
 * shows their present amounts; OnDisable ends both subscriptions. Between those two calls, each
 * resource event goes straight to the method that rewrites its label.
 */
#include "game/ui/MapHud.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/popup/MenuManager.h"
#include "game/system/GameManager.h"
#include "game/ui/BackButtonMap.h"
#include "game/ui/BuyCoinsEntry.h"
#include "game/ui/CustomButton.h"
#include "game/ui/LifeTimerHandler.h"
#include "game/ui/LifeTimerLabel.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

MapHud* MapHud::Build(const std::string& canvasName) {
    // Over the map and its fireflies, under the popups.
    hx::GameObject* canvas = ui::CreateCanvas(canvasName, 2);
    hx::Transform* root = &canvas->transform();
    // Built inactive: the components start once their fields are set.
    canvas->SetActive(false);
    // Added before the nodes exist, so that each can go into its field as it is made. OnEnable
    // writes to coinsLabel and livesLabel, which is why it must not run before they are set.
    auto* hud = canvas->AddComponent<MapHud>();

    // Anchor {0, 1} is the top left corner, so this sits 230 to the right and 90 down. The lives
    // hang from the top right, {1, 1}, and therefore use a negative x.
    hud->coinsLabel = ui::Counter("Coins", root, "coin", {0, 1}, {230, -90});
    // The coin plus: the coin shop, where coins are bought.
    hx::RectTransform* coinPlus = ui::Node("BuyCoins", root, {0, 1}, {408, -90}, {100, 100});
    ui::Image(coinPlus, "icon_plus")->raycastTarget = true;
    hud->buyCoinsButton = coinPlus->gameObject().AddComponent<CustomButton>();
    hud->buyCoinsButton->onClick.AddListener([] {
        if (MenuManager* menus = MenuManager::instance()) menus->ShowPopup<CoinsShop>();
    });

    hud->livesLabel = ui::Counter("Lives", root, "heart", {1, 1}, {-290, -90});

    hx::RectTransform* timer = ui::Node("LifeTimer", root, {1, 1}, {-262, -178}, {210, 64});
    // A plate of its own keeps the time readable over whatever part of the map is below.
    ui::Image(timer, "panel_dark", true);
    auto* timerLabel = timer->gameObject().AddComponent<LifeTimerLabel>();
    timerLabel->label = ui::ShadowLabel(timer, "", 44, hx::Color{1, 0.95f, 0.7f, 1});
    hud->lifeTimer = timerLabel;

    hx::RectTransform* plus = ui::Node("BuyLife", root, {1, 1}, {-112, -90}, {100, 100});
    auto* plusImage = ui::Image(plus, "icon_plus");
    plusImage->raycastTarget = true;
    auto* plusButton = plus->gameObject().AddComponent<hx::Button>();
    // A plain button, so that it greys while lives are full; the click of every other button.
    plusButton->onClick.AddListener([] { ui::PlayClick(); });
    auto* handler = plus->gameObject().AddComponent<LifeTimerHandler>();
    handler->buyLifeButton = plusButton;
    hud->lifeButton = handler;

    hx::RectTransform* back = ui::Node("BackButton", root, {0, 0}, {110, 115}, {150, 150});
    ui::Image(back, "icon_back")->raycastTarget = true;
    hud->backButton = back->gameObject().AddComponent<BackButtonMap>();
    hud->buyCoinsEntry = BuyCoinsEntry::Build(root);
    canvas->SetActive(true);
    return hud;
}

// The present amount is shown right after subscribing, since the labels would otherwise wait for
// the next change. Without a game manager, or without one of its resources, the label concerned
// keeps the text it was built with.
void MapHud::OnEnable() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    if (gm->coins) {
        gm->coins->OnResourceUpdate.Subscribe(this, &MapHud::ShowCoins);
        ShowCoins(gm->coins->Resource);
    }
    if (gm->life) {
        gm->life->OnResourceUpdate.Subscribe(this, &MapHud::ShowLives);
        ShowLives(gm->life->Resource);
    }
}

// Takes back exactly the object and method pairs that OnEnable subscribed. The manager is looked
// up again and may be gone by now, in which case there is nothing to leave.
void MapHud::OnDisable() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    if (gm->coins) gm->coins->OnResourceUpdate.Unsubscribe(this, &MapHud::ShowCoins);
    if (gm->life) gm->life->OnResourceUpdate.Unsubscribe(this, &MapHud::ShowLives);
}

void MapHud::DeclarePressFields(hx::PressFields& fields) {
    fields.Class("MapHud")
        .Field("buyCoinsButton", buyCoinsButton)
        .Field("buyCoinsEntry", buyCoinsEntry);
}

void MapHud::ShowCoins(int coins) {
    ui::SetShadowLabelText(coinsLabel.Get(), std::to_string(coins));
}

void MapHud::ShowLives(int lives) {
    ui::SetShadowLabelText(livesLabel.Get(), std::to_string(lives));
}

}  // namespace hexpop
