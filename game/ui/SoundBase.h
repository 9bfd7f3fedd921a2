#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/SingletonBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/time/Routine.h"

namespace hx {
class AudioSource;
}

namespace hexpop {

// The sound effects player: every clip the game plays by role, one audio source on the
// "soundVolume" mixer parameter, and the limited channel that keeps bursts of the same clip
// (a cascade of pops) to one start per 0.1 s. While it lives, the balls' sounds
// (BallSoundPlayers) play through it.
class SoundBase : public SingletonBehaviour<SoundBase> {
public:
    static constexpr float kLimitSeconds = 0.1f;
    static constexpr float kOnDb = 0;
    static constexpr float kOffDb = -80;

    std::string soundParameter = "soundVolume";

    std::string click = "click";
    std::string rotation = "rotation";
    std::string powerup_fill = "powerup_fill";
    std::string bug = "bug";
    std::string bugDissapier = "bugDissapier";
    std::string pops = "pops";
    std::string boiling = "boiling";
    std::string hit = "hit";
    std::string kreakWheel = "kreakWheel";
    std::string spark = "spark";
    std::string winSound = "winSound";
    std::string gameOver = "gameOver";
    std::string scoringStar = "scoringStar";
    std::string scoring = "scoring";
    std::string alert = "alert";
    std::string cheers = "cheers";
    std::string OutOfMoves = "OutOfMoves";
    std::string Boom = "Boom";
    std::string black_hole = "black_hole";
    std::string coins = "coins";
    std::string lightning = "lightning";
    std::string getStar = "getStar";
    std::string failed = "failed";
    std::string beeBzz = "beeBzz";
    std::string bubble_cannon = "bubble_cannon";
    std::string leaf = "leaf";
    std::string wave = "wave";
    std::string coinsSpend = "coinsSpend";
    std::string luckySpin = "luckySpin";
    std::string heats = "heats";
    std::string warningMoves = "warningMoves";
    std::string warningTime = "warningTime";
    std::string buyBoost = "buyBoost";

    std::vector<std::string> powerup_click = {"powerup_click_0", "powerup_click_1"};
    std::vector<std::string> combo = {"combo_0", "combo_1", "combo_2", "combo_3", "combo_4"};
    std::vector<std::string> swish = {"swish_0", "swish_1"};
    std::vector<std::string> readyGo = {"readyGo_0", "readyGo_1"};
    std::vector<std::string> baby = {"baby_0", "baby_1", "baby_2"};
    std::vector<std::string> character = {"character_0", "character_1", "character_2"};

    hx::Ref<hx::AudioSource> audioSource;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Once, at once; overlapping plays of one clip are allowed. An empty name plays nothing.
    void PlaySound(const std::string& clip);
    void PlayDelayed(const std::string& clip, float delay);
    void PlaySoundsRandom(const std::vector<std::string>& clips);
    // Once, unless the same clip started less than kLimitSeconds ago (then dropped).
    void PlayLimitSound(const std::string& clip);
    // The clips started through PlayLimitSound that still hold their channel.
    bool IsLimited(const std::string& clip) const;

    // Every clip named above, the lists' clips included.
    std::vector<std::string> AllClips() const;

    // The mixer level the stored "Sound" switch asks for.
    static float StoredLevelDb();

private:
    hx::Routine Delayed(std::string clip, float delay);
    void InstallBallSounds();

    // Clip -> the game time at which it may start again.
    std::map<std::string, double> clipsPlaying_;
    // Cosmetic choices draw from their own generator, so sounds never shift the game's
    // random sequence.
    hx::Random random_{0x50dU};
};

}  // namespace hexpop
