#pragma once

#include <deque>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace hx {
class GameObject;
}

namespace hexpop {

class PoolObject;

// The registry of pools by template name; one per engine, cleared with the scene.
struct PoolRegistry {
    std::map<std::string, hx::Ref<PoolObject>> pools;
};

// A named pool of objects built from one template. Objects are taken and returned, never
// destroyed during play.
class PoolObject : public hx::Component {
public:
    std::string templateName;
    std::deque<hx::Ref<hx::GameObject>> pool;  // idle objects, oldest first

    static std::map<std::string, hx::Ref<PoolObject>>& pools();

    void SetTemplate(const std::string& name);
    hx::GameObject* Create();
    hx::GameObject* Get();

    static void Return(hx::GameObject* item);
    // The pool of a template, created under "Pools" on first use.
    static hx::GameObject* GetPool(const std::string& templateName);
    // The registered pool's object, or none with "Pool with name ... not found".
    static hx::GameObject* GetObject(const std::string& name);

    void Configure(const hx::RecordReader& values) override;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace hexpop
