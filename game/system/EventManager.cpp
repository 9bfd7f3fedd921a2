/*
 * Keeps one event object per id, the observers and the game status in a Bus held by the engine's
 * services. An event that carries an id reports each raise through NotifyRaise to the raise
 * observers. SetGameStatus stores a new status, tells the status observers and then performs its
 * effect: it raises an event, opens a popup or does nothing more. A failed level comes back
 * through ResultActionOnFail, which either resumes play or opens the fail menu.
 */
#include "game/system/EventManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/levels/Level.h"
#include "game/system/GameHooks.h"
#include "game/system/GameManager.h"
#include "game/ui/MenuManager.h"

namespace hexpop {

struct EventManager::Bus {
    std::map<EGameEvent, std::shared_ptr<EventBase>> events;
    std::vector<std::shared_ptr<EventBase>> replaced;  // kept so old references stay valid
    EStatus gameStatus = EStatus::Init;
    // Both observer lists draw from this one counter, so an id belongs to at most one observer and
    // RemoveObserver needs no hint about the list.
    int nextObserver = 1;
    std::vector<std::pair<int, RaiseObserver>> raiseObservers;
    std::vector<std::pair<int, StatusObserver>> statusObservers;
};

void EventBase::ReportRaise(const EventPayload& payload) const {
    // Store resets the id of a replaced event, so raising it through an old reference reaches no
    // observer.
    if (id) EventManager::NotifyRaise(*id, payload);
}

EventManager::Bus& EventManager::State() {
    auto& services = hx::Engine::Current().services();
    if (auto* bus = services.Get<Bus>()) return *bus;
    return *services.Set(std::make_shared<Bus>());
}

EventBase* EventManager::Find(EGameEvent id) {
    Bus& bus = State();
    auto it = bus.events.find(id);
    return it == bus.events.end() ? nullptr : it->second.get();
}

void EventManager::Store(EGameEvent id, std::shared_ptr<EventBase> event) {
    Bus& bus = State();
    // Indexing creates an empty slot for a new id; only a filled slot has an old event to retire.
    auto& slot = bus.events[id];
    if (slot) {
        slot->id.reset();  // a replaced event no longer speaks for the id
        bus.replaced.push_back(std::move(slot));
    }
    slot = std::move(event);
}

Event<>& EventManager::GetEvent(EGameEvent id) {
    // The cast gives null both for an unknown id and for an event of another payload type, so
    // either case creates a new event.
    if (auto* existing = dynamic_cast<Event<>*>(Find(id))) return *existing;
    auto created = std::make_shared<Event<>>();
    created->id = id;
    // Taken before the move below, which leaves created empty while the object lives on in the
    // bus.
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
    bus.gameStatus = newStatus;
    // The status is already stored, so an observer that reads GameStatus sees the new value. The
    // loop walks a copy, which lets observers add or remove entries while it runs.
    for (auto& [id, observer] : std::vector(bus.statusObservers)) observer(newStatus);

    switch (newStatus) {
        case EStatus::Play:
            Get<EGameEvent::Play>().Invoke(EStatus::Play);
            break;
        case EStatus::Win:
            // A level start spends a life; a win gives it back.
            if (auto* gm = GameManager::instance(); gm && gm->life) gm->life->Add(1);
            Get<EGameEvent::Win>().Invoke(EStatus::Win);
            break;
        // Fail raises no event here. It opens a popup chosen by level mode, "PreFail" if there is
        // no level, and the answer arrives in ResultActionOnFail.
        case EStatus::Fail: {
            auto& current = GameHooks::Get().currentLevel;
            const Level* level = current ? current() : nullptr;
            const char* popup =
                level && level->levelMode == ELevelMode::Time ? "PreFailTime" : "PreFail";
            if (auto* menus = MenuManager::instance())
                menus->ShowPopup(popup, nullptr, &EventManager::ResultActionOnFail);
            break;
        }
        case EStatus::Map:
            Get<EGameEvent::Map>().Invoke(EStatus::Map);
            break;
        case EStatus::Pause:
            if (auto* menus = MenuManager::instance()) menus->ShowPopup("MenuPause");
            break;
        case EStatus::Init:
        case EStatus::Loading:
        case EStatus::Tutorial:
            break;
    }
}

void EventManager::ResultActionOnFail(EPopupResult result) {
    switch (result) {
        case EPopupResult::Continue: {
            GameHooks& hooks = GameHooks::Get();
            const Level* level = hooks.currentLevel ? hooks.currentLevel() : nullptr;
            auto* gm = GameManager::instance();
            // The limit is extended before the status changes, so Play subscribers run with it in
            // place. With the default settings a time level gets 30 more.
            if (gm && hooks.addMovesOrTime) {
                const auto& settings = gm->GameSettings();
                hooks.addMovesOrTime(level && level->levelMode == ELevelMode::Time
                                         ? settings.timeContinue
                                         : settings.movesContinue);
            }
            SetGameStatus(EStatus::Play);
            break;
        }
        case EPopupResult::Cancel:
            if (auto* menus = MenuManager::instance()) menus->ShowPopup("MenuFail");
            break;
        case EPopupResult::Yes:
        case EPopupResult::No:
            break;
    }
}

int EventManager::AddRaiseObserver(RaiseObserver observer) {
    Bus& bus = State();
    bus.raiseObservers.emplace_back(bus.nextObserver, std::move(observer));
    // Returns the id just stored and then advances: the first observer gets 1, the next 2,
    // whichever list it joins.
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
    // State needs a running engine, so a raise without one is dropped here.
    if (!engine) return;
    Bus& bus = State();
    for (auto& [key, observer] : std::vector(bus.raiseObservers)) observer(id, payload);
}

}  // namespace hexpop
