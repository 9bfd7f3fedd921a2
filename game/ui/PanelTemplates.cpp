/*
 * Registers the UI component types under the names templates use, and builds the currency panel,
 * the flying amount text and two burst effects in code. RegisterPanelTemplates is the way in: it
 * hands each build function to Builder, which registers it only if the name is still free. A build
 * function receives a bare object and adds children, components and the links between them. The
 * panel refers to the coin text and the icon burst by template name, so those names must match the
 * ones registered at the end.
 */
#include "game/ui/PanelTemplates.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiImage.h"
#include "game/ui/AnimateTransform.h"
#include "game/ui/AnimationEvents.h"
#include "game/ui/BezierGridLayout.h"
#include "game/ui/CoinAnim.h"
#include "game/ui/CoinsLabel.h"
#include "game/ui/CustomButton.h"
#include "game/ui/Label.h"
#include "game/ui/LevelLabel.h"
#include "game/ui/LifeLabel.h"
#include "game/ui/PlusBuyButton.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/RewardedButtonHandler.h"
#include "game/ui/ScaleToFit.h"
#include "game/ui/TopPanel.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

namespace {

using ui::kCentre;
// Shared by the panel's root and its row of counters, so both keep the same height.
constexpr float kPanelHeight = 190;

using ui::FitLabel;
using ui::Image;
using ui::Node;

// A dark pill with the icon over its left end and the amount in it.
hx::RectTransform* Pill(const std::string& name, hx::RectTransform* parent, hx::Vec2 anchor,
                        hx::Vec2 offset, const std::string& sprite, hx::UiImage** icon,
                        hx::Text** amount) {
    // The pill is 110 high and its icon 150, so the icon stands out beyond the pill's edges.
    hx::RectTransform* pill = Node(name, parent, anchor, offset, {340, 110});
    Image(pill, "panel_dark", true);
    *icon = Image(Node("Icon", pill, {0, 0.5f}, {10, 4}, {150, 150}), sprite);
    *amount = ui::Shadowed(FitLabel(Node("Amount", pill, kCentre, {25, 2}, {180, 90}), "", 66));
    return pill;
}

// Lays out the panel from back to front: band, row, then the coin and life counters. Each label
// component gets pointers to the icon and text that Pill made for it.
void BuildTopPanel(hx::GameObject& go) {
    // The result is used unchecked: Builder registers these templates with a RectTransform, and
    // the layout depends on that.
    auto* root = dynamic_cast<hx::RectTransform*>(&go.transform());
    // Anchored to both top corners with no extra width, the panel is as wide as its parent; the
    // pivot on its top edge lets the 190 units hang downward.
    root->SetAnchors({0, 1}, {1, 1});
    root->SetPivot({0.5f, 1});
    root->SetSizeDelta({0, kPanelHeight});
    root->SetAnchoredPosition({0, 0});
    // A band behind the counters, so that they read over whatever is under the panel.
    Image(ui::Fill("Band", root), "panel_dark", true)->SetColor({1, 1, 1, 0.85f});
    // The counters keep their places on a reference-wide row, shrunk on a narrower window.
    hx::RectTransform* row = Node("Row", root, kCentre, {0, 0}, {1080, kPanelHeight});
    // Only the row is scaled; the band lies outside it and still spans the full width.
    row->gameObject().AddComponent<ScaleToFit>();
    auto* panel = go.AddComponent<TopPanel>();
    panel->coisTextTemplate = "UI/CoinsText";
    panel->fxTemplate = "FX/IconBurst";

    // Pill overwrites both pointers on each call, so the coin label must take its pair before the
    // life pill is made.
    hx::UiImage* icon = nullptr;
    hx::Text* amount = nullptr;
    hx::RectTransform* coins = Pill("Coins", row, {0, 0.5f}, {250, -10}, "coin", &icon, &amount);
    auto* coinsLabel = coins->gameObject().AddComponent<CoinsLabel>();
    coinsLabel->icon = icon;
    coinsLabel->label = amount;
    hx::RectTransform* plus = Node("Buy", coins, {1, 0.5f}, {-5, 2}, {110, 110});
    auto* buy = plus->gameObject().AddComponent<PlusBuyButton>();
    hx::UiImage* plusImage = Image(plus, "icon_plus");
    // The plus picture has to catch pointer hits itself, as it is also the graphic the button
    // works with.
    plusImage->raycastTarget = true;
    buy->SetTargetGraphic(plusImage);
    coinsLabel->buyButton = buy;
    panel->coinsLabel = coinsLabel;

    hx::RectTransform* lives = Pill("Lives", row, {1, 0.5f}, {-250, -10}, "heart", &icon, &amount);
    auto* lifeLabel = lives->gameObject().AddComponent<LifeLabel>();
    lifeLabel->icon = icon;
    lifeLabel->label = amount;
    // Where the refill time goes, beside the amount.
    amount->rectTransform()->SetAnchoredPosition({-20, 2});
    // Half the 180 units Pill gave it, which together with the shift to the left makes room for
    // the timer at the right end.
    amount->rectTransform()->SetSizeDelta({90, 90});
    FitLabel(Node("Timer", lives, {1, 0.5f}, {-80, 2}, {150, 80}), "", 44, {1, 0.93f, 0.7f, 1});
    panel->lifeLabel = lifeLabel;
}

// A bold amount in gold with a dark edge, for the fly-ins.
void BuildCoinsText(hx::GameObject& go) {
    auto* root = dynamic_cast<hx::RectTransform*>(&go.transform());
    root->SetAnchors(kCentre, kCentre);
    root->SetSizeDelta({400, 130});
    ui::Shadowed(
        ui::Label(Node("Text", root, kCentre, {0, 0}, {400, 130}), "", 96, {1, 0.86f, 0.25f, 1}),
        {0.3f, 0.12f, 0.02f, 0.85f});
}

// A ring of light that grows and fades where something lands, then goes.
void BuildBurst(hx::GameObject& go, const std::string& sprite, hx::Color color, float size,
                float seconds) {
    auto* root = dynamic_cast<hx::RectTransform*>(&go.transform());
    root->SetAnchors(kCentre, kCentre);
    root->SetSizeDelta({size, size});
    Image(root, sprite)->SetColor(color);
    // Gives the alpha track one value that fades the whole object.
    go.AddComponent<hx::CanvasGroup>();
    go.AddComponent<AnimationEvents>();
    using P = hx::EAnimatedProperty;
    hx::AnimatorState play;
    play.name = "burst";
    play.length = seconds;
    // Both tracks act on the root, hence the empty path. Growth is fast at first while the fade
    // starts slowly: halfway through, the scale is already 1.125 and the alpha still 0.75. A burst
    // of size 220 grows from 66 to 308 units.
    play.motion = {ui::Track("", P::Scale, 0.3f, 1.4f, 0, seconds, hx::EEase::OutQuad),
                   ui::Track("", P::Alpha, 1, 0, 0, seconds, hx::EEase::InQuad)};
    // Placed at the very end of the state, so that removal doesn't cut the fade short.
    play.events = {{"Destroy", seconds}};
    hx::AnimatorController c;
    c.states = {play};
    ui::AddAnimator(go, c);
}

void Builder(hx::Templates& templates, const std::string& name, hx::Templates::Builder build) {
    // A template already registered under the name wins over the one built in code, and a repeated
    // call leaves the first builder in place.
    if (!templates.Has(name)) templates.RegisterBuilder(name, std::move(build), "RectTransform");
}

}  // namespace

