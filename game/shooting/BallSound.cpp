/*
 * Passes a ball's explosion clip to one of two shared player callbacks, chosen by the sound class,
 * and does nothing when the clip name or callback is empty.
 */
#include "game/shooting/BallSound.h"

#include <memory>

#include "engine/core/Engine.h"

namespace hexpop {

BallSoundPlayers& BallSoundPlayers::Get() {
    return hx::Service<BallSoundPlayers>();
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
