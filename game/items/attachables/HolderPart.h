#pragma once

#include "game/items/attachables/Holder.h"

namespace hexpop {

// The link a holder puts on a neighbour of its ball. It goes with that neighbour or with its
// holder; it holds nothing itself.
class HolderPart : public Holder {
public:
    hx::Ref<Holder> holder;  // the holder that spread it

    // A link never becomes a holder, whatever level is loaded.
    void OnLoadedLevel(const Level* /*level*/) override {}
    void Hold(Ball& neighbour, Holder& owner);
    bool DestroyItem(const BallDestructionOptions& options = {}) override;
};

}  // namespace hexpop
