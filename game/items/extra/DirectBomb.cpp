#include "game/items/extra/DirectBomb.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/items/extra/Rocket.h"
#include "game/play/LevelManager.h"
#include "game/shooting/LevelUtils.h"

namespace hexpop {

void DirectBomb::OnEnabled() {
    ExplosiveBall::OnEnabled();
    // Its rockets are its own for good: gathered once, as a rocket still flying from the
    // bomb's last use is not among its children.
    if (rockets.empty())
        for (Rocket* r : GetComponentsInChildren<Rocket>(true)) rockets.emplace_back(r);
}

std::vector<Ball*> DirectBomb::GetAffectedBalls() {
    std::vector<Ball*> out;
    std::array<hx::RaycastHit2D, kMaxHits> hits{};
    const hx::Vec2 origin = transform().position();
    for (auto& ref : rockets) {
        Rocket* rocket = ref.Get();
        if (!rocket) continue;
        const int n =
            hx::Physics2D::CircleCastNonAlloc(origin, kCastRadius, rocket->faceDirectionGlobal,
                                              hits, kCastDistance, LevelUtils::kNeighbourMask);
        for (int i = 0; i < n; ++i) {
            hx::Collider2D* c = hits[static_cast<size_t>(i)].collider.Get();
            Ball* b = c ? c->GetComponent<Ball>() : nullptr;
            if (b && b != this && DestroyableByExplosion(b)) out.push_back(b);
        }
    }
    return out;
}

void DirectBomb::Activate() {
    StartWave();
    hx::Transform* field = transform().parent();
    std::vector<Rocket*> ready;
    for (auto& ref : rockets)
        if (Rocket* r = ref.Get(); r && !r->start) ready.push_back(r);
    for (Rocket* rocket : ready) {
        rocket->transform().SetParent(field, true);
        rocket->transform().SetLocalScale(hx::Vec3{1, 1, 1});
        if (rocket == ready.back())
            rocket->callback = [] {
                if (auto* lm = LevelManager::instance()) lm->AfterDestroyProcess();
            };
        rocket->LaunchRocket(this);
    }
    // Without a rocket to fire nothing would ask for the field to be checked.
    if (ready.empty()) OnFinished();
}

}  // namespace hexpop
