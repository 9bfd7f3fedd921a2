/*
 * Reads the clocks of the current engine for game code and changes one value, the time scale; each
 * call looks the engine up again, so nothing is cached here.
 */
#include "engine/time/Time.h"

#include "engine/core/Engine.h"

namespace hx::Time {

// Inside a fixed step this gives the fixed step length, so the same movement code works in both
// kinds of update.
float deltaTime() {
    return Engine::Current().time().inFixedStep ? Engine::Current().time().fixedDeltaTime
                                                : Engine::Current().time().deltaTime;
}
float unscaledDeltaTime() {
    return Engine::Current().time().unscaledDeltaTime;
}
float time() {
    return static_cast<float>(Engine::Current().time().time);
}
float unscaledTime() {
    return static_cast<float>(Engine::Current().time().unscaledTime);
}
float realtimeSinceStartup() {
    return static_cast<float>(Engine::Current().time().realtimeSinceStartup);
}
float fixedDeltaTime() {
    return Engine::Current().time().fixedDeltaTime;
}
float timeScale() {
    return Engine::Current().time().timeScale;
}
// Negative scales become 0, so a request for -1 freezes game time instead of running it backwards.
void SetTimeScale(float scale) {
    Engine::Current().time().timeScale = scale < 0 ? 0 : scale;
}
int64_t frameCount() {
    return Engine::Current().time().frameCount;
}

}  // namespace hx::Time
