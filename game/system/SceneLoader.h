#pragma once

#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "game/system/Event.h"
#include "game/system/SingletonBehaviour.h"

namespace hexpop {

class Loading;

// Switches scenes behind the loading popup and reports each newly active scene. Lives on a
// persistent object, as its loading routine continues across the switch.
class SceneLoader : public SingletonBehaviour<SceneLoader> {
public:
    // Told each time a different scene becomes active. Per engine.
    static Event<hx::Scene>& OnSceneLoadedCallback();

    hx::Ref<Loading> loading;
    hx::Scene previouseScene;

    // Status Loading, the loading popup, then the load; callback runs when the popup closes.
    void LoadScene(const std::string& sceneName, std::function<void()> callback = nullptr);
    void StartGameScene() { LoadScene("game"); }
    void GoToMap();
    void GoMain();

    void CheckEvent(const hx::Scene& scene);

    void Awake() override;
    void OnEnable() override;

private:
    hx::Routine LoadingRoutine(std::string sceneName);
    void ReportActiveScene();

    std::function<void()> pendingCallback_;  // the callback of a load without a popup
    // The last load's scene reached the subscribers through CheckEvent: a report after it
    // would hand them the same scene twice.
    bool sceneReported_ = false;
};

}  // namespace hexpop
