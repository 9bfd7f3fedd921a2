/*
 * Defines the ids of the game's events and ties each one to a payload type at compile time. Code
 * that is generic over an id takes its argument type from GameEventPayload, so a mismatch shows up
 * when building. A new event needs an entry in three places: the enum, the payload list and the
 * name list at the end.
 */
#pragma once

#include <utility>
#include <vector>

#include "engine/core/RecordReader.h"

namespace hexpop {

class Ball;
class BoostResource;
class Level;
struct BallCollectEventArgs;
// A scoped enum has int as its underlying type by default, so this declaration is enough to pass
// EStatus by value.
enum class EStatus;

// Events of the bus, by id. The payload of each is fixed by GameEventPayload below: raise and
// subscribe through EventManager::Get<id>() so that both sides agree on it (asking for an id
// with another payload type replaces the event and drops its subscribers).
enum class EGameEvent {
    LevelLoaded = 0,
    Win = 1,
    Map = 2,
    Play = 3,
    BallStopped = 4,
    ItemDestroyed = 5,
    Uncover = 6,
    Fall = 7,
    ToDestroy = 8,
    BallLaunched = 9,
    BoostActivated = 10,
    BoostDeactivated = 11,
    BallsDestroyed = 12,
    StarActivated = 13,
    CheckSeparatedBalls = 14,
    ColorRemoved = 15,
};

// Left undefined on purpose of use: an id without a payload line below fails to compile instead of
// falling back to some default.
template <EGameEvent E>
struct GameEventPayload;

// Variadic because a type such as std::pair<Ball*, Ball*> contains a comma, which the preprocessor
// would take as an argument separator.
#define HEXPOP_EVENT_PAYLOAD(id, ...)         \
    template <>                               \
    struct GameEventPayload<EGameEvent::id> { \
        using type = __VA_ARGS__;             \
    }

HEXPOP_EVENT_PAYLOAD(LevelLoaded, const Level*);
HEXPOP_EVENT_PAYLOAD(Win, EStatus);
HEXPOP_EVENT_PAYLOAD(Map, EStatus);
HEXPOP_EVENT_PAYLOAD(Play, EStatus);
HEXPOP_EVENT_PAYLOAD(BallStopped, std::pair<Ball*, Ball*>);  // (launched ball, ball it hit)
HEXPOP_EVENT_PAYLOAD(ItemDestroyed, BallCollectEventArgs);
HEXPOP_EVENT_PAYLOAD(Uncover, BallCollectEventArgs);
HEXPOP_EVENT_PAYLOAD(Fall, BallCollectEventArgs);
// Passed by value: Event::Invoke hands each callback its own copy of the list, though the balls
// pointed to are shared.
HEXPOP_EVENT_PAYLOAD(ToDestroy, std::vector<Ball*>);
HEXPOP_EVENT_PAYLOAD(BallLaunched, Ball*);
HEXPOP_EVENT_PAYLOAD(BoostActivated, BoostResource*);
HEXPOP_EVENT_PAYLOAD(BoostDeactivated, BoostResource*);
HEXPOP_EVENT_PAYLOAD(BallsDestroyed, int);
HEXPOP_EVENT_PAYLOAD(StarActivated, BallCollectEventArgs);
// A void payload matches the Event<void> specialization, whose Invoke and callbacks take no
// argument.
HEXPOP_EVENT_PAYLOAD(CheckSeparatedBalls, void);
HEXPOP_EVENT_PAYLOAD(ColorRemoved, int);

#undef HEXPOP_EVENT_PAYLOAD

}  // namespace hexpop

HX_ENUM_NAMES(hexpop::EGameEvent, {hexpop::EGameEvent::LevelLoaded, "LevelLoaded"},
              {hexpop::EGameEvent::Win, "Win"}, {hexpop::EGameEvent::Map, "Map"},
              {hexpop::EGameEvent::Play, "Play"}, {hexpop::EGameEvent::BallStopped, "BallStopped"},
              {hexpop::EGameEvent::ItemDestroyed, "ItemDestroyed"},
              {hexpop::EGameEvent::Uncover, "Uncover"}, {hexpop::EGameEvent::Fall, "Fall"},
              {hexpop::EGameEvent::ToDestroy, "ToDestroy"},
              {hexpop::EGameEvent::BallLaunched, "BallLaunched"},
              {hexpop::EGameEvent::BoostActivated, "BoostActivated"},
              {hexpop::EGameEvent::BoostDeactivated, "BoostDeactivated"},
              {hexpop::EGameEvent::BallsDestroyed, "BallsDestroyed"},
              {hexpop::EGameEvent::StarActivated, "StarActivated"},
              {hexpop::EGameEvent::CheckSeparatedBalls, "CheckSeparatedBalls"},
              {hexpop::EGameEvent::ColorRemoved, "ColorRemoved"});
