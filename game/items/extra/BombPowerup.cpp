/*
 * Blows up the rings of balls around it, one ball at a time and ring after ring. Activate marks
 * its targets at once and destroys them later through a tween sequence that ends in OnFinished. It
 * takes them from the neighbour rings, while GetAffectedBalls asks physics for the balls within
 * kReach.
 */
#include "game/items/extra/BombPowerup.h"

#include <algorithm>
#include <array>

#include "engine/core/RecordReader.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/DOTween.h"
#include "game/clearing/ScoreManager.h"
#include "game/shooting/LevelUtils.h"

namespace hexpop {

std::vector<Ball*> BombPowerup::GetAffectedBalls() {
    std::array<hx::Collider2D*, kMaxColliders> hits{};
    // At most kMaxColliders hits fit in the array; n counts the filled entries.
    const int n = hx::Physics2D::OverlapCircleNonAlloc(transform().position(), kReach, hits,
                                                       LevelUtils::kNeighbourMask);
    std::vector<Ball*> out;
    for (int i = 0; i < n; ++i) {
        Ball* b = hits[static_cast<size_t>(i)] ? hits[static_cast<size_t>(i)]->GetComponent<Ball>()
                                               : nullptr;
        // A ball with several colliders can be hit more than once, so it is added only if not yet
        // listed.
        if (b && b != this && DestroyableByExplosion(b) &&
            std::find(out.begin(), out.end(), b) == out.end())
            out.push_back(b);
    }
    return out;
}

bool BombPowerup::DestroyBall(const BallDestructionOptions& options) {
    // Two options are replaced on a copy; the caller's others pass through.
    BallDestructionOptions own = options;
    own.FXTemplate = fxTemplate;
    own.DestroyedBy = this;
    return ExplosiveBall::DestroyBall(own);
}

void BombPowerup::Activate() {
    StartWave();
    auto rings = LevelUtils::GetExtendedNeighbours(*this, 2, [this](Ball* b) {
        return b != this && !b->HasFlag(EBallFlags::MarkedForDestroy);
    });
    auto* score = ScoreManager::instance();
    for (auto& ring : rings) {
        if (score) score->CheckMultiplier(ring);
        // Marked before the sequence destroys any, so the filter above keeps another powerup going
        // off meanwhile from taking the same balls.
        for (Ball* b : ring)
            if (DestroyableByExplosion(b)) b->AddFlag(EBallFlags::MarkedForDestroy);
    }
    hx::Tween sequence = hx::DOTween::Sequence().AppendInterval(kFirstDelay).SetLink(this);
    for (auto& ring : rings) {
        for (Ball* ball : ring) {
            if (!DestroyableByExplosion(ball)) continue;
            BallDestructionOptions options;
            options.DestroyedBy = this;
            options.FXTemplate = explosionFXBubble;
            // The delay comes before each ball, so the first goes at kFirstDelay + kStepDelay.
            sequence.AppendInterval(kStepDelay);
            AppendDestroyStep(sequence, ball, options);
        }
        sequence.AppendInterval(kRingDelay);
    }
    sequence.AppendInterval(kLastDelay);
    hx::Ref<ExplosiveBall> self(this);
    sequence.AppendCallback([self] {
        if (self) self->OnFinished();
    });
}

void BombPowerup::Configure(const hx::RecordReader& values) {
    ExplosiveBall::Configure(values);
    values.Field("firstState", firstState).Field("secondState", secondState);
}

}  // namespace hexpop
