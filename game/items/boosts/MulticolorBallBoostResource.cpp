/*
 * Keeps the boost active from Apply until the next BallStopped event, then unsubscribes and raises
 * BoostDeactivated.
 */
#include "game/items/boosts/MulticolorBallBoostResource.h"

#include "engine/core/Engine.h"
#include "game/system/EventManager.h"

namespace hexpop {

MulticolorBallBoostResource::~MulticolorBallBoostResource() {
    // At shutdown the engine may go first, and the event is then left alone.
    if (listening_ && hx::Engine::CurrentOrNull())
        EventManager::Get<EGameEvent::BallStopped>().Unsubscribe(
            this, &MulticolorBallBoostResource::OnBallStopped);
}

void MulticolorBallBoostResource::Apply(const BoostParameters& parameters) {
    BoostResource::Apply(parameters);
    // A second Apply before a ball stops adds no subscription, so one stop ends both.
    if (listening_) return;
    EventManager::Get<EGameEvent::BallStopped>().Subscribe(
        this, &MulticolorBallBoostResource::OnBallStopped);
    listening_ = true;
}

void MulticolorBallBoostResource::OnBallStopped(std::pair<Ball*, Ball*> /*pair*/) {
    EventManager::Get<EGameEvent::BallStopped>().Unsubscribe(
        this, &MulticolorBallBoostResource::OnBallStopped);
    listening_ = false;
    EventManager::Get<EGameEvent::BoostDeactivated>().Invoke(this);
}

}  // namespace hexpop
