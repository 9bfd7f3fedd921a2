/*
 * Passes a ball's destruction clip to one of two player functions shared through the engine's
 * services; an empty clip name or an unset player means silence.
 */
#include "game/shooting/BallSound.h"

#include <memory>

#include "engine/core/Engine.h"

namespace hexpop {

BallSoundPlayers& BallSoundPlayers::Get() {
    auto& s = hx::Engine::Current().services();
    // Later calls find the object registered by the first.
    if (auto* p = s.Get<BallSoundPlayers>()) return *p;
    return *s.Set(std::make_shared<BallSoundPlayers>());
}

void BallSound::PlayExplosionSound(const std::string& clip) {
    if (clip.empty()) return;
    auto& p = BallSoundPlayers::Get();
    if (p.playLimitSound) p.playLimitSound(clip);
}

void BallSoundBomb::PlayExplosionSound(const std::string& clip) {
    if (clip.empty()) return;
    auto& p = BallSoundPlayers::Get();
    if (p.playSound) p.playSound(clip);
}

}  // namespace hexpop
