/*
 * Builds a green "Buy coins" button placed 230 right of and 215 below the parent's top-left
 * corner. A press plays the click sound and opens the coin purchase; the listener captures
 * nothing, so it holds no reference to the screen it sits on.
 */
#include "game/ui/BuyCoinsEntry.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/ui/UiBuilder.h"
#include "payment/deposit/DepositSetup.h"

namespace hexpop {

hx::Button* BuyCoinsEntry::Build(hx::Transform* parent) {
    hx::RectTransform* node = ui::Node(NodeName, parent, {0, 1}, {230, -215}, {300, 110});
    auto* plate = node->gameObject().AddComponent<hx::UiImage>();
    plate->SetSprite("button_green");
    plate->type = hx::UiImage::EType::Sliced;
    auto* button = node->gameObject().AddComponent<hx::Button>();
    button->onClick.AddListener([] {
        ui::PlayClick();
        OpenCoinPurchase();
    });
    ui::Label(ui::Node("Caption", node, {0.5f, 0.5f}, {0, 4}, {300, 100}), "Buy coins", 46);
    return button;
}

}  // namespace hexpop
