#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"

namespace hx {

class Component;
class GameObject;
class Transform;

// Templates (prefabs) by exact name. A template is either a builder registered in code or a
// recipe in content/Templates/*.json:
//   {"name": "Ball 0", "base": "Ball", "layer": "Bubble", "tag": "Ball",
//    "components": [{"type": "SpriteRenderer", "sprite": "ball_0"}, ...],
//    "children": [{"name": "Shadow", "components": [...]}]}
// A file holds one recipe or {"templates": [ ... ]}. "base" starts from another template and
// overlays the values given here (components of the same type are configured again).
class Templates {
public:
    using ComponentMaker = std::function<Component*(GameObject&)>;
    using Builder = std::function<void(GameObject& root)>;

    // Component types by name, for recipes.
    template <class T>
    void RegisterComponent(const std::string& typeName) {
        componentMakers_[typeName] = [](GameObject& go) -> Component* {
            return go.template AddComponent<T>();
        };
    }
    // Component types that recipes may name but that need a custom transform (RectTransform).
    void RegisterTransform(const std::string& typeName,
                           std::function<std::unique_ptr<Transform>()> make);
    void RegisterBuilder(const std::string& name, Builder build);
    // A builder whose root has a transform of a registered type ("RectTransform" for UI
    // objects that fill or anchor to their parent).
    void RegisterBuilder(const std::string& name, Builder build, const std::string& transformType);

    bool Has(const std::string& name);
    // A new object from the template, named as the template, under parent (local values kept).
    // Unknown names log "Template not found: <name>" and yield none.
    GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
    const Json* Recipe(const std::string& name);
    std::vector<std::string> Names();

    void SetFolder(std::string folder) {
        folder_ = std::move(folder);
        indexed_ = false;
    }

private:
    void Index();
    GameObject* Build(const Json& recipe, const std::string& name, Transform* parent,
                      const std::string& file, int depth);
    bool Apply(GameObject& go, const Json& recipe, const RecordReader& reader, int depth);

    std::string folder_;
    bool indexed_ = false;
    std::map<std::string, ComponentMaker> componentMakers_;
    std::map<std::string, std::function<std::unique_ptr<Transform>()>> transformMakers_;
    struct BuilderEntry {
        Builder build;
        std::string transformType;  // empty: a plain transform
    };
    std::map<std::string, BuilderEntry> builders_;
    std::map<std::string, std::pair<std::string, Json>> recipes_;  // name → (file, recipe)
};

}  // namespace hx
