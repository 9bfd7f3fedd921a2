#include "payment/deposit/WaittingView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "net/WaittingUI.h"

namespace hexpop {

void WaittingView::Awake() {
    if (hx::Transform* o = transform().Find("Overlay")) overlay_ = &o->gameObject();
    if (hx::Transform* c = transform().Find("Overlay/Box/Caption"))
        caption_ = c->gameObject().GetComponent<hx::Text>();
    auto* waiting = gameObject().GetComponent<WaittingUI>();
    if (!waiting) return;
    hx::Ref<WaittingView> self(this);
    waiting->onShown = [self](const std::string&, const WaittingUI::Cell& cell) {
        if (self) self->Refresh(cell.captionVisible ? cell.caption : DefaultCaption);
    };
    waiting->onHidden = [self](const std::string&, const WaittingUI::Cell&) {
        if (self) self->Refresh("");
    };
}

void WaittingView::OnDestroy() {
    if (auto* waiting = gameObject().GetComponent<WaittingUI>()) {
        waiting->onShown = nullptr;
        waiting->onHidden = nullptr;
    }
}

bool WaittingView::visible() const {
    return overlay_ && overlay_->activeSelf();
}

void WaittingView::Refresh(const std::string& caption) {
    auto* waiting = gameObject().GetComponent<WaittingUI>();
    const bool show = waiting && waiting->HasOpenedUI();
    if (overlay_ && overlay_->activeSelf() != show) overlay_->SetActive(show);
    if (caption_ && !caption.empty()) caption_->SetText(caption);
}

}  // namespace hexpop
