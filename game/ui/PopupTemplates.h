#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace hx {
class Templates;
}

namespace hexpop {

// The one place where the popup types (game/popup/PopupTypes.h) get their templates: each
// type's component, registered under the type's name, and its template "Popups/" + the name.
// A template already registered under that name (a recipe, a test's stand-in) is kept.
void RegisterPopupTemplates(hx::Templates& templates);

// Popup types the game opens whose screens are still to be built. The start-up check lets
// them go without a template; the work that builds one takes it off this list.
inline constexpr std::array<std::string_view, 0> kPopupsStillToBuild = {};

// The start-up check: one line for each popup type the game opens that has no template, and
// for each type still listed as to be built that has one. Empty when every type has its
// template.
std::vector<std::string> CheckPopupTemplates(hx::Templates& templates);

}  // namespace hexpop
