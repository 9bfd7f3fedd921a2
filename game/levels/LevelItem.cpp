/*
 * Edits and reads the layers of one level cell. Painting with Apply depends on LayerOf, which
 * collects the component names of a template's recipe and looks them up in a table shared through
 * the engine's services. That table must hold the hidden and holding kinds before such templates
 * are painted, as it starts with covers and labels only.
 */
#include "game/levels/LevelItem.h"

#include <map>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"

namespace hexpop {

namespace {
struct LayerComponents {
    std::map<std::string, EAttachableLayer> byType = {
        {"Cover", EAttachableLayer::Cover},
        {"Glass", EAttachableLayer::Cover},
        {"CoverRandom", EAttachableLayer::Cover},
        {"Hardbreakable", EAttachableLayer::Cover},
        {"LabelItem", EAttachableLayer::Label},
        {"ExtraItem", EAttachableLayer::Label},
        {"ExtraMovesTime", EAttachableLayer::Label},
        {"ExtraScore", EAttachableLayer::Label},
        {"RandomDestructor", EAttachableLayer::Label},
    };
};
LayerComponents& Components() {
    return hx::Service<LayerComponents>();
}

// Component type names of a template recipe, its bases and its children.
void CollectTypes(const hx::Json& recipe, std::vector<std::string>& out, int depth) {
    // The limit also ends recipes that refer to themselves: one naming itself as its base is read
    // at depths 0 to 8 and then dropped. The repeated names do no harm, since LayerOf only asks
    // whether a name is present.
    if (depth > 8 || !recipe.is_object()) return;
    if (auto c = recipe.find("components"); c != recipe.end() && c->is_array())
        for (auto& comp : *c)
            if (comp.is_object() && comp.contains("type") && comp["type"].is_string())
                out.push_back(comp["type"].get<std::string>());
    if (auto k = recipe.find("children"); k != recipe.end() && k->is_array())
        for (auto& child : *k) CollectTypes(child, out, depth + 1);
    if (auto b = recipe.find("base"); b != recipe.end() && b->is_string()) {
        if (const hx::Json* base = hx::Engine::Current().templates().Recipe(b->get<std::string>()))
            CollectTypes(*base, out, depth + 1);
    }
}
}  // namespace

void LevelItem::RegisterLayerComponent(const std::string& typeName, EAttachableLayer layer) {
    // A name already in the table gets the new layer; the last registration counts.
    Components().byType[typeName] = layer;
}

EAttachableLayer LevelItem::LayerOf(const std::string& templateName) {
    const hx::Json* recipe = hx::Engine::Current().templates().Recipe(templateName);
    // An unknown template gives the same answer as one without attachable parts, so Apply puts its
    // brush into the ball layer.
    if (!recipe) return EAttachableLayer::None;
    std::vector<std::string> types;
    CollectTypes(*recipe, types, 0);
    auto& known = Components().byType;
    auto has = [&](EAttachableLayer layer) {
        for (auto& t : types)
            if (auto it = known.find(t); it != known.end() && it->second == layer) return true;
        return false;
    };
    // The order here decides, not the order in the recipe: a template with both an ExtraScore and
    // a Glass component is a cover, because Cover is tried before Label.
    for (auto layer : {EAttachableLayer::Cover, EAttachableLayer::Label, EAttachableLayer::Hidden,
                       EAttachableLayer::Holding})
        if (has(layer)) return layer;
    return EAttachableLayer::None;
}

bool LevelItem::IsEmpty() const {
    for (auto* e : GetElements())
        if (!e->IsEmpty()) return false;
    return true;
}

// The pointers lead into this very cell, so they must not be kept once the cell may move, for
// instance when the vector holding it grows. IsEmpty and Clear work through these arrays, so a
// further layer has to be added to both overloads.
std::array<LevelItemElement*, 5> LevelItem::GetElements() {
    return {&levelElement, &cover, &hidden, &label, &holding};
}

std::array<const LevelItemElement*, 5> LevelItem::GetElements() const {
    return {&levelElement, &cover, &hidden, &label, &holding};
}

void LevelItem::Clear() {
    for (auto* e : GetElements()) *e = LevelItemElement{};
}

void LevelItem::Apply(const LevelItemElement& brush) {
    // Handled before the layer is looked up, because an empty brush concerns the whole cell, while
    // the switch below replaces one layer and keeps the other four.
    if (brush.IsEmpty()) {
        Clear();
        return;
    }
    switch (LayerOf(brush.Template)) {
        case EAttachableLayer::Cover:
            cover = brush;
            break;
        case EAttachableLayer::Label:
            label = brush;
            break;
        case EAttachableLayer::Hidden:
            hidden = brush;
            break;
        case EAttachableLayer::Holding:
            holding = brush;
            break;
        case EAttachableLayer::None:
            levelElement = brush;
            break;
    }
}

void LevelItem::RemoveOneLayer() {
    // One call removes one layer: a cell with a ball, a cover and a label loses the label, then
    // the cover, then the ball. On an empty cell the last assignment changes nothing.
    for (auto* e : {&holding, &label, &hidden, &cover}) {
        if (!e->IsEmpty()) {
            *e = LevelItemElement{};
            return;
        }
    }
    levelElement = LevelItemElement{};
}

void ReadRecord(const hx::RecordReader& r, LevelItem& out) {
    r.Field("levelElement", out.levelElement).Field("cover", out.cover);
    r.Field("hidden", out.hidden).Field("label", out.label).Field("holding", out.holding);
}

}  // namespace hexpop
