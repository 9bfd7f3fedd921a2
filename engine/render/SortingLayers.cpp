/*
 * Keeps layer names in drawing order and translates between name and index by linear search, so a
 * layer's value is its position.
 */
#include "engine/render/SortingLayers.h"

namespace hx {

SortingLayers::SortingLayers() : names_{"Default", "Bubble", "Label", "FX", "UI", "Tutorial"} {}

int SortingLayers::Add(const std::string& name) {
    int v = ValueOf(name);
    if (v >= 0) return v;
    // Appending leaves earlier indices alone, so values already handed out stay valid.
    names_.push_back(name);
    return Count() - 1;
}

int SortingLayers::ValueOf(const std::string& name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

int SortingLayers::overlayFrom() const {
    const int v = ValueOf(overlay_);
    return v < 0 ? Count() : v;
}

const std::string& SortingLayers::NameOf(int value) const {
    if (value < 0 || value >= Count()) return names_[0];
    return names_[static_cast<size_t>(value)];
}

}  // namespace hx
