/*
 * Reads the stored level each time the label is enabled; a change made while it stays visible is
 * not picked up.
 */
#include "game/ui/LevelLabel.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/system/StoredKeys.h"

namespace hexpop {

void LevelLabel::OnEnable() {
    SetText("Level " +
            std::to_string(hx::Engine::Current().prefs().GetInt(StoredKeys::OpenLevel, 0)));
}

}  // namespace hexpop
