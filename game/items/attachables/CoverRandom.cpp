#include "game/items/attachables/CoverRandom.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallPlaceholder.h"
#include "game/shooting/ColorManager.h"
#include "game/shooting/PoolObject.h"

namespace hexpop {

bool CoverRandom::DestroyItem(const BallDestructionOptions& options) {
    // The cell's invisible carrier (the empty-slot template) gives way to a coloured ball.
    if (auto* placeholder = dynamic_cast<BallPlaceholder*>(ball())) {
        const Vec2Int slot = placeholder->position;
        const int color = ColorManager::instance().GenerateColor();
        hx::GameObject* go = PoolObject::GetPool("Ball " + std::to_string(color));
        Ball* fresh = go ? go->GetComponent<Ball>() : nullptr;
        if (placeholder->cover.Get() == this) placeholder->cover.Reset();
        // The carrier leaves its slot first, so that the new ball takes a free one.
        placeholder->DestroyBall();
        if (fresh) fresh->SetPosition(slot);
    }
    return Cover::DestroyItem(options);
}

}  // namespace hexpop
