/*
 * Plays clips by name through one audio source on a singleton kept across scene loads. Awake finds
 * or adds the source and installs the handlers in BallSoundPlayers, Start applies the stored level
 * to the mixer, and OnDestroy removes the handlers. The random, delayed and limited ways of
 * playing all end in PlaySound.
 */
#include "game/ui/SoundBase.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/shooting/BallSound.h"
#include "game/system/StoredKeys.h"

namespace hexpop {

void SoundBase::Awake() {
    SingletonBehaviour<SoundBase>::Awake();
    // A duplicate stops here, before it could be kept across scenes or add a source.
    if (IsDuplicate()) return;
    hx::GameObject::DontDestroyOnLoad(&gameObject());
    audioSource = GetComponent<hx::AudioSource>();
    if (!audioSource) audioSource = gameObject().AddComponent<hx::AudioSource>();
    audioSource->output = soundParameter;
    InstallBallSounds();
}

void SoundBase::Start() {
    if (hx::Audio* audio = hx::Audio::Current())
        audio->mixer().SetFloat(soundParameter, StoredLevelDb());
}

void SoundBase::OnDestroy() {
    // A duplicate must leave the handlers alone, since the remaining instance still needs them.
    if (IsDuplicate()) return;
    BallSoundPlayers& players = BallSoundPlayers::Get();
    players.playSound = nullptr;
    players.playLimitSound = nullptr;
}

std::vector<std::string> SoundBase::AllClips() const {
    std::vector<std::string> all = {
        click,     rotation,   powerup_fill, bug,           bugDissapier, pops,        boiling,
        hit,       kreakWheel, spark,        winSound,      gameOver,     scoringStar, scoring,
        alert,     cheers,     OutOfMoves,   Boom,          black_hole,   coins,       lightning,
        getStar,   failed,     beeBzz,       bubble_cannon, leaf,         wave,        coinsSpend,
        luckySpin, heats,      warningMoves, warningTime,   buyBoost};
    for (const auto* list : {&powerup_click, &combo, &swish, &readyGo, &baby, &character})
        all.insert(all.end(), list->begin(), list->end());
    return all;
}

// Any stored value but 0 gives 0 dB; 0 gives -80 dB.
float SoundBase::StoredLevelDb() {
    return StoredKeys::GetInt(StoredKeys::Sound) != 0 ? kOnDb : kOffDb;
}

void SoundBase::InstallBallSounds() {
    BallSoundPlayers& players = BallSoundPlayers::Get();
    // Looks the instance up at each call and captures nothing, so a call with no instance stored
    // is silent.
    players.playSound = [](const std::string& clip) {
        if (SoundBase* s = SoundBase::storedInstance()) s->PlaySound(clip);
    };
    players.playLimitSound = [](const std::string& clip) {
        if (SoundBase* s = SoundBase::storedInstance()) s->PlayLimitSound(clip);
    };
}

void SoundBase::PlaySound(const std::string& clip) {
    if (clip.empty() || !audioSource) return;
    audioSource->PlayOneShot(clip);
}

void SoundBase::PlayDelayed(const std::string& clip, float delay) {
    if (clip.empty()) return;
    StartCoroutine(Delayed(clip, delay));
}

// Takes clip by value, because the coroutine outlives the caller's string while it waits.
hx::Routine SoundBase::Delayed(std::string clip, float delay) {
    co_await hx::WaitForSeconds(delay);
    PlaySound(clip);
}

void SoundBase::PlaySoundsRandom(const std::vector<std::string>& clips) {
    if (clips.empty()) return;
    // The bound passed is the size itself, which relies on Range leaving it out.
    PlaySound(clips[static_cast<size_t>(random_.Range(0, static_cast<int>(clips.size())))]);
}

bool SoundBase::IsLimited(const std::string& clip) const {
    auto it = clipsPlaying_.find(clip);
    // An expired entry stays in the map until the clip's next limited start overwrites it.
    return it != clipsPlaying_.end() && hx::Time::unscaledTime() < it->second;
}

void SoundBase::PlayLimitSound(const std::string& clip) {
    // A refused request is dropped and does not extend the lock: after a start at 5.00 s, one at
    // 5.05 is lost and one at 5.12 plays.
    if (clip.empty() || IsLimited(clip)) return;
    // Real time: a paused game must not keep a clip locked until it resumes.
    clipsPlaying_[clip] = static_cast<double>(hx::Time::unscaledTime()) + kLimitSeconds;
    PlaySound(clip);
}

}  // namespace hexpop
