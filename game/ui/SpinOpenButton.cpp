/*
 * Builds the wheel's button on its own canvas and keeps its free-spin mark in step with the stored
 * FreeSpin value. A tap runs OpenSpin, which shows the LuckySpin popup; the popup's result
 * callback runs CheckFree again, so the mark follows what was stored meanwhile. Both callbacks
 * hold a Ref to the component and test it, so one destroyed in between is skipped.
 */
#include "game/ui/SpinOpenButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/popup/MenuManager.h"
#include "game/system/StoredKeys.h"
#include "game/ui/CustomButton.h"
#include "game/ui/LuckySpin.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

SpinOpenButton* SpinOpenButton::BuildOverlay() {
    auto* go = hx::GameObject::CreateWith<hx::RectTransform>("SpinCanvas");
    auto* canvas = go->AddComponent<hx::Canvas>();
    canvas->sortingOrder = 1;
    go->AddComponent<hx::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    canvas->UpdateRootRect();
    // Lower left, its "FREE" mark (which hangs below the button) well clear of the map's
    // back button under it.
    hx::RectTransform* node = ui::Node("Spin", &go->transform(), {0, 0}, {150, 410}, {220, 220});
    auto* self = node->gameObject().AddComponent<SpinOpenButton>();
    self->spinButton = ui::Button(node, "button_yellow");
    ui::Image(ui::Node("Wheel", node, {0.5f, 0.5f}, {0, 10}, {160, 160}), "ball_center");
    hx::RectTransform* free = ui::Node("Free", node, {0.5f, 0}, {0, 0}, {220, 70});
    ui::Image(free, "panel_header", true);
    ui::FitLabel(ui::Node("Text", free, {0.5f, 0.5f}, {0, 4}, {200, 60}), "FREE", 46);
    self->freeSpinLabel = &free->gameObject();
    // Called by hand because spinButton and freeSpinLabel are set only after AddComponent: a run
    // before this point would find no button to listen to.
    self->OnEnable();
    return self;
}

void SpinOpenButton::OnEnable() {
    // spinKey_ stays below 0 until a listener is added, so enabling again does not make one tap
    // open two popups.
    if (hx::Button* b = spinButton.Get(); b && spinKey_ < 0) {
        hx::Ref<SpinOpenButton> self(this);
        spinKey_ = b->onClick.AddListener([self] {
            if (self) self->OpenSpin();
        });
    }
    CheckFree();
}

void SpinOpenButton::CheckFree() {
    if (hx::GameObject* label = freeSpinLabel.Get())
        label->SetActive(StoredKeys::GetInt(StoredKeys::FreeSpin) == 0);
}

void SpinOpenButton::OpenSpin() {
    auto* menus = MenuManager::instance();
    if (!menus) return;
    hx::Ref<SpinOpenButton> self(this);
    menus->ShowPopup<LuckySpin>(nullptr, [self](EPopupResult) {
        if (self) self->CheckFree();
    });
}

void SpinOpenButton::DeclarePressFields(hx::PressFields& fields) {
    fields.Class("SpinOpenButton").Field("spinButton", spinButton);
}

}  // namespace hexpop
