#include "game/ui/MapObjectAppearance.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace hexpop {

namespace {
constexpr const char* kAppear = "appear";
}

void MapObjectAppearance::Awake() {
    animateTransform = dynamic_cast<hx::RectTransform*>(&transform());
    animator = gameObject().GetComponent<hx::Animator>();
    for (hx::Transform* t = transform().parent(); t && !canvas; t = t->parent())
        canvas = t->gameObject().GetComponent<hx::Canvas>();
    // Hidden until it appears; the animator waits switched off, so a decoration out of view
    // costs one visibility check a frame.
    if (hx::Animator* a = animator.Get(); a && a->HasState(kAppear)) {
        transform().SetLocalScale(0);
        a->SetEnabled(false);
    }
}

bool MapObjectAppearance::IsVisible() const {
    // Under the canvas (drawn over the screen) a world position is a screen position.
    const hx::Vec3 at = transform().position();
    const auto& screen = hx::Engine::Current().screen();
    return at.x >= 0 && at.x <= static_cast<float>(screen.width) && at.y >= 0 &&
           at.y <= static_cast<float>(screen.height);
}

void MapObjectAppearance::Update() {
    hx::Animator* a = animator.Get();
    if (!a) return;
    if (!_isVisible) {
        // Only a scroll (a move of the map) can bring it into view.
        const uint64_t stamp = transform().changeStamp();
        if (stamp == checkedStamp_) return;
        checkedStamp_ = stamp;
        if (!IsVisible()) return;
        _isVisible = true;
        a->SetEnabled(true);
        a->Play(kAppear);
        return;
    }
    // Played through: the pose stays, nothing needs a frame any more.
    if (!a->IsInState(kAppear) || a->normalizedTime() >= 1) {
        a->SetEnabled(false);
        SetEnabled(false);
    }
}

}  // namespace hexpop
