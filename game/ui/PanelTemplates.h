#pragma once

namespace hx {
class Templates;
}

namespace hexpop {

// The screen pieces shared by the map, the popups and the head-up display, with their
// component types: the currency panel "UI/TopPanel" (coins with their buy button, lives with
// room for the refill time in "Row/Lives/Timer"), the floating amount text "UI/CoinsText", the
// burst where a flying icon lands "FX/IconBurst" and the coin spend effect
// "FX/CoinsSpendFX". A template already registered under one of those names is kept.
void RegisterPanelTemplates(hx::Templates& templates);

}  // namespace hexpop
