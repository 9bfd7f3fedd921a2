#include "game/ui/Banner.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

void BuildBanner(hx::GameObject& go, const std::string& text) {
    auto* root = &go.transform();
    hx::RectTransform* ribbon = ui::Node("Ribbon", root, {0.5f, 0.5f}, {0, 120}, {900, 220});
    ui::Image(ribbon, "panel_header", true);
    ui::Label(ui::Node("Text", ribbon, {0.5f, 0.5f}, {0, 6}, {900, 200}), text, 96);
}

void Banner::AfterShowAnimation() {
    Popup::AfterShowAnimation();
    StartCoroutine(StayThenClose());
}

hx::Routine Banner::StayThenClose() {
    co_await hx::WaitForSecondsRealtime(kStaySeconds);
    Close();
}

}  // namespace hexpop
