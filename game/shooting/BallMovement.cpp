/*
 * Moves a ball between its two states: held in a grid slot, or falling out of the grid.
 * SetPosition parents the ball, places it and sets its Root flag, then registers it with the
 * current grid. Fall swaps Pinned for Falling and hands the motion to physics, destroying some
 * balls at once.
 */
#include "game/shooting/BallMovement.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallColliderHandler.h"
#include "game/shooting/BallDestruction.h"
#include "game/shooting/LevelGridManager.h"
#include "game/system/EventManager.h"

namespace hexpop {

void BallMovement::SetPosition(Vec2Int pos) {
    LevelGridManager* grid = LevelGridManager::Current();
    hx::Transform* p = nullptr;
    if (grid && grid->rotating && grid->rotationParent)
        p = grid->rotationParent.Get();
    else
        p = ball->parent.Get();
    if (p && ball->transform().parent() != p) ball->transform().SetParent(p, true);
    ball->transform().SetPosition(LevelUtils::PosToWorld(pos));
    ball->position = pos;
    // Row 0 counts as a root only on a grid that does not rotate; slot (3, 0) on a rotating grid,
    // or with no grid, clears the flag.
    if (pos.y == 0 && grid && !grid->rotating)
        ball->AddFlag(EBallFlags::Root);
    else
        ball->ClearFlag(EBallFlags::Root);
    if (EventManager::GameStatus() == EStatus::Play)
        ball->colliderHandler().SetKinematic(*ball, false);
    if (grid) grid->AddBall(ball);
}

void BallMovement::Fall() {
    LevelGridManager* grid = LevelGridManager::Current();
    if (!ball->cover) {
        int l = hx::Layers::NameToLayer("FallingBubble");
        if (l >= 0) ball->gameObject().SetLayer(l);
    }
    if (hx::Graphics* g = hx::Graphics::Current())
        ball->SetSortingLayer(g->sortingLayers().ValueOf("Label"));
    ball->AddFlag(EBallFlags::Falling);
    ball->ClearFlag(EBallFlags::Pinned);
    // Dynamic comes before the push, because a kinematic body does not respond to forces.
    ball->colliderHandler().SetDynamic(*ball);
    ball->colliderHandler().AddForce({hx::Engine::Current().random().Range(-50.5f, 50.5f), 0});
    if (grid && grid->rotating && grid->rotationParent) {
        // Moves the ball out from under the rotating parent, so the grid's turning no longer
        // carries it along.
        if (hx::Transform* up = grid->rotationParent->parent())
            ball->transform().SetParent(up, true);
    }
    // Asked before the common tasks, which take the label and hidden item away.
    const bool carriesItem = ball->hidden || ball->label;
    ball->ballDestruction->CommondDestructionTasks();
    if (carriesItem || ball->destroyProperties.destroyOnFall) {
        BallDestructionOptions o;
        o.falling = true;
        ball->DestroyBall(o);
    }
}

}  // namespace hexpop
