/*
 * Keeps one process-wide table of layer names and turns names into indices or bit masks; unnamed
 * slots hold empty strings.
 */
#include "engine/core/Layers.h"

namespace hx {

std::array<std::string, Layers::kCount>& Layers::Names() {
    static std::array<std::string, kCount> names = [] {
        std::array<std::string, kCount> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

void Layers::ResetToDefaults() {
    auto& n = Names();
    n = {};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
}

int Layers::NameToLayer(std::string_view name) {
    auto& n = Names();
    // Empty slots are skipped, so an empty name gives -1; a duplicated name resolves to its lowest
    // index.
    for (int i = 0; i < kCount; ++i)
        if (!n[static_cast<size_t>(i)].empty() && n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string kEmpty;
    if (layer < 0 || layer >= kCount) return kEmpty;
    // The reference points into the table, so a later SetName or reset changes the text behind it.
    return Names()[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) Names()[static_cast<size_t>(layer)] = std::move(name);
}

unsigned Layers::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // With the default names, "Default" and "UI" give 1 | 32 = 33. The unsigned 1 keeps the
        // shift by 31 well defined.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

}  // namespace hx
