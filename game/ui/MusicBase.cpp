/*
 * Keeps one music source alive across scenes and gives it the clip that belongs to the active one.
 * Awake prepares the source, Start sets the mixer level and plays for the scene already open, and
 * the scene-loaded callback handles every later change through PlayFor. Duplicates drop out of
 * each step, so they neither play nor listen.
 */
#include "game/ui/MusicBase.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/system/SceneLoader.h"
#include "game/system/StoredKeys.h"
#include "game/ui/SoundBase.h"

namespace hexpop {

void MusicBase::Awake() {
    SingletonBehaviour<MusicBase>::Awake();
    if (IsDuplicate()) return;
    hx::GameObject::DontDestroyOnLoad(&gameObject());
    audioSource = GetComponent<hx::AudioSource>();
    // A source already on the object is reused; either way it is routed and set to loop below.
    if (!audioSource) audioSource = gameObject().AddComponent<hx::AudioSource>();
    audioSource->output = musicParameter;
    audioSource->loop = true;
}

void MusicBase::Start() {
    if (IsDuplicate()) return;
    if (hx::Audio* audio = hx::Audio::Current())
        audio->mixer().SetFloat(musicParameter, StoredLevelDb());
    PlayFor(hx::Engine::Current().scenes().GetActiveScene().name);
}

void MusicBase::OnEnable() {
    if (IsDuplicate()) return;
    SceneLoader::OnSceneLoadedCallback().Subscribe(this, &MusicBase::OnSceneLoaded);
}

void MusicBase::OnDisable() {
    // A duplicate never subscribed, so it has nothing to take back.
    if (IsDuplicate()) return;
    SceneLoader::OnSceneLoadedCallback().Unsubscribe(this, &MusicBase::OnSceneLoaded);
}

float MusicBase::StoredLevelDb() {
    return StoredKeys::GetInt(StoredKeys::Music) != 0 ? SoundBase::kOnDb : SoundBase::kOffDb;
}

std::string MusicBase::MusicOf(const std::string& sceneName) const {
    if (sceneName == "main") return menuMusic;
    if (sceneName == "map") return mapMusic;
    if (sceneName == "game") return gameMusic;
    return "";
}

void MusicBase::OnSceneLoaded(hx::Scene scene) {
    PlayFor(scene.name);
}

void MusicBase::PlayFor(const std::string& sceneName) {
    if (!audioSource) return;
    const std::string clip = MusicOf(sceneName);
    const hx::AudioClip* current = audioSource->clip();
    // A scene without music silences the loop of the one before.
    if (clip.empty()) {
        audioSource->Stop();
        return;
    }
    // Setting the clip again would start it from the beginning. A matching clip that has stopped
    // still goes on to Play.
    if (current && current->name == clip && audioSource->isPlaying()) return;
    audioSource->SetClip(clip);
    audioSource->Play();
}

}  // namespace hexpop
