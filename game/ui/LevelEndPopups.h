#pragma once

namespace hx {
class Templates;
}

namespace hexpop {

// The popups at the end of a level: the continue offer ("Popups/PreFail", and
// "Popups/PreFailTime" for time levels), the fail menu ("Popups/MenuFail") and the win menu
// ("Popups/MenuWin"), with their component types. A template already registered under one
// of those names (a recipe) is kept.
void RegisterLevelEndPopups(hx::Templates& templates);

}  // namespace hexpop
