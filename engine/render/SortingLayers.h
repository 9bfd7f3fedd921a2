#pragma once

#include <string>
#include <vector>

namespace hx {

// The table of sorting layers, drawn in table order: a layer's value is its index. The
// default table holds "Default", "Bubble", "Label", "FX", "UI", "Tutorial".
//
// Below the overlay layer every sprite draws before any UI. From the overlay layer up
// ("Tutorial" by default) sprites and UI sort together by layer and order, so a sprite can be
// lifted above a darkening that covers the UI.
class SortingLayers {
public:
    SortingLayers();
    // Appends a layer (drawn above all existing ones); answers its value. Existing names
    // answer their value unchanged.
    int Add(const std::string& name);
    // The value of a layer by name; -1 when unknown.
    int ValueOf(const std::string& name) const;
    // The name of a value; "Default" for an unknown value.
    const std::string& NameOf(int value) const;
    int Count() const { return static_cast<int>(names_.size()); }
    // The value of the overlay layer; Count() when it is not in the table.
    int overlayFrom() const;
    void SetOverlayLayer(const std::string& name) { overlay_ = name; }
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
    std::string overlay_ = "Tutorial";
};

}  // namespace hx
