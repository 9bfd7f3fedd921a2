/*
 * Lays a reusable pool of dots along the path given by the cast hits, one unit apart. DrawAimLine
 * makes sure the pool is large enough, has DrawDots place the dots and count them in usedDots,
 * then scales them down along the path and hides the tail. Activating the aim boost lifts the
 * length limit and adds the big dot on the landing slot. Slots can stay empty when a template
 * fails, so every use checks them.
 */
#include "game/shooting/AimLine.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shooting/AimDot.h"
#include "game/shooting/Ball.h"
#include "game/shooting/LevelUtils.h"
#include "game/system/BoostResource.h"
#include "game/system/EventManager.h"

namespace hexpop {

void AimLine::Configure(const hx::RecordReader& values) {
    values.Field("dotTemplate", dotTemplate).Field("bigDotTemplate", bigDotTemplate);
}

// Returns null when the template is missing or holds no AimDot; in the second case the stray
// object is destroyed.
AimDot* AimLine::CreateDot(const std::string& templateName) {
    hx::GameObject* go = hx::Engine::Current().templates().Instantiate(templateName, &transform());
    if (!go) return nullptr;
    go->transform().SetPosition(transform().position());
    go->transform().SetLocalRotation(0);
    AimDot* dot = go->GetComponent<AimDot>();
    if (!dot) {
        hx::Log::Error("Template " + templateName + " holds no AimDot");
        hx::GameObject::Destroy(go);
    }
    return dot;
}

// Fills only empty slots, so it can run twice: DrawAimLine calls it when a line is wanted before
// the engine has started the component.
void AimLine::Start() {
    for (auto& slot : dots)
        if (!slot) slot = CreateDot(dotTemplate);
    if (!bigDot) {
        bigDot = CreateDot(bigDotTemplate);
        if (bigDot) {
            bigDot->animate = false;
            bigSpriteRenderer = bigDot->GetComponentInChildren<hx::SpriteRenderer>(true);
        }
    }
    started_ = true;
    HidePoints();
}

void AimLine::OnEnable() {
    // listening_ keeps a repeated enable from subscribing twice. Once the boost is selected there
    // is nothing left to wait for.
    if (aimBoostSelected || listening_) return;
    EventManager::Get<EGameEvent::BoostActivated>().Subscribe(this, &AimLine::OnBoostActivated);
    listening_ = true;
}

void AimLine::OnDisable() {
    if (!listening_) return;
    EventManager::Get<EGameEvent::BoostActivated>().Unsubscribe(this, &AimLine::OnBoostActivated);
    listening_ = false;
}

void AimLine::OnBoostActivated(BoostResource* boost) {
    if (!boost || boost->name != kAimBoostName) return;
    aimBoostSelected = true;
    // Called only to drop the subscription; the line itself stays enabled.
    OnDisable();
}

void AimLine::DrawAimLine(hx::Color color, const std::vector<hx::RaycastHit2D>& hits,
                          Vec2Int positionNearBall) {
    if (!started_) Start();
    // Twenty dots for each segment after the first: 3 hits need 40, which the initial pool covers,
    // and 4 hits grow it to 60. No hits give -20, and the pool stays as it is.
    const int n = maxDotsToCollider * static_cast<int>(hits.size()) - maxDotsToCollider;
    if (static_cast<int>(dots.size()) < n) dots.resize(static_cast<size_t>(n));
    for (auto& slot : dots)
        if (!slot) slot = CreateDot(dotTemplate);

    DrawDots(transform().position(), hits, color);

    if (bigDot) {
        // The position (0, 0) counts as no landing slot, and the big dot is hidden.
        if (aimBoostSelected && !(positionNearBall == Vec2Int{0, 0})) {
            bigDot->transform().SetPosition(LevelUtils::PosToWorld(positionNearBall));
            bigDot->Show();
            bool absorbing = false;
            // The last hit decides the colour: red when the path ends on an absorbing ball,
            // otherwise white.
            if (!hits.empty() && hits.back().collider)
                if (auto* b = hits.back().collider->gameObject().GetComponent<Ball>())
                    absorbing = b->IsAbsorbing();
            if (bigSpriteRenderer)
                bigSpriteRenderer->SetColor(absorbing ? hx::Color{1, 0, 0, 1}
                                                      : hx::Color{1, 1, 1, 1});
        } else {
            bigDot->Hide();
        }
    }

    const int count = static_cast<int>(dots.size());
    // usedDots can equal the pool size, so the index is held to the last slot. An empty pool gives
    // -1 and the loop does not run.
    const int last = std::min(std::max(usedDots, 0), count - 1);
    float prev = 1;
    for (int i = 0; i <= last; ++i) {
        // No dot counted: 0 / 0 is no number, and the lower bound stands.
        float v = usedDots > 0 ? 1.0f - static_cast<float>(i) / static_cast<float>(usedDots) : 0.0f;
        // The scale falls evenly but not below 0.2. With 7 used dots the first five get about 1,
        // 0.86, 0.71, 0.57 and 0.43. Each dot is also given the scale of the one before it.
        float s = v > 0.2f ? v : 0.2f;
        if (dots[static_cast<size_t>(i)])
            dots[static_cast<size_t>(i)]->SetScaleAnimation({s, s, 1}, prev);
        prev = s;
    }
    // With the boost, hiding starts at usedDots, which also covers the dot set just past the end
    // of the last segment. Without it, only the first 5 slots may show, though up to 7 dots are
    // placed.
    const int k = aimBoostSelected ? usedDots : kPlainVisible;
    for (int i = std::max(k, 0); i < count; ++i)
        if (dots[static_cast<size_t>(i)]) dots[static_cast<size_t>(i)]->Hide();
}

void AimLine::DrawDots(hx::Vec2 start, const std::vector<hx::RaycastHit2D>& hits, hx::Color color) {
    usedDots = 0;
    if (hits.empty()) return;
    const int slots = static_cast<int>(dots.size());
    const float limit = aimBoostSelected ? static_cast<float>(slots) : kPlainLength;
    // Shared by all segments, so the limit holds for the whole path. A dot that is later
    // overwritten has still used up its unit.
    float total = 0;

    // The segments run along the centre of the cast circle: launcher, then centroids.
    auto segment = [&](hx::Vec2 from, hx::Vec2 to, int maxDots) {
        hx::Vec2 u = (to - from).Normalized();
        float length = hx::Vec2::Distance(from, to);
        float placed = 0;
        int i = 0;
        // A segment 3.5 long sets dots at 0, 1, 2 and 3. The fourth makes placed 4, past the
        // length, and the loop breaks with i at 3, so the next segment starts by reusing slot 3 at
        // the bend.
        while (total + 1 <= limit && i < maxDots) {
            SetDot(usedDots + i, from + u * static_cast<float>(i),
                   from + u * static_cast<float>(i + 1), color);
            total += 1;
            placed += 1;
            // The last dot past the segment's end is overwritten by the next segment.
            if (placed > length) break;
            ++i;
        }
        usedDots += i;
    };
    // The first segment may use the whole pool; only the later ones are held to maxDotsToCollider.
    segment(start, hits[0].centroid, slots);
    for (size_t k = 1; k < hits.size(); ++k)
        segment(hits[k - 1].centroid, hits[k].centroid, maxDotsToCollider);
}

void AimLine::SetDot(int i, hx::Vec2 start, hx::Vec2 next, hx::Color color) {
    // An index outside the pool or an empty slot is skipped, while DrawDots still counts it.
    if (i < 0 || i >= static_cast<int>(dots.size())) return;
    AimDot* dot = dots[static_cast<size_t>(i)].Get();
    if (!dot) return;
    dot->transform().SetPosition({start.x, start.y, 0});
    dot->UpdateAnimation(dot->transform().position(), next);
    dot->SetColor(color);
    if (!dot->IsShow()) dot->Show();
}

// Only turns off the wanted visibility; the dots stay in the pool for the next draw.
void AimLine::HidePoints() {
    for (auto& d : dots)
        if (d) d->Hide();
    if (bigDot) bigDot->Hide();
}

}  // namespace hexpop
