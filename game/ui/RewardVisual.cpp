/*
 * Writes the amount as decimal digits, and does nothing while countText is unset.
 */
#include "game/ui/RewardVisual.h"

#include <string>

#include "engine/ui/Text.h"

namespace hexpop {

void RewardVisual::SetCount(int count) {
    if (hx::Text* t = countText.Get()) t->SetText(std::to_string(count));
}

}  // namespace hexpop
