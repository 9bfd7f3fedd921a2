/*
 * Builds game objects by name, through a builder function registered in code or from JSON recipes
 * indexed from a folder on first use. A builder wins over a recipe of the same name. For a recipe,
 * Build picks the transform type, creates the object and hands it to the engine; Apply then lays
 * the base's values and after them the recipe's own over it, calling back into Build or
 * Instantiate for children. Instantiate finishes construction and refreshes the active state last.
 */
#include "engine/core/Templates.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace hx {

namespace fs = std::filesystem;

namespace {
// Bases and inline children share this count. A recipe that names itself as base is applied at
// depths 0 to 16 and fails at 17.
constexpr int kMaxDepth = 16;  // recipes that name each other as bases must not loop
}

void Templates::RegisterTransform(const std::string& typeName,
                                  std::function<std::unique_ptr<Transform>()> make) {
    // The name is looked up when an object is built, so transforms and the builders that use them
    // can be registered in any order.
    transformMakers_[typeName] = std::move(make);
}

void Templates::RegisterBuilder(const std::string& name, Builder build) {
    builders_[name] = {std::move(build), {}};
}

void Templates::RegisterBuilder(const std::string& name, Builder build,
                                const std::string& transformType) {
    builders_[name] = {std::move(build), transformType};
}

void Templates::Index() {
    if (indexed_) return;
    // Set before reading, so bad files are not read and logged again on the next call; SetFolder
    // clears it.
    indexed_ = true;
    // With an error code the walk does not throw: a missing folder gives no recipes, and an error
    // midway keeps the files found so far.
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(folder_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    // Directory order is unspecified. Sorting settles which definition wins when a name occurs
    // twice: the one in b.json replaces the one in a.json.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream buf;
        buf << in.rdbuf();
        Json j;
        try {
            j = Json::parse(buf.str());
        } catch (const Json::parse_error& e) {
            Log::Error(f.string() + ": not valid JSON: " + e.what());
            continue;
        }
        // Stores a recipe with its file, which later error messages quote. An entry without a name
        // is logged and skipped; the others in the file still count.
        auto add = [&](const Json& recipe, const std::string& where) {
            if (!recipe.is_object() || !recipe.contains("name") || !recipe["name"].is_string()) {
                Log::Error(f.string() + ": " + where + " has no \"name\"");
                return;
            }
            std::string name = recipe["name"].get<std::string>();
            if (recipes_.count(name))
                Log::Warning(f.string() + ": template \"" + name + "\" is defined twice");
            recipes_[name] = {f.string(), recipe};
        };
        if (j.is_object() && j.contains("templates") && j["templates"].is_array()) {
            for (size_t i = 0; i < j["templates"].size(); ++i)
                add(j["templates"][i], "templates[" + std::to_string(i) + "]");
        } else {
            add(j, "the recipe");
        }
    }
}

bool Templates::Has(const std::string& name) {
    Index();
    return builders_.count(name) || recipes_.count(name);
}

const Json* Templates::Recipe(const std::string& name) {
    Index();
    auto it = recipes_.find(name);
    return it == recipes_.end() ? nullptr : &it->second.second;
}

std::vector<std::string> Templates::Names() {
    Index();
    std::vector<std::string> out;
    // Builders come first, then the recipes that no builder hides, so a name is listed once.
    for (auto& [n, b] : builders_) out.push_back(n);
    for (auto& [n, r] : recipes_)
        if (!builders_.count(n)) out.push_back(n);
    return out;
}

