/*
 * Ties a press of the button to the scene loader's return to the main scene; with no loader
 * around, a press does nothing.
 */
#include "game/ui/BackButtonMap.h"

#include "game/system/SceneLoader.h"

namespace hexpop {

void BackButtonMap::Start() {
    // Bound once, whatever was bound before.
    onClick.RemoveListener(listener_);
    listener_ = onClick.AddListener([] {
        if (SceneLoader* loader = SceneLoader::instance()) loader->GoMain();
    });
}

void BackButtonMap::DeclarePressFields(hx::PressFields& fields) {
    fields.Class("BackButtonMap");
}

}  // namespace hexpop
