#include "game/system/LifeRefillTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "game/system/Life.h"
#include "game/system/StoredKeys.h"
#include "game/system/TimeManager.h"

namespace hexpop {

namespace {
struct RefillEvents {
    Event<float> updateTime;
};
}  // namespace

Event<float>& LifeRefillTimer::OnUpdateTime() {
    return hx::Service<RefillEvents>().updateTime;
}

void LifeRefillTimer::Init(int maxLife, int refillLifeTime, std::shared_ptr<hexpop::Life> life) {
    maxLives = maxLife;
    refillInterval = static_cast<float>(refillLifeTime);
    _life = std::move(life);
    if (refillInterval <= 0) {
        // Every life would come back at once, every frame; the record is wrong, not the player.
        hx::Log::Error("The life refill period must be positive; lives are not refilled");
    }
    started_ = false;
    if (isActiveAndEnabled()) StartCoroutine(StartCounting());
}

hx::Routine LifeRefillTimer::StartCounting() {
    if (TimeManager::instance()) {
        co_await hx::WaitUntil([] {
            TimeManager* time = TimeManager::instance();
            return !time || time->dateReceived || time->noConnection;
        });
    }
    double away = 0;
    if (TimeManager* time = TimeManager::instance()) away = time->GetTimeSinceLastDisable();
    // A clock set back must not take refill progress away.
    away = std::max(0.0, away);
    // Added to what was counted while waiting for the time: those seconds were played.
    elapsedTime += static_cast<float>(
        static_cast<double>(StoredKeys::GetFloat(StoredKeys::ElapsedTime)) + away);
    started_ = true;
    RefillLivesIfNeeded();
}

void LifeRefillTimer::RefillLivesIfNeeded() {
    if (!_life || refillInterval <= 0) return;
    const int n = static_cast<int>(std::floor(elapsedTime / refillInterval));
    if (n > 0 && _life->Resource < maxLives) {
        RefillLives(std::min(maxLives - _life->Resource, n));
        elapsedTime = 0;
    }
}

void LifeRefillTimer::RefillLives(int amount) {
    if (_life) _life->Add(amount);
}

void LifeRefillTimer::Update() {
    if (_life && _life->Resource < maxLives) {
        // Lives come back with the clock on the wall, paused game or not.
        elapsedTime += hx::Time::unscaledDeltaTime();
        if (started_) RefillLivesIfNeeded();
    }
    Event<float>& updateTime = OnUpdateTime();
    if (updateTime.SubscriberCount() > 0 && refillInterval > 0)
        updateTime.Invoke(refillInterval - std::fmod(elapsedTime, refillInterval));
}

void LifeRefillTimer::OnDisable() {
    // Never initialised: nothing was counted, the stored progress stays as it is.
    if (IsDuplicate() || !_life) return;
    auto& prefs = hx::Engine::Current().prefs();
    // Left before the stored progress was counted: keep it (the time away is lost).
    if (!started_) {
        elapsedTime += StoredKeys::GetFloat(StoredKeys::ElapsedTime);
        started_ = true;
    }
    prefs.SetFloat(StoredKeys::ElapsedTime, elapsedTime);
    if (!prefs.Save()) hx::Log::Error("Life refill progress could not be saved");
}

}  // namespace hexpop
