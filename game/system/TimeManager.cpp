/*
 * Keeps a running clock in serverTime. Awake, enabling and regained focus each ask for a
 * TimeRequest, which takes the time from the configured service or falls back to the device clock;
 * Update then advances it by the frame time. Disabling stores a timestamp, against which
 * GetTimeSinceLastDisable measures the absence after the next enabling. Code that needs the time
 * should wait for dateReceived or noConnection, as LifeRefillTimer does.
 */
#include "game/system/TimeManager.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Records.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "game/system/GameSettings.h"
#include "game/system/StoredKeys.h"

namespace hexpop {

namespace {
struct TimeEvents {
    Event<> dateReceived;
    bool worldTime = true;
};

// Shared by the response callback, the watchdog and the waiting coroutine; shared ownership keeps
// it valid whichever of them finishes last.
struct PendingRequest {
    bool done = false;
    hx::HttpResponseData response;
};

// Aborts the request if no response has arrived after 5 s of real time, which also pass while the
// game is paused.
hx::Routine Watchdog(uint64_t id, std::shared_ptr<PendingRequest> pending) {
    co_await hx::WaitForSecondsRealtime(5.0f);
    if (!pending->done) hx::HttpClient::Of(hx::Engine::Current()).Abort(id);
}
}  // namespace

Event<>& TimeManager::OnDateReceived() {
    return hx::Service<TimeEvents>().dateReceived;
}

void TimeManager::SetWorldTimeEnabled(bool enabled) {
    hx::Service<TimeEvents>().worldTime = enabled;
}

// Accepts one layout only: date, time, exactly six fraction digits and a signed offset. For
// example, "2024-05-01T12:00:00.250000+02:00" becomes 10:00:00.25 UTC.
std::optional<GameClock::TimePoint> TimeManager::ParseWorldTime(const std::string& text) {
    int y, mo, d, h, mi, s, oh, om, used = 0;
    char frac[7] = {}, sign = 0;
    // The return value counts the ten converted fields; %n is not among them. It stores the number
    // of characters read, and comparing that with the text size rejects anything left over at the
    // end.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%6[0-9]%c%2d:%2d%n", &y, &mo, &d, &h,
                    &mi, &s, frac, &sign, &oh, &om, &used) != 10 ||
        used != static_cast<int>(text.size()) || std::string(frac).size() != 6 ||
        (sign != '+' && sign != '-'))
        return std::nullopt;
    using namespace std::chrono;
    year_month_day ymd{year{y}, month{unsigned(mo)}, day{unsigned(d)}};
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59 || oh > 23 || om > 59) return std::nullopt;
    // Six digits are required above, so the fraction is already in microseconds: "250000" is 0.25
    // s, while a shorter "25" would be read as 25 microseconds.
    auto local =
        sys_days{ymd} + hours{h} + minutes{mi} + seconds{s} + microseconds{std::stoi(frac)};
    auto offset = hours{oh} + minutes{om};
    // A positive offset means local time is ahead of UTC, so it is subtracted; a negative one is
    // added.
    auto utc = sign == '+' ? local - offset : local + offset;
    return time_point_cast<system_clock::duration>(utc);
}

void TimeManager::Awake() {
    SingletonBehaviour<TimeManager>::Awake();
    if (IsDuplicate()) return;
    GetServerTime();
}

void TimeManager::OnEnable() {
    if (IsDuplicate()) return;
    GetServerTime();
    auto& prefs = hx::Engine::Current().prefs();
    // With nothing stored, as on a first run, the current time is the default, so no long absence
    // is counted.
    lastDisableTime = prefs.GetString(StoredKeys::LastDisabledTime,
                                      GameClock::FormatRoundTripLocal(GameClock::Now()));
}

void TimeManager::OnDisable() {
    if (IsDuplicate()) return;
    // The time held so far goes stale while disabled, so waiters must wait for a new answer.
    dateReceived = false;
    hx::Engine::Current().prefs().SetString(StoredKeys::LastDisabledTime,
                                            GameClock::FormatRoundTripLocal(GameClock::Now()));
}

void TimeManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus)
        GetServerTime();
    else
        dateReceived = false;
}

void TimeManager::Update() {
    float dt = hx::Time::deltaTime();
    timePassed += dt;
    serverTime += std::chrono::duration_cast<GameClock::TimePoint::duration>(
        std::chrono::duration<double>(dt));
}

void TimeManager::GetServerTime() {
    if (isActiveAndEnabled()) StartCoroutine(TimeRequest());
}

double TimeManager::GetTimeSinceLastDisable() const {
    auto left = GameClock::ParseRoundTrip(lastDisableTime);
    if (!left) {
        hx::Log::Warning("Stored \"LastDisabledTime\" is not a time: \"" + lastDisableTime + "\"");
        return 0;
    }
    // The stored time comes from the device clock, while serverTime may come from the service, so
    // the result can be negative; LifeRefillTimer raises it to 0.
    return std::chrono::duration<double>(serverTime - *left).count();
}

hx::Routine TimeManager::TimeRequest() {
    auto settings = hx::Engine::Current().records().Load<GameSettings>(GameSettings::kPath);
    const std::string host =
        settings && hx::Service<TimeEvents>().worldTime ? settings->timeServiceHost : std::string();
    // No time service, or no network to reach it through: the device's clock, and nobody is
    // told (the refill timer reads noConnection).
    if (host.empty() || !hx::Platform::Current().IsNetworkReachable()) {
        serverTime = GameClock::Now();
        noConnection = true;
        co_return;
    }
    noConnection = false;
    auto pending = std::make_shared<PendingRequest>();
    hx::HttpRequestData request;
    request.url = host + kPath;
    request.timeoutSeconds = 5;
    uint64_t id = hx::HttpClient::Of(hx::Engine::Current())
                      .Send(std::move(request), [pending](const hx::HttpResponseData& r) {
                          pending->done = true;
                          pending->response = r;
                      });
    // Started without an owner, separately from this coroutine. The loop below ends only once the
    // response callback has set done.
    hx::Engine::Current().routines().Start(nullptr, Watchdog(id, pending));
    while (!pending->done) co_await hx::NextFrame();

    // The fallback for a failed or empty response: the device clock is used, and dateReceived is
    // still raised.
    GameClock::TimePoint received = GameClock::Now();
    const auto& response = pending->response;
    if (response.IsSuccess() && !response.body.empty()) {
        // With exceptions turned off, invalid JSON gives a discarded value, which the is_object
        // test filters out.
        auto json = nlohmann::json::parse(response.body, nullptr, false);
        std::string datetime;
        if (json.is_object() && json.contains("datetime") && json["datetime"].is_string())
            datetime = json["datetime"].get<std::string>();
        auto parsed = ParseWorldTime(datetime);
        if (!parsed) {
            hx::Log::Warning("The time service answered without a readable \"datetime\"");
            co_return;
        }
        received = *parsed;
    }
    serverTime = received;
    timePassed = 0;
    // serverTime is set a frame before the flag and the event, so whoever reacts to them finds the
    // new time in place.
    co_await hx::NextFrame();
    dateReceived = true;
    OnDateReceived().Invoke();
}

}  // namespace hexpop
