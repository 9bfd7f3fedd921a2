/*
 * Sends the camera to its start and, when that calls back, plays two clips 0.8 seconds apart;
 * without a camera the clips start at once.
 */
#include "game/ui/PrePlayBanner.h"

#include "engine/tween/DOTween.h"
#include "game/popup/UiSounds.h"

#if __has_include("game/shooting/GameCamera.h")
#include "game/shooting/GameCamera.h"
#define HEXPOP_HAVE_GAME_CAMERA 1
#endif

namespace hexpop {

void PrePlayBanner::OnEnable() {
    Popup::OnEnable();
    // Tested in the callback, since the banner may be gone before the camera arrives.
    hx::Ref<PrePlayBanner> self(this);
    auto play = [self] {
        if (self) self->PlayGame();
    };
#if HEXPOP_HAVE_GAME_CAMERA
    if (auto* camera = GameCamera::instance()) {
        camera->MoveToStartingPosition(play);
        return;
    }
#endif
    play();
}

void PrePlayBanner::PlayGame() {
    UiSounds::Play("readyGo_0");
    // The link drops the second clip if the banner is destroyed first.
    hx::DOTween::DelayedCall(0.8f, [] { UiSounds::Play("readyGo_1"); }).SetLink(this);
}

}  // namespace hexpop
