/*
 * Gives a popup a currency panel that is its sibling and ties the panel's life to its own. Awake
 * creates the panel hidden, AfterShowAnimation reveals it, and Close or OnDestroy removes it.
 * Since the panel is not a child, it would not go with the popup by itself.
 */
#include "game/ui/PopupWithCurrencyLabel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/popup/UiSounds.h"
#include "game/ui/ScaleToFit.h"
#include "game/ui/TopPanel.h"

namespace hexpop {

void PopupWithCurrencyLabel::Configure(const hx::RecordReader& values) {
    Popup::Configure(values);
    values.Field("topPanelTemplate", topPanelTemplate);
}

void PopupWithCurrencyLabel::Awake() {
    auto& templates = hx::Engine::Current().templates();
    // A panel assigned beforehand is kept, and an empty or unregistered template name leaves the
    // popup without one, which is why the other methods test topPanel.
    if (!topPanel && !topPanelTemplate.empty() && templates.Has(topPanelTemplate))
        if (hx::GameObject* go = templates.Instantiate(topPanelTemplate, transform().parent())) {
            topPanel = go->GetComponent<TopPanel>();
            go->SetActive(false);
            // The panel keeps its size on a short window while the window shrinks: the
            // window's ribbon and close button stay below it.
            if (auto* band = dynamic_cast<hx::RectTransform*>(&go->transform()))
                for (ScaleToFit* fit : gameObject().GetComponentsInChildren<ScaleToFit>(true))
                    if (fit->reachUp > 0) fit->reserveTop = band->sizeDelta().y;
        }
    Popup::Awake();
}

void PopupWithCurrencyLabel::AfterShowAnimation() {
    if (TopPanel* panel = topPanel.Get()) panel->gameObject().SetActive(true);
    Popup::AfterShowAnimation();
}

void PopupWithCurrencyLabel::Close() {
    // Read before the base call, which may itself start the closing; a repeated Close then leaves
    // the panel alone.
    const bool first = !isClosing();
    Popup::Close();
    if (first && topPanel) hx::GameObject::Destroy(&topPanel->gameObject());
}

void PopupWithCurrencyLabel::OnDestroy() {
    // A popup that goes without closing (its scene object destroyed) takes its panel along.
    if (topPanel) hx::GameObject::Destroy(&topPanel->gameObject());
}

void PopupWithCurrencyLabel::ShowCoinsSpendFX(hx::Vec3 position) {
    UiSounds::Play("coinsSpend");
    auto& templates = hx::Engine::Current().templates();
    // The clip has already played, so a missing effect template costs just the picture.
    if (!templates.Has("FX/CoinsSpendFX")) return;
    if (hx::GameObject* fx = templates.Instantiate("FX/CoinsSpendFX", transform().parent())) {
        // Placed in world coordinates after parenting, so the parent's own offset does not shift
        // the effect.
        fx->transform().SetPosition(position);
        fx->transform().SetRotation(0);
        fx->transform().SetLocalScale({1, 1, 1});
    }
}

void PopupWithCurrencyLabel::DeclareFields(hx::PressFields& fields) {
    fields.Class("PopupWithCurrencyLabel").Field("topPanel", topPanel);
}

}  // namespace hexpop
