/*
 * Queues the destruction of the neighbouring balls on one tween sequence, after scoring them
 * together, and calls OnFinished at its end.
 */
#include "game/items/extra/Bomb.h"

#include "engine/tween/DOTween.h"
#include "game/clearing/ScoreManager.h"
#include "game/shooting/ColorBall.h"
#include "game/shooting/LevelUtils.h"

namespace hexpop {

std::vector<Ball*> Bomb::GetAffectedBalls() {
    std::vector<Ball*> out;
    for (auto& ref : LevelUtils::GetNeighbours(*this)) {
        Ball* b = ref.Get();
        // An empty ref and the bomb itself are skipped.
        if (b && b != this && DestroyableByExplosion(b)) out.push_back(b);
    }
    return out;
}

void Bomb::Activate() {
    // Linked to the bomb, so that a sequence still running when the scene ends goes with it.
    hx::Tween sequence = hx::DOTween::Sequence().AppendInterval(kFirstDelay).SetLink(this);
    std::vector<Ball*> affected = GetAffectedBalls();
    if (auto* score = ScoreManager::instance()) score->CheckMultiplier(affected);
    StartWave();
    for (Ball* ball : affected) {
        if (!ball) continue;
        BallDestructionOptions options;
        options.DestroyedBy = this;
        if (dynamic_cast<ColorBall*>(ball)) {
            options.NoSound = true;
            options.FXTemplate = explosionFXBubble;
        }
        // With three neighbours the steps fall at 0.1, 0.15 and 0.2 s and OnFinished runs at 0.25
        // s; with none it runs at 0.1 s.
        AppendDestroyStep(sequence, ball, options);
        sequence.AppendInterval(kStepDelay);
    }
    hx::Ref<ExplosiveBall> self(this);
    sequence.AppendCallback([self] {
        if (self) self->OnFinished();
    });
}

}  // namespace hexpop
