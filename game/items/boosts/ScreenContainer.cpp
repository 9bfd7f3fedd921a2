/*
 * Gives a container under an overlay canvas a worldPoint function that turns its pixel position
 * into a world point; any other container has worldPoint cleared.
 */
#include "game/items/boosts/ScreenContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallContainerBase.h"
#include "game/shooting/GameCamera.h"

namespace hexpop {

void UseWorldPointUnder(BallContainerBase& container) {
    auto* canvas = container.GetComponentInParent<hx::Canvas>();
    if (!canvas || canvas->renderMode != hx::ERenderMode::ScreenSpaceOverlay) {
        container.worldPoint = nullptr;
        return;
    }
    hx::Ref<BallContainerBase> self(&container);
    container.worldPoint = [self] {
        if (!self) return hx::Vec3{};
        const hx::Vec3 pixels = self->transform().position();
        // Found on each call rather than captured, so the camera in use at that moment counts;
        // without a GameCamera null is passed.
        hx::Camera* camera = nullptr;
        if (auto* gc = GameCamera::instance()) camera = gc->Camera();
        return hx::RectTransformUtility::ScreenToWorldPoint(camera, {pixels.x, pixels.y});
    };
}

}  // namespace hexpop
