#pragma once

#include <array>
#include <string>
#include <string_view>

namespace hx {

// The 32 named layers shared by physics, rendering and templates.
class Layers {
public:
    static constexpr int kCount = 32;
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    // Mask of the named layers; unknown names are ignored.
    static unsigned GetMask(std::initializer_list<std::string_view> names);
    static void ResetToDefaults();

private:
    static std::array<std::string, kCount>& Names();
};

}  // namespace hx
