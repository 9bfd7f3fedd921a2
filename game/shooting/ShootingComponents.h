#pragma once

namespace hx {
class Templates;
}

namespace hexpop {

// Component types of the launcher, the aim line and the game camera for template recipes.
void RegisterShootingComponents(hx::Templates& templates);

}  // namespace hexpop
