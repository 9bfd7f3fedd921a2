#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hx {

// A loaded scene as the game sees it: a name and a handle that differs per load.
struct Scene {
    int handle = -1;
    std::string name;
    bool IsValid() const { return handle >= 0; }
    bool operator==(const Scene& o) const { return handle == o.handle; }
};

struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    std::vector<std::function<void()>> completed;
};

// Scenes by name, each built by a registered function. A load asked for in one frame is
// carried out at the start of the next: the current scene's objects are destroyed (except
// those marked to survive), the new scene is built and becomes active.
class SceneManager {
public:
    static constexpr int kDontDestroyOnLoad = 0;

    using Builder = std::function<void()>;
    void Register(std::string name, Builder build);
    bool Has(const std::string& name) const { return builders_.count(name) != 0; }

    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Immediate load, for start-up and tests.
    bool LoadScene(const std::string& name);
    Scene GetActiveScene() const { return active_; }
    bool loadPending() const { return pending_ != nullptr; }

    // Called by the engine at the start of each frame.
    void ProcessPendingLoad();

private:
    bool Switch(const std::string& name);

    std::map<std::string, Builder> builders_;
    Scene active_;
    int nextHandle_ = 1;
    std::string pendingName_;
    std::shared_ptr<AsyncOperation> pending_;
};

}  // namespace hx
