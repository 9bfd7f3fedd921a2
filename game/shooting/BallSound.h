#pragma once

#include <functional>
#include <string>

namespace hexpop {

// How a ball plays its destruction sound.
class IBallSoundable {
public:
    virtual ~IBallSoundable() = default;
    virtual void PlayExplosionSound(const std::string& clip) = 0;
};

// Sound players of the game (the sound manager) reached through these two calls; the audio
// side installs them. Unset, nothing plays.
struct BallSoundPlayers {
    std::function<void(const std::string&)> playLimitSound;
    std::function<void(const std::string&)> playSound;
    static BallSoundPlayers& Get();
};

// Plays through the sound manager's limited channel, so a burst of pops stays bearable.
class BallSound : public IBallSoundable {
public:
    void PlayExplosionSound(const std::string& clip) override;
};

// Bombs play through the plain channel.
class BallSoundBomb : public IBallSoundable {
public:
    void PlayExplosionSound(const std::string& clip) override;
};

}  // namespace hexpop
