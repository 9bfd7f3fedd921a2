#pragma once

#include <cstdint>

namespace hx {

// The clocks of one engine. Game time (time, deltaTime) is scaled by timeScale and stops
// while the game clock is paused (a minimised window); real time never stops.
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    int64_t frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
    bool paused = false;
};

// Static access for game code, as the engine's clock is consulted everywhere.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float time();
float unscaledTime();
float realtimeSinceStartup();
float fixedDeltaTime();
float timeScale();
void SetTimeScale(float scale);
int64_t frameCount();
}  // namespace Time

}  // namespace hx
