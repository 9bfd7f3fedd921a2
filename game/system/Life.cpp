/*
 * Takes the starting number of lives from the settings record, or from the default in GameSettings
 * when no record loads.
 */
#include "game/system/Life.h"

#include "engine/core/Engine.h"
#include "engine/core/Records.h"
#include "game/system/GameSettings.h"

namespace hexpop {

int Life::DefaultValue() const {
    auto settings = hx::Engine::Current().records().Load<GameSettings>(GameSettings::kPath);
    return settings ? settings->MaxLife : GameSettings{}.MaxLife;
}

}  // namespace hexpop