// Unlike the builders below, the component types are registered without asking whether the name is
// taken.
void RegisterPanelTemplates(hx::Templates& templates) {
    hx::RegisterUiComponents(templates);
    templates.RegisterComponent<CustomButton>("CustomButton");
    templates.RegisterComponent<RewardedButton>("RewardedButton");
    templates.RegisterComponent<PlusBuyButton>("PlusBuyButton");
    templates.RegisterComponent<Label>("Label");
    templates.RegisterComponent<CoinsLabel>("CoinsLabel");
    templates.RegisterComponent<LifeLabel>("LifeLabel");
    templates.RegisterComponent<LevelLabel>("LevelLabel");
    templates.RegisterComponent<TopPanel>("TopPanel");
    templates.RegisterComponent<ScaleToFit>("ScaleToFit");
    templates.RegisterComponent<AnimationEvents>("AnimationEvents");
    templates.RegisterComponent<AnimateTransform>("AnimateTransform");
    templates.RegisterComponent<BezierGridLayout>("BezierGridLayout");
    templates.RegisterComponent<RewardedButtonHandler>("RewardedButtonHandler");
    templates.RegisterComponent<CoinAnim>("CoinAnim");
    Builder(templates, "UI/TopPanel", BuildTopPanel);
    Builder(templates, "UI/CoinsText", BuildCoinsText);
    // The lambda fixes sprite, colour, size and seconds, since a builder receives nothing but the
    // object. The two bursts differ in these values alone.
    Builder(templates, "FX/IconBurst", [](hx::GameObject& go) {
        BuildBurst(go, "glow", {1, 0.95f, 0.6f, 1}, 220, 0.4f);
    });
    Builder(templates, "FX/CoinsSpendFX", [](hx::GameObject& go) {
        BuildBurst(go, "particle_star", {1, 0.85f, 0.3f, 1}, 260, 0.5f);
    });
}

}  // namespace hexpop
