/*
 * Keeps the textures a run draws with and puts a frame's draw commands in painting order.
 * TextureStore hands out ids that index two parallel vectors, images and versions, and removes
 * nothing, so an id stays good for the life of the store. DrawList::Sort runs once the commands
 * are in: it gives each its unit, then orders the whole list.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <unordered_map>

namespace hx {

TextureStore::TextureStore() {
    Image white;
    white.width = white.height = 1;
    white.pixels = {0xFFFFFFFFu};
    images_.push_back(white);
    versions_.push_back(1);
    byName_["white"] = 0;
}

TextureId TextureStore::Add(const std::string& name, Image image) {
    // A known name keeps its id, so sprites that hold the id refer to the new image. Adding
    // "white" returns 0 and changes nothing, as Update ignores id 0.
    if (auto it = byName_.find(name); it != byName_.end()) {
        Update(it->second, std::move(image));
        return it->second;
    }
    TextureId id = static_cast<TextureId>(images_.size());
    images_.push_back(std::move(image));
    versions_.push_back(1);
    byName_[name] = id;
    return id;
}

TextureId TextureStore::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? 0 : it->second;
}

// The reference points into images_, so an Add that grows the vector invalidates it.
const Image& TextureStore::Get(TextureId id) const {
    if (id < 0 || id >= Count()) return images_[0];
    return images_[static_cast<size_t>(id)];
}

int TextureStore::Version(TextureId id) const {
    // Real versions start at 1, so 0 marks an id out of range.
    if (id < 0 || id >= Count()) return 0;
    return versions_[static_cast<size_t>(id)];
}

void TextureStore::Update(TextureId id, Image image) {
    if (id <= 0 || id >= Count()) return;
    images_[static_cast<size_t>(id)] = std::move(image);
    versions_[static_cast<size_t>(id)]++;
}

void DrawList::Sort(int overlayFrom) {
    // A group sorts where its first submitted command would: give every command the key of
    // its unit (itself, or the first command of its group).
    bool grouped = false;
    for (auto& c : commands_) {
        c.unit = c.sequence;
        grouped = grouped || c.group != 0;
    }
    // With all other keys equal, sequences 0 to 3 where 1 and 3 share a group get units 0, 1, 2, 1
    // and draw as 0, 1, 3, 2.
    if (grouped) {
        std::unordered_map<uint32_t, uint32_t> first;
        for (auto& c : commands_)
            if (c.group != 0) first.try_emplace(c.group, c.sequence);
        for (auto& c : commands_)
            if (c.group != 0) c.unit = first[c.group];
    }
    std::stable_sort(commands_.begin(), commands_.end(),
                     [overlayFrom](const DrawCommand& a, const DrawCommand& b) {
                         const bool overA = a.layer >= overlayFrom;
                         const bool overB = b.layer >= overlayFrom;
                         if (overA != overB) return overB;
                         // Below the overlay, space outranks layer: a world command on layer 9
                         // draws before a screen command on layer 0. On the overlay, space only
                         // breaks ties of layer and order.
                         if (!overA && a.space != b.space) return a.space < b.space;
                         if (a.layer != b.layer) return a.layer < b.layer;
                         if (a.order != b.order) return a.order < b.order;
                         if (a.space != b.space) return a.space < b.space;
                         if (a.unit != b.unit) return a.unit < b.unit;
                         if (a.innerLayer != b.innerLayer) return a.innerLayer < b.innerLayer;
                         if (a.innerOrder != b.innerOrder) return a.innerOrder < b.innerOrder;
                         return a.sequence < b.sequence;
                     });
}

}  // namespace hx
