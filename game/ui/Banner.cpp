/*
 * Once the popup is shown, a coroutine counts its stay in real time and then closes it.
 */
#include "game/ui/Banner.h"

namespace hexpop {

void Banner::AfterShowAnimation() {
    Popup::AfterShowAnimation();
    StartCoroutine(StayThenClose());
}

hx::Routine Banner::StayThenClose() {
    co_await hx::WaitForSecondsRealtime(kStaySeconds);
    Close();
}

}  // namespace hexpop
