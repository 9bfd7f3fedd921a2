#pragma once

namespace hx {

class Templates;

// Registers "RectTransform" and every UI component type under its name for recipes.
void RegisterUiComponents(Templates& templates);

}  // namespace hx
