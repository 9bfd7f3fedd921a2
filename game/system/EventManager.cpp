/*
 * Keeps one event per id and the global game status in a Bus held as an engine service. An event
 * is created on first request and, when stored, gets a callback that passes a raise on to
 * NotifyRaise and so to the raise observers. A status change goes to its own observers first, then
 * to StatusChanged, and last to the event of that status if it has one.
 */
#include "game/system/EventManager.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace hexpop {

struct EventManager::Bus {
    std::map<EGameEvent, std::shared_ptr<EventBase>> events;
    std::vector<std::shared_ptr<EventBase>> replaced;  // kept so old references stay valid
    EStatus gameStatus = EStatus::Init;
    Event<EStatus> statusChanged;
    // One counter serves both lists, so an id is unique across them and RemoveObserver can search
    // both without knowing the kind.
    int nextObserver = 1;
    std::vector<std::pair<int, RaiseObserver>> raiseObservers;
    std::vector<std::pair<int, StatusObserver>> statusObservers;
};

EventManager::Bus& EventManager::State() {
    return hx::Service<Bus>();
}

EventBase* EventManager::Find(EGameEvent id) {
    Bus& bus = State();
    auto it = bus.events.find(id);
    return it == bus.events.end() ? nullptr : it->second.get();
}

void EventManager::Store(EGameEvent id, std::shared_ptr<EventBase> event) {
    Bus& bus = State();
    auto& slot = bus.events[id];
    // A filled slot holds an event of another payload kind, since GetEvent returns a matching one
    // before it gets here.
    if (slot) {
        slot->reportRaise = nullptr;  // a replaced event no longer speaks for the id
        bus.replaced.push_back(std::move(slot));
    }
    event->reportRaise = [id](const EventPayload& payload) { NotifyRaise(id, payload); };
    slot = std::move(event);
}

Event<>& EventManager::GetEvent(EGameEvent id) {
    if (auto* existing = dynamic_cast<Event<>*>(Find(id))) return *existing;
    auto created = std::make_shared<Event<>>();
    Event<>& ref = *created;
    Store(id, std::move(created));
    return ref;
}

EStatus EventManager::GameStatus() {
    return State().gameStatus;
}

void EventManager::SetGameStatus(EStatus newStatus) {
    Bus& bus = State();
    if (newStatus == bus.gameStatus) return;
    // Stored before anyone is told, so a listener that sets the same status again stops at the
    // check above instead of recursing.
    bus.gameStatus = newStatus;
    // Runs over a copy, so an observer may add or remove observers meanwhile; one removed during
    // the loop is still called this time.
    for (auto& [id, observer] : std::vector(bus.statusObservers)) observer(newStatus);
    bus.statusChanged.Invoke(newStatus);

    switch (newStatus) {
        case EStatus::Play:
            Get<EGameEvent::Play>().Invoke(EStatus::Play);
            break;
        case EStatus::Win:
            Get<EGameEvent::Win>().Invoke(EStatus::Win);
            break;
        case EStatus::Map:
            Get<EGameEvent::Map>().Invoke(EStatus::Map);
            break;
        case EStatus::Init:
        case EStatus::Loading:
        case EStatus::Fail:
        case EStatus::Pause:
        case EStatus::Tutorial:
            break;
    }
}

Event<EStatus>& EventManager::StatusChanged() {
    return State().statusChanged;
}

int EventManager::AddRaiseObserver(RaiseObserver observer) {
    Bus& bus = State();
    bus.raiseObservers.emplace_back(bus.nextObserver, std::move(observer));
    return bus.nextObserver++;
}

int EventManager::AddStatusObserver(StatusObserver observer) {
    Bus& bus = State();
    bus.statusObservers.emplace_back(bus.nextObserver, std::move(observer));
    return bus.nextObserver++;
}

void EventManager::RemoveObserver(int id) {
    Bus& bus = State();
    auto drop = [id](auto& list) {
        list.erase(
            std::remove_if(list.begin(), list.end(), [id](const auto& e) { return e.first == id; }),
            list.end());
    };
    drop(bus.raiseObservers);
    drop(bus.statusObservers);
}

void EventManager::NotifyRaise(EGameEvent id, const EventPayload& payload) {
    auto* engine = hx::Engine::CurrentOrNull();
    // The bus is a service of the engine, so State is asked for only when an engine is there.
    if (!engine) return;
    Bus& bus = State();
    for (auto& [key, observer] : std::vector(bus.raiseObservers)) observer(id, payload);
}

}  // namespace hexpop
