/*
 * Listens for the number of balls destroyed and answers with a popup text whose range fits it.
 * Enabling loads the text elements and subscribes; disabling unsubscribes with the same owner key.
 * Update runs down the cooldown that ShowCheers checks first.
 */
#include "game/clearing/CheersManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Records.h"
#include "engine/time/Time.h"
#include "game/shooting/PoolObject.h"
#include "game/system/EventManager.h"
#include "game/system/GameManager.h"

namespace hexpop {

void CheersManager::OnEnable() {
    if (GameManager* gm = GameManager::instance()) {
        // Without a game manager the settings come from their record; if that fails to load too,
        // the elements already in the component stay.
        popupTextElements = gm->GameplaySettings().popupTextElements;
    } else if (auto s = hx::Engine::Current().records().Load<GameplaySettings>(
                   GameplaySettings::kPath)) {
        popupTextElements = s->popupTextElements;
    }
    EventManager::Get<EGameEvent::BallsDestroyed>().Subscribe(
        CallbackKey::OfOwner(this), [this](int count) { ShowCheers(count); });
}

void CheersManager::OnDisable() {
    EventManager::Get<EGameEvent::BallsDestroyed>().Unsubscribe(CallbackKey::OfOwner(this));
}

void CheersManager::Update() {
    lastCheersTime -= hx::Time::deltaTime();
}

hx::GameObject* CheersManager::ShowCheers(int countToDestroy) {
    if (lastCheersTime > 0) return nullptr;
    lastCheersTime = static_cast<float>(cheersCooldown);
    // A random order: every element sorted by a key of its own.
    hx::Random& random = hx::Engine::Current().random();
    std::vector<std::pair<float, const PopupTextElement*>> order;
    order.reserve(popupTextElements.size());
    for (const auto& e : popupTextElements) order.push_back({random.Value(), &e});
    // Taking the first fit from a shuffled list gives all fitting elements an equal chance.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, e] : order) {
        // Both ends count: a range of 5 to 10 accepts 5 and 10.
        if (e->MinValue <= countToDestroy && countToDestroy <= e->MaxValue)
            return PoolObject::GetPool(e->popupTextTemplate);
    }
    return nullptr;
}

}  // namespace hexpop
