/*
 * Spawns a boost ball and moves it into the launch container. If no ball could be made nothing
 * changes, and without a launcher the new ball returns to its pool.
 */
#include "game/shooting/BoostBallContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SortingGroup.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenManager.h"
#include "game/shooting/Ball.h"
#include "game/shooting/LaunchContainer.h"

namespace hexpop {

void BoostBallContainer::ReleaseBoost(const std::string& templateName) {
    SetBallCharged(SpawnBall(templateName));
    Ball* ball = BallCharged();
    if (!ball) return;
    if (hx::TweenManager::Current()) hx::DOTween::Kill(&transform());
    LaunchContainer* launch = LaunchContainer::Find();
    if (!launch) {
        hx::Log::Warning("No launch container for the boost ball " + templateName);
        ball->DisableAndReturnToPool();
        SetBallCharged(nullptr);
        return;
    }
    // The launcher's own ball is put aside before the boost ball can arrive and take its place.
    launch->SaveBall();
    auto* group = ball->GetComponent<hx::SortingGroup>();
    if (!group) group = ball->gameObject().AddComponent<hx::SortingGroup>();
    group->SetSortingLayer("UI");
    hx::Ref<LaunchContainer> launchRef = launch;
    SwitchBall(this, launch, ball, [launchRef](Ball* b) {
        if (launchRef) launchRef->SetBallCharged(b);
    });
    // The launcher receives the ball through the callback, so this container gives it up here.
    SetBallCharged(nullptr);
}

}  // namespace hexpop
