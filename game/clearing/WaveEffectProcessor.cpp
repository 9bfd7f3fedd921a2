/*
 * Spreads a ripple through the grid breadth first, starting from the neighbours of the launched
 * ball. A coroutine walks the rings and starts one tween sequence per ball, so the moves run on
 * their own while it collects the next ring. The Animating flag marks a ball from the start of its
 * sequence to the final callback and keeps two waves from moving the same visual.
 */
#include "game/clearing/WaveEffectProcessor.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/shooting/Ball.h"
#include "game/shooting/LevelUtils.h"

namespace hexpop {

hx::RoutineHandle WaveEffectProcessor::AnimateWaveEffect(Ball* ballLaunched, hx::Vec3 stopPos,
                                                         int maxLayers, float waveRadius,
                                                         float waveDuration,
                                                         float delayBetweenLayers,
                                                         float delayBeforeStart) {
    return StartCoroutine(Wave(ballLaunched, stopPos, maxLayers, waveRadius, waveDuration,
                               delayBetweenLayers, delayBeforeStart));
}

hx::Routine WaveEffectProcessor::Wave(hx::Ref<Ball> ballLaunched, hx::Vec3 origin, int maxLayers,
                                      float radius, float waveDuration, float delayBetweenLayers,
                                      float delayBeforeStart) {
    if (!ballLaunched) co_return;
    std::vector<hx::Ref<Ball>> current;
    for (auto& n : LevelUtils::GetNeighbours(*ballLaunched))
        if (n) current.push_back(n);
    std::vector<hx::Ref<Ball>> next;
    auto holds = [](const std::vector<hx::Ref<Ball>>& list, const Ball* b) {
        return std::find(list.begin(), list.end(), b) != list.end();
    };
    int layer = maxLayers;
    while (layer > 0 && !current.empty()) {
        for (auto& ref : current) {
            Ball* ball = ref.Get();
            // A skipped ball also adds no neighbours, so the wave does not spread through it.
            if (!ball || ball->HasFlag(EBallFlags::Animating)) continue;
            if (ball->transform().childCount() == 0) continue;
            ball->AddFlag(EBallFlags::Animating);
            hx::Transform* visual = ball->transform().GetChild(0);
            // The origin is brought into the ball's own space because the tween moves the visual
            // in local coordinates.
            hx::Vec3 from = ball->transform().InverseTransformPoint(origin);
            hx::Vec3 d = visual->localPosition() - from;
            float len = d.Magnitude();
            // A visual right on the origin has no direction; it gets a zero push instead of a
            // division by zero.
            d = len < 0.00001f ? hx::Vec3{} : d / len;
            hx::Ref<Ball> owner = ball;
            // The start delay sits in each sequence rather than in the coroutine, so it shifts all
            // rings equally. The second move ends at local zero, the visual's rest position.
            hx::DOTween::Sequence()
                .AppendInterval(delayBeforeStart)
                .Append(
                    hx::DOLocalMove(*visual, visual->localPosition() + d * radius, waveDuration))
                .Append(hx::DOLocalMove(*visual, hx::Vec3{}, waveDuration))
                .AppendCallback([owner] {
                    if (Ball* b = owner.Get()) b->ClearFlag(EBallFlags::Animating);
                })
                .SetLink(ball);
            // Checking both lists keeps a ball from being queued twice for one ring. Older rings
            // are not remembered.
            for (auto& n : ball->neighbours)
                if (n && !holds(current, n.Get()) && !holds(next, n.Get())) next.push_back(n);
        }
        // Spaces the starts of the rings and does not wait for their moves, so rings overlap when
        // the delay is the shorter.
        co_await hx::WaitForSeconds(delayBetweenLayers);
        current = std::move(next);
        next.clear();
        // A radius of 0.12 gives pushes of 0.12, 0.07, 0.02 and then 0; below zero the balls would
        // be pulled inwards.
        radius = std::max(radius - kAttenuation, 0.0f);
        --layer;
    }
}

}  // namespace hexpop
