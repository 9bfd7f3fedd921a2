#pragma once

#include <functional>
#include <string>

#include "base/Event.h"
#include "base/SingletonBehaviour.h"
#include "engine/core/Scene.h"
#include "game/popup/PopupRef.h"
#include "game/popup/PopupTypes.h"

namespace hexpop {

// Switches scenes behind the loading popup and reports each newly active scene. Lives on a
// persistent object, as its loading routine continues across the switch.
class SceneLoader : public SingletonBehaviour<SceneLoader> {
public:
    // Told each time a different scene becomes active. Per engine.
    static Event<hx::Scene>& OnSceneLoadedCallback();

    PopupRef<Loading> loading;
    hx::Scene previouseScene;

    // Status Loading, the loading popup, then the load; callback runs when the popup closes.
    void LoadScene(const std::string& sceneName, std::function<void()> callback = nullptr);
    void StartGameScene() { LoadScene("game"); }
    void GoToMap();
    void GoMain();

    void CheckEvent(const hx::Scene& scene);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    hx::Routine LoadingRoutine(std::string sceneName);
    // The back key with no popup open: the map goes back to the title scene.
    void BackWithoutPopup();
    void ReportActiveScene();

    std::function<void()> pendingCallback_;  // the callback of a load without a popup
    // The last load's scene reached the subscribers through CheckEvent: a report after it
    // would hand them the same scene twice.
    bool sceneReported_ = false;
};

}  // namespace hexpop
