/*
 * Reads the label's multiplier from its record, after the base class has read its own fields.
 */
#include "game/items/attachables/ExtraScore.h"

#include "engine/core/RecordReader.h"
#include "game/shooting/Ball.h"

namespace hexpop {

void ExtraScore::Configure(const hx::RecordReader& values) {
    LabelItem::Configure(values);
    values.Field("scoreMultiplier", scoreMultiplier);
}

}  // namespace hexpop
