#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Event.h"
#include "base/SingletonBehaviour.h"
#include "game/system/GameClock.h"

namespace hexpop {

// Keeps the network time ("/api/timezone/Etc/UTC" of the time service in
// GameSettings.timeServiceHost) for the life refill timer, and the time the game was left.
class TimeManager : public SingletonBehaviour<TimeManager> {
public:
    static constexpr const char* kPath = "/api/timezone/Etc/UTC";

    GameClock::TimePoint serverTime{};
    bool dateReceived = false;
    std::string TestDate;
    float timePassed = 0;
    bool noConnection = false;
    std::string lastDisableTime;

    // Told when a network time has been received. Per engine.
    static Event<>& OnDateReceived();
    // Off: no world-time service is asked, the device clock is the time (replays, which
    // must not depend on when or where they run). Per engine; on by default.
    static void SetWorldTimeEnabled(bool enabled);

    void GetServerTime();
    // Seconds from the last time the game was left to serverTime.
    double GetTimeSinceLastDisable() const;

    // "yyyy-MM-ddTHH:mm:ss.ffffffzzz" (six fraction digits, offset "+hh:mm"), as UTC.
    static std::optional<GameClock::TimePoint> ParseWorldTime(const std::string& text);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    hx::Routine TimeRequest();
};

}  // namespace hexpop
