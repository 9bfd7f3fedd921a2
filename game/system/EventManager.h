#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "base/Event.h"
#include "game/system/EGameEvent.h"
#include "game/system/EStatus.h"

namespace hexpop {

// The event bus and the global game status. Its state lives in the running engine, so a
// fresh engine starts with no events, no subscribers and the status Init.
class EventManager {
public:
    // The event for an id. If the bus holds one of the requested kind it is returned;
    // otherwise a new one replaces whatever was stored (with its subscribers). References
    // stay valid for the engine's life, even for a replaced event, which is then never raised.
    static Event<>& GetEvent(EGameEvent id);
    template <class T>
    static Event<T>& GetEvent(EGameEvent id);
    // The event with the payload type fixed for the id.
    template <EGameEvent E>
    static Event<typename GameEventPayload<E>::type>& Get() {
        return GetEvent<typename GameEventPayload<E>::type>(E);
    }

    static EStatus GameStatus();
    // Ignored when the status does not change. Otherwise stores it, tells the observers and
    // StatusChanged, then raises Play, Win or Map for those statuses.
    static void SetGameStatus(EStatus newStatus);
    // Told of every change of the status, before its event is raised. What a status does to
    // the game is decided by its listeners (the play layer's GameStatusRules).
    static Event<EStatus>& StatusChanged();

    // Observers of every raise and every status change (the headless driver's log).
    using RaiseObserver = std::function<void(EGameEvent, const EventPayload&)>;
    using StatusObserver = std::function<void(EStatus)>;
    static int AddRaiseObserver(RaiseObserver observer);
    static int AddStatusObserver(StatusObserver observer);
    static void RemoveObserver(int id);

    static void NotifyRaise(EGameEvent id, const EventPayload& payload);

private:
    struct Bus;
    static Bus& State();
    static EventBase* Find(EGameEvent id);
    static void Store(EGameEvent id, std::shared_ptr<EventBase> event);
};

template <class T>
Event<T>& EventManager::GetEvent(EGameEvent id) {
    if (auto* existing = dynamic_cast<Event<T>*>(Find(id))) return *existing;
    auto created = std::make_shared<Event<T>>();
    Event<T>& ref = *created;
    Store(id, std::move(created));
    return ref;
}

template <>
inline Event<>& EventManager::GetEvent<void>(EGameEvent id) {
    return GetEvent(id);
}

}  // namespace hexpop
