/*
 * Builds the life shop window in code and hands the LifeShop the two references it works with: the
 * buy button and the place the lives fly from. The countdown is kept up to date by a component
 * added to its own node, so the builder only makes the label for it.
 */
#include "game/ui/LifeShopLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ui/CustomButton.h"
#include "game/ui/LifeShop.h"
#include "game/ui/LifeTimerLabel.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/PriceRefillLabel.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

namespace {
using ui::kCentre;
using ui::kInk;

using ui::FitLabel;
using ui::Image;
using ui::Node;
}  // namespace

void BuildLifeShop(hx::GameObject& go, LifeShop& shop) {
    ui::Window w = ui::BuildWindow(go, shop, "More lives", {900, 1080});
    hx::RectTransform* panel = w.panel;

    hx::RectTransform* heart = Node("Heart", panel, kCentre, {0, 250}, {300, 300});
    Image(Node("Glow", heart, kCentre, {0, 0}, {460, 460}), "glow")
        ->SetColor({1, 0.55f, 0.6f, 0.8f});
    Image(heart, "heart");
    // AnimLife starts the flight at this node, so the lives leave from the big heart; without it
    // they would start at the popup's own position.
    shop.iconPos = heart;
    FitLabel(Node("Offer", panel, kCentre, {0, 50}, {760, 90}), "Refill all your lives", 64, kInk);

    // The time to the next free life: waiting is always a way back into play.
    hx::RectTransform* wait = ui::Inset("Wait", panel, {0, -90}, {700, 130});
    FitLabel(Node("Caption", wait, {0, 0.5f}, {230, 0}, {400, 100}), "Next life in", 54);
    hx::RectTransform* time = Node("Time", wait, {1, 0.5f}, {-140, 0}, {230, 100});
    auto* timer = time->gameObject().AddComponent<LifeTimerLabel>();
    // The label is set directly, so the timer does not rely on Awake finding a text on its object.
    timer->label = ui::Shadowed(FitLabel(time, "", 60, hx::Color{1, 0.9f, 0.45f, 1}));

    // The buy button: a coin and the price; the price is the button's first text.
    hx::RectTransform* buy = Node("Buy", panel, {0.5f, 0}, {0, 190}, {560, 200});
    shop.buyLifeButton = ui::Button(buy, "button_green");
    // LifeShop::OnEnable writes the price into the first text it finds under the button, so a
    // label placed ahead of this one would take the price instead.
    hx::RectTransform* price = Node("Price", buy, {0.5f, 0.5f}, {50, 8}, {260, 130});
    ui::Shadowed(FitLabel(price, "", 90));
    price->gameObject().AddComponent<PriceRefillLabel>();
    Image(Node("Coin", buy, kCentre, {-130, 6}, {110, 110}), "coin");
}

}  // namespace hexpop
