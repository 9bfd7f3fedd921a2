/*
 * Changes scenes through one coroutine and announces the scene that became active. LoadScene
 * normally shows the loading popup, whose first callback starts LoadingRoutine; that routine waits
 * for the load, closes the popup and passes the active scene to CheckEvent. There previouseScene
 * filters out repeats, and sceneReported_ tells the map and main callbacks whether an extra report
 * is needed.
 */
#include "game/system/SceneLoader.h"

#include "engine/core/Log.h"
#include "game/popup/MenuManager.h"
#include "game/system/EventManager.h"

namespace hexpop {

namespace {
struct SceneLoaderEvents {
    Event<hx::Scene> loaded;
};
}  // namespace

Event<hx::Scene>& SceneLoader::OnSceneLoadedCallback() {
    return hx::Service<SceneLoaderEvents>().loaded;
}

void SceneLoader::Awake() {
    SingletonBehaviour<SceneLoader>::Awake();
    if (IsDuplicate()) return;
    hx::GameObject::DontDestroyOnLoad(&gameObject());
}

void SceneLoader::OnEnable() {
    if (!IsDuplicate())
        MenuManager::OnBackWithoutPopup().Subscribe(this, &SceneLoader::BackWithoutPopup);
    // Covers the scene that is already active at enabling, which did not come through LoadScene.
    CheckEvent(hx::Engine::Current().scenes().GetActiveScene());
}

void SceneLoader::OnDisable() {
    MenuManager::OnBackWithoutPopup().UnSubscribe(this, &SceneLoader::BackWithoutPopup);
}

void SceneLoader::BackWithoutPopup() {
    if (hx::Engine::Current().scenes().GetActiveScene().name == "map") GoMain();
}

void SceneLoader::CheckEvent(const hx::Scene& scene) {
    if (scene == previouseScene) return;
    previouseScene = scene;
    OnSceneLoadedCallback().Invoke(scene);
}

void SceneLoader::ReportActiveScene() {
    OnSceneLoadedCallback().Invoke(hx::Engine::Current().scenes().GetActiveScene());
}

void SceneLoader::LoadScene(const std::string& sceneName, std::function<void()> callback) {
    EventManager::SetGameStatus(EStatus::Loading);
    sceneReported_ = false;
    // The popup callback may run after this object is gone, so it tests this reference before use.
    hx::Ref<SceneLoader> self(this);
    MenuManager* menus = MenuManager::instance();
    PopupRef<Loading> popup;
    if (menus) {
        popup = menus->ShowPopup<Loading>(
            [self, sceneName] {
                if (self) self->StartCoroutine(self->LoadingRoutine(sceneName));
            },
            [callback](EPopupResult) {
                if (callback) callback();
            });
    }
    loading = popup;
    if (!popup) {
        // Without a loading screen the scene still changes; the callback runs once loaded.
        hx::Log::Warning("Loading scene " + sceneName + " without a loading popup");
        pendingCallback_ = std::move(callback);
        StartCoroutine(LoadingRoutine(sceneName));
    }
}

// Takes the name by value: the coroutine outlives the call that started it and needs its own copy.
hx::Routine SceneLoader::LoadingRoutine(std::string sceneName) {
    auto op = hx::Engine::Current().scenes().LoadSceneAsync(sceneName);
    while (!op->isDone) co_await hx::NextFrame();
    if (loading) loading->Close();
    const hx::Scene before = previouseScene;
    CheckEvent(hx::Engine::Current().scenes().GetActiveScene());
    // Stays false when the loaded scene compares equal to the previous one, since CheckEvent then
    // tells nobody; GoToMap and GoMain make up for it in their callbacks.
    sceneReported_ = !(previouseScene == before);
    if (pendingCallback_) {
        auto cb = std::move(pendingCallback_);
        // Emptied before the call, so a callback that starts another load can store a new one
        // without losing it here.
        pendingCallback_ = nullptr;
        cb();
    }
}

void SceneLoader::GoToMap() {
    hx::Ref<SceneLoader> self(this);
    LoadScene("map", [self] {
        if (self && !self->sceneReported_) self->ReportActiveScene();
    });
}

void SceneLoader::GoMain() {
    hx::Ref<SceneLoader> self(this);
    LoadScene("main", [self] {
        if (self && !self->sceneReported_) self->ReportActiveScene();
    });
}

}  // namespace hexpop
