#pragma once

#include <string>
#include <string_view>

namespace hx {
class GameObject;
}

namespace hexpop {

class MenuFail;
class MenuWin;
class PreFail;

// The layouts of the popups at the end of a level, built on the popup's root object around
// its component: the continue offer (the type PreFail, and PreFailTime for time levels),
// the fail menu and the win menu.
void BuildPreFail(hx::GameObject& go, PreFail& offer, bool timeLevel);
void BuildMenuFail(hx::GameObject& go, MenuFail& menu);
void BuildMenuWin(hx::GameObject& go, MenuWin& menu);

}  // namespace hexpop