GameObject* Templates::Instantiate(const std::string& name, Transform* parent) {
    Index();
    if (auto b = builders_.find(name); b != builders_.end()) {
        std::unique_ptr<Transform> t;
        if (!b->second.transformType.empty()) {
            auto m = transformMakers_.find(b->second.transformType);
            if (m == transformMakers_.end()) {
                Log::Error("Template " + name + ": unknown transform type " +
                           b->second.transformType);
                return nullptr;
            }
            t = m->second();
        } else {
            t = std::make_unique<Transform>();
        }
        // Created without a parent: the builder runs on a detached root, and the local values it
        // sets count relative to the parent once that is linked.
        GameObject* go = GameObject::CreateImpl(name, std::move(t), nullptr);
        go->constructing_ = true;
        go->activeInHierarchy_ = false;
        Engine::Guard("template builder", [&] { b->second.build(*go); });
        if (parent) go->transform().SetParent(parent, false);
        go->FinishConstruction();
        go->RefreshActive();
        return go;
    }
    auto r = recipes_.find(name);
    if (r == recipes_.end()) {
        Log::Error("Template not found: " + name);
        return nullptr;
    }
    GameObject* go = Build(r->second.second, name, parent, r->second.first, 0);
    if (!go) return nullptr;
    go->FinishConstruction();
    go->RefreshActive();
    return go;
}

GameObject* Templates::Build(const Json& recipe, const std::string& name, Transform* parent,
                             const std::string& file, int depth) {
    // The type must be settled before the object exists, as the GameObject constructor takes the
    // transform. The recipe's own type comes before its base's.
    std::string transformType = "Transform";
    if (recipe.contains("transform") && recipe["transform"].is_object() &&
        recipe["transform"].contains("type") && recipe["transform"]["type"].is_string())
        transformType = recipe["transform"]["type"].get<std::string>();
    // A base recipe may decide the transform type.
    if (transformType == "Transform" && recipe.contains("base") && recipe["base"].is_string()) {
        const Json* base = Recipe(recipe["base"].get<std::string>());
        if (base && base->contains("transform") && (*base)["transform"].contains("type"))
            transformType = (*base)["transform"]["type"].get<std::string>();
    }
    std::unique_ptr<Transform> t;
    if (transformType == "Transform") {
        t = std::make_unique<Transform>();
    } else if (auto m = transformMakers_.find(transformType); m != transformMakers_.end()) {
        t = m->second();
    } else {
        Log::Error(file + ": template \"" + name + "\": unknown transform type " + transformType);
        return nullptr;
    }
    Engine& engine = Engine::Current();
    auto owned = std::unique_ptr<GameObject>(new GameObject(name, std::move(t)));
    GameObject* go = owned.get();
    go->constructing_ = true;
    // A child joins its parent's scene, whichever scene is active; a root joins the active one.
    go->scene_ = parent ? parent->gameObject().scene_ : engine.scenes().GetActiveScene().handle;
    // Ownership passes to the engine here, so a failure below does not delete the object.
    engine.RegisterObject(std::move(owned));
    if (parent) go->transform().SetParent(parent, false);
    RecordReader reader(recipe, file, name);
    // On failure the object is still returned, with whatever was applied before the error.
    if (!Apply(*go, recipe, reader, depth)) {
        Log::Error(reader.Ok() ? file + ": template \"" + name + "\" could not be built"
                               : reader.Error());
    }
    return go;
}

