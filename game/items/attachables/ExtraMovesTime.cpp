/*
 * Credits movesTime to the MovesTimeManager as the label is destroyed, then hands over to the base
 * class; without a manager the label still goes, but nothing is credited.
 */
#include "game/items/attachables/ExtraMovesTime.h"

#include "engine/core/RecordReader.h"
#include "game/play/MovesTimeManager.h"
#include "game/shooting/Ball.h"

namespace hexpop {

bool ExtraMovesTime::DestroyItem(const BallDestructionOptions& options) {
    if (auto* moves = MovesTimeManager::instance()) moves->AddMoves(movesTime);
    return LabelItem::DestroyItem(options);
}

void ExtraMovesTime::Configure(const hx::RecordReader& values) {
    LabelItem::Configure(values);
    values.Field("movesTime", movesTime);
}

}  // namespace hexpop
