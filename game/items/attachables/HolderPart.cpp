#include "game/items/attachables/HolderPart.h"

#include <algorithm>

#include "game/shooting/Ball.h"

namespace hexpop {

void HolderPart::Hold(Ball& neighbour, Holder& owner) {
    holder = &owner;
    SetBall(&neighbour);
    ListenTo(&neighbour, false);
}

bool HolderPart::DestroyItem(const BallDestructionOptions& options) {
    // A link anchors nothing: its ball keeps whatever Root it has (a top-row ball stays one).
    StopListening();
    if (Holder* owner = holder.Get())
        std::erase_if(owner->holdingParts,
                      [this](const hx::Ref<HolderPart>& p) { return p.Get() == this; });
    holder.Reset();
    return Attachable::DestroyItem(options);
}

}  // namespace hexpop
