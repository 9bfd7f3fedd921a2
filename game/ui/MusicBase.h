#pragma once

#include <string>

#include "base/SingletonBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace hx {
class AudioSource;
}

namespace hexpop {

// The music player: one looping source on the "musicVolume" mixer parameter, playing the
// loop of the scene that is active (title, map, level). The stored "Music" switch sets the
// parameter at start.
class MusicBase : public SingletonBehaviour<MusicBase> {
public:
    std::string musicParameter = "musicVolume";
    std::string menuMusic = "music_menu";
    std::string mapMusic = "music_map";
    std::string gameMusic = "music_game";

    hx::Ref<hx::AudioSource> audioSource;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Switches to the loop of the scene with this name; the same loop keeps playing.
    void PlayFor(const std::string& sceneName);
    // The loop of a scene ("" for a scene without music).
    std::string MusicOf(const std::string& sceneName) const;

    static float StoredLevelDb();

private:
    void OnSceneLoaded(hx::Scene scene);
};

}  // namespace hexpop
