/*
 * Checks a collected item against one level target and, on a match, hides the item, lowers the
 * count, refreshes the display element and sends an icon flying towards it. OnCount drives all of
 * this: IsTarget decides, the model does the arithmetic and UpdateView passes the result on.
 * Counting also works without a view.
 */
#include "game/play/TargetObjectController.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/Target.h"
#include "game/play/AnimatedTargetBase.h"
#include "game/play/MovesTimeManager.h"
#include "game/play/TargetObjectUI.h"
#include "game/shooting/PoolObject.h"
#include "game/shooting/Targetable.h"
#include "game/system/BallCollectEventArgs.h"

namespace hexpop {

TargetObjectController::TargetObjectController(const Target& levelTarget, TargetObjectUI* view_,
                                               int count, int targetIndex,
                                               LevelManager* levelManager)
    : model(levelTarget, count, targetIndex, levelManager), view(view_) {
    // Shows the starting count at once, taken from the model because a field-counted target
    // ignores the count argument.
    UpdateView();
}

void TargetObjectController::UpdateView() {
    if (!view) return;
    auto* moves = MovesTimeManager::instance();
    // Without a moves manager, 1 is passed so that the cross stays hidden.
    view->UpdateTarget(model.count, IsDone(), moves ? moves->GetMoves() : 1);
}

bool TargetObjectController::OnCount(const BallCollectEventArgs& args) {
    Targetable* item = args.targetObject;
    // IsTarget has to run before the count drops: the last item, taking it from 1 to 0, still
    // matches here.
    if (!hx::IsAlive(item) || !IsTarget(item)) return false;
    item->RestoreParent();
    item->gameObject().SetActive(false);
    model.OnCount();
    UpdateView();
    if (model.target && !model.target->animationTemplate.empty()) {
        hx::GameObject* flight = PoolObject::GetPool(model.target->animationTemplate);
        auto* animated = flight ? flight->GetComponent<AnimatedTargetBase>() : nullptr;
        if (animated) {
            // One flight template serves every kind: it shows the kind's icon.
            if (auto* sprite = flight->GetComponentInChildren<hx::SpriteRenderer>())
                if (!model.target->uiIcon.empty()) sprite->SetSprite(model.target->uiIcon);
            hx::Vec3 from = item->transform().position();
            // Without a view, the flight ends where it starts.
            hx::Vec3 to = view ? view->transform().position() : from;
            // An overlay canvas places its nodes in screen pixels: the icon flies to the
            // world point under the element.
            if (auto* canvas = view ? view->GetComponentInParent<hx::Canvas>() : nullptr;
                canvas && canvas->renderMode == hx::ERenderMode::ScreenSpaceOverlay)
                to = hx::RectTransformUtility::ScreenToWorldPoint(nullptr, {to.x, to.y});
            // Both ends are put on the z = 0 plane, so the flight has no depth.
            from.z = 0;
            to.z = 0;
            animated->Init(from, to);
        }
    }
    return true;
}

bool TargetObjectController::IsTarget(Targetable* targetable) const {
    // At count 0 further items of this kind are refused, so this controller neither hides them nor
    // starts a flight.
    return targetable && model.targetIndex == targetable->GetTargetIndex() && model.count > 0;
}

bool TargetObjectController::IsDone() const {
    // The kind's own rule decides when there is one; otherwise the target is done once nothing is
    // left to collect.
    return model.target ? model.target->IsDone(model.count) : model.count < 1;
}

}  // namespace hexpop