// Lays a recipe over go, which may already hold values from a base or a template. Returns false at
// the first error that stops it and leaves earlier changes in place.
bool Templates::Apply(GameObject& go, const Json& recipe, const RecordReader& reader, int depth) {
    if (depth > kMaxDepth) {
        reader.Fail("base", "nests too deeply (a loop of bases?)");
        return false;
    }
    if (recipe.contains("base") && recipe["base"].is_string()) {
        std::string baseName = recipe["base"].get<std::string>();
        // Bases are sought among recipes alone; the name of a builder counts as unknown here.
        auto b = recipes_.find(baseName);
        if (b == recipes_.end()) {
            reader.Fail("base", "names an unknown template \"" + baseName + "\"");
            return false;
        }
        // The base gets its own reader so that an error names the base's file; the text is then
        // passed up through the caller's reader.
        RecordReader baseReader(b->second.second, b->second.first, baseName);
        if (!Apply(go, b->second.second, baseReader, depth + 1)) {
            if (!baseReader.Ok()) reader.Fail("base", baseReader.Error());
            return false;
        }
    }
    if (recipe.contains("layer")) {
        const Json& l = recipe["layer"];
        // A name is resolved through Layers, where a negative result means unknown; a whole number
        // is passed on as it is.
        if (l.is_string()) {
            int layer = Layers::NameToLayer(l.get<std::string>());
            if (layer < 0) {
                reader.Fail("layer", "names an unknown layer \"" + l.get<std::string>() + "\"");
                return false;
            }
            go.SetLayer(layer);
        } else if (l.is_number_integer()) {
            go.SetLayer(l.get<int>());
        }
    }
    reader.Field("tag", go.tag);
    bool active = go.activeSelf_;
    reader.Field("active", active);
    go.activeSelf_ = active;
    if (recipe.contains("transform")) go.transform().Configure(reader.Child("transform"));
    if (!reader.Ok()) return false;

    if (recipe.contains("components")) {
        const Json& comps = recipe["components"];
        if (!comps.is_array()) {
            reader.Fail("components", "expected a list");
            return false;
        }
        for (size_t i = 0; i < comps.size(); ++i) {
            const Json& c = comps[i];
            std::string where = "components[" + std::to_string(i) + "]";
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                reader.Fail(where, "needs a \"type\"");
                return false;
            }
            std::string type = c["type"].get<std::string>();
            auto maker = componentMakers_.find(type);
            if (maker == componentMakers_.end()) {
                reader.Fail(where, "names an unknown component type \"" + type + "\"");
                return false;
            }
            // A variant configures the base's component of the same type again.
            Component* target = nullptr;
            // Matching goes by the recipe type name stamped below. It also applies within one
            // list: a second "SpriteRenderer" entry configures the first component again instead
            // of adding another.
            for (auto& existing : go.components_) {
                if (existing.get() == &go.transform()) continue;
                if (existing->recipeType_ == type) {
                    target = existing.get();
                    break;
                }
            }
            if (!target) {
                target = maker->second(go);
                target->recipeType_ = type;
            }
            RecordReader values = reader.At(c, reader.where() + "." + where);
            Component* comp = target;
            Engine::Guard("Configure", [&] { comp->Configure(values); });
            if (!reader.Ok()) return false;
        }
    }
    if (recipe.contains("children")) {
        const Json& kids = recipe["children"];
        if (!kids.is_array()) {
            reader.Fail("children", "expected a list");
            return false;
        }
        for (size_t i = 0; i < kids.size(); ++i) {
            const Json& k = kids[i];
            // Children are matched by name, so two unnamed entries in one list both become "Child"
            // and land on the same object.
            std::string childName = k.value("name", std::string("Child"));
            // An existing child of the same name (from a base) is overlaid, not duplicated.
            Transform* existing = go.transform().Find(childName);
            GameObject* child = nullptr;
            // Find also follows paths and returns go itself for an empty name, so the parent check
            // admits direct children only; "Info/Amount" could otherwise reach a grandchild.
            if (existing && existing->parent() == &go.transform()) {
                child = &existing->gameObject();
            } else if (k.contains("template") && k["template"].is_string()) {
                // Instantiate names the object after its template. It is renamed so that a variant
                // can find it by childName, and the rest of this entry is then applied over the
                // template's values.
                child = Instantiate(k["template"].get<std::string>(), &go.transform());
                if (child) child->name = childName;
                if (child) child->constructing_ = true;
            } else {
                // A failed build is logged by Build and does not fail the parent, unlike a failed
                // overlay below, which ends Apply.
                child = Build(k, childName, &go.transform(), reader.file(), depth + 1);
                continue;  // Build applied the child's recipe already
            }
            if (!child) continue;
            RecordReader childReader =
                reader.At(k, reader.where() + ".children[" + std::to_string(i) + "]");
            if (!Apply(*child, k, childReader, depth + 1)) return false;
        }
    }
    return reader.Ok();
}

}  // namespace hx
