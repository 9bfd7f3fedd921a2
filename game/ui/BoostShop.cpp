/*
 * Builds and runs the popup that sells one boost for coins. Build lays out empty labels and an
 * icon holder, and SetBoost then fills them for the boost on offer and keeps the callback for a
 * purchase. BuyBoost works from the stored parameters, so SetBoost has to come first; until then a
 * press buys nothing.
 */
#include "game/ui/BoostShop.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/system/ResourceStore.h"
#include "game/ui/CustomButton.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/RewardIcon.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

namespace {
using ui::kCentre;
using ui::kInk;
}  // namespace

// Prefers the named template and falls back to a plain sprite when the name is empty, unknown or
// yields no object. A null holder is left alone.
void BuildBoostIcon(hx::RectTransform* holder, const std::string& iconTemplate,
                    const std::string& boostResource) {
    if (!holder) return;
    auto& templates = hx::Engine::Current().templates();
    hx::GameObject* go = nullptr;
    if (!iconTemplate.empty() && templates.Has(iconTemplate))
        go = templates.Instantiate(iconTemplate, holder);
    if (!go) {
        go = hx::GameObject::CreateWith<hx::RectTransform>("Icon", holder);
        auto* image = go->AddComponent<hx::UiImage>();
        image->SetSprite(RewardIconSprite(boostResource));
        image->preserveAspect = true;
        // The picture is only for show and must not catch presses meant for what lies beneath it.
        image->raycastTarget = false;
    }
    // Anchors at the holder's corners with zero offsets make the icon fill the holder at whatever
    // size that has. A template whose root has no RectTransform keeps its own placing.
    if (auto* rt = dynamic_cast<hx::RectTransform*>(&go->transform())) {
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }
}

void BoostShop::Build(hx::GameObject& go, BoostShop& shop) {
    ui::Window w = ui::BuildWindow(go, shop, "Boost", {900, 1100});
    hx::RectTransform* panel = w.panel;
    shop.title = w.title;
    hx::RectTransform* slot = ui::Inset("Picture", panel, {0, 250}, {300, 300});
    shop.icon = ui::Node("Icon", slot, kCentre, {0, 0}, {240, 240});
    shop.amountText = ui::FitLabel(ui::Node("Amount", slot, {1, 0}, {-40, 40}, {160, 90}), "", 72,
                                   {1, 0.95f, 0.5f, 1});
    shop.description = ui::FitLabel(ui::Node("Description", panel, kCentre, {0, -20}, {760, 170}),
                                    "", 54, kInk, true);
    hx::RectTransform* buy = ui::Node("Buy", panel, {0.5f, 0}, {0, 190}, {560, 190});
    shop.BuyBoostButton = ui::Button(buy, "button_green");
    ui::Image(ui::Node("Coin", buy, {0, 0.5f}, {120, 4}, {100, 100}), "coin");
    shop.price = ui::FitLabel(ui::Node("Price", buy, kCentre, {50, 6}, {300, 130}), "", 84);
}

void BoostShop::OnEnable() {
    PopupWithCurrencyLabel::OnEnable();
    Bind(BuyBoostButton, buyKey_, &BoostShop::BuyBoost);
}

// Can be called again for another boost: the labels are overwritten, the old picture is cleared
// and the callback is replaced. A countItems of 3 shows as "+3".
void BoostShop::SetBoost(const BoostParameters& param, std::function<void()> buyCallback) {
    parameters = param;
    if (hx::Button* b = BuyBoostButton.Get()) b->gameObject().SetActive(true);
    if (hx::Text* t = title.Get()) t->SetText(param.title);
    if (hx::Text* t = description.Get()) t->SetText(param.description);
    if (hx::Text* t = price.Get()) t->SetText(std::to_string(param.price));
    if (hx::Text* t = amountText.Get()) t->SetText("+" + std::to_string(param.countItems));
    buySuccess = std::move(buyCallback);
    if (hx::RectTransform* holder = icon.Get()) {
        // Clears the former picture, or the new one would lie on top of it. Counting down keeps
        // the remaining indexes valid even if a child leaves the list as soon as it is destroyed.
        for (int i = holder->childCount() - 1; i >= 0; --i)
            hx::GameObject::Destroy(&holder->GetChild(i)->gameObject());
        BuildBoostIcon(holder, param.iconTemplate, param.boostResource);
    }
}

void BoostShop::BuyBoost() {
    // A second press while the popup is closing would otherwise pay again, and an empty resource
    // name means no boost has been set.
    if (isClosing() || parameters.boostResource.empty()) return;
    auto coins = ResourceStore::Get().Coins();
    // Too few coins: the coin shop opens from Consume, and this shop stays as it was.
    if (!coins || !coins->Consume(parameters.price)) return;
    // Runs only once the coins are paid; the effect starts from the button's place.
    if (hx::Button* b = BuyBoostButton.Get()) ShowCoinsSpendFX(b->transform().position());
    if (auto boost = ResourceStore::Get().Boost(parameters.boostResource)) {
        boost->Add(parameters.countItems);
        // Saved right after the boost is added, so the purchase is not left to a later save.
        hx::Engine::Current().prefs().Save();
    } else {
        hx::Log::Error("Boost shop: no boost resource " + parameters.boostResource);
    }
    Close();
    // Comes last, so the callback finds the boost already added and this popup already told to
    // close.
    if (buySuccess) buySuccess();
}

void BoostShop::DeclareFields(hx::PressFields& fields) {
    PopupWithCurrencyLabel::DeclareFields(fields);
    fields.Class("BoostShop").Field("BuyBoostButton", BuyBoostButton);
}

}  // namespace hexpop
