/*
 * Converts between grid slots and world points, and searches the grid for free slots, neighbours
 * and connected balls. Overloads that take no geometry or grid use the current LevelGridManager,
 * with defaults or empty results when there is none. Neighbour lists come from slot arithmetic in
 * GetNeighboursInit or from a physics overlap in GetNeighbours, and GetConnectedBalls walks the
 * stored lists from the root balls, so they must be up to date. The walk leaves MarkConnected on
 * the balls it reaches; the marks must be cleared, as ClearMarks does, before the next one.
 */
#include "game/shooting/LevelUtils.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/shooting/BallColliderHandler.h"
#include "game/shooting/LevelGridManager.h"

namespace hexpop {

namespace {

// Positive degrees turn counter-clockwise and z is kept: (2, 0) about the origin by 90 degrees
// becomes (0, 2).
hx::Vec3 RotateAbout(hx::Vec3 p, hx::Vec3 pivot, float degrees) {
    float r = degrees * hx::kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    float dx = p.x - pivot.x, dy = p.y - pivot.y;
    return {pivot.x + c * dx - s * dy, pivot.y + s * dx + c * dy, p.z};
}

}  // namespace

Vec2Int LevelUtils::NeighbourPos(Vec2Int pos, int slot) {
    // Rows are centred and their width changes with parity, so the column shifts differ between
    // even and odd rows. The mask gives a valid index for a negative row too: -1 & 1 is 1.
    const auto& cs = cShifts[static_cast<size_t>(pos.y & 1)];
    return {pos.x + cs[static_cast<size_t>(slot)], pos.y + rShifts[static_cast<size_t>(slot)]};
}

int LevelUtils::TruncToInt(float v) {
    // Casting a float that does not fit an int is undefined, so NaN, infinities and values out of
    // range become INT_MIN. The upper limit is excluded because 2^31 no longer fits, while -2^31
    // does.
    if (!std::isfinite(v) || v >= 2147483648.0f || v < -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}

hx::Vec3 LevelUtils::PosToWorld(const GridGeometry& g, Vec2Int pos) {
    const float w = g.ballWidth;
    const float b = static_cast<float>(ColumnMax(g.sizeX, pos.y));
    // Centres the row on the field's x: with width 1.45 and 10 columns, column 0 lies at 1.45 * (0
    // - 5) = -7.25. A row of 9 starts at -6.525, half a ball further right. Rows grow downwards,
    // hence the negated y.
    hx::Vec3 p{g.field.x + (w * static_cast<float>(pos.x) + w * (b * -0.5f)),
               g.ballHeight * static_cast<float>(-pos.y) + g.field.y, g.field.z};
    if (g.rotating && g.hasPivot) p = RotateAbout(p, g.pivotPosition, g.pivotRotation);
    return p;
}

Vec2Int LevelUtils::WorldToPos(const GridGeometry& g, hx::Vec3 v) {
    // The turn of the pivot is undone first, since the row and column formulas hold for the
    // unturned grid only.
    if (g.rotating && g.hasPivot) v = RotateAbout(v, g.pivotPosition, -g.pivotRotation);
    const float w = g.ballWidth;
    // Truncates and does not round: with height 1.2, a point 3 below the field's y gives 2.5 and
    // so row 2.
    int row = TruncToInt(std::fabs(v.y - g.field.y) / g.ballHeight);
    int d = ColumnMax(g.sizeX, row) - 1;
    float xp = v.x - g.field.x;
    float fd = static_cast<float>(d);
    // Averages two shifts, fd and w * fd / 2. For 10 columns of width 1.45 they are 9 and 6.525,
    // which makes the column xp / 1.45 + 5.35; the centre of column 0, at -7.25, gives 0.35 and
    // truncates to 0.
    int col = TruncToInt(((xp + fd) + (xp + w * (fd * 0.5f))) * 0.5f / w);
    // Also turns the INT_MIN of an unusable value into column 0. The inner max keeps the upper
    // limit from dropping below the lower one, which clamp does not allow.
    col = std::clamp(col, 0, std::max(d, 0));
    return {col, row};
}

Vec2Int LevelUtils::BoundBorders(int sizeX, Vec2Int pos) {
    pos.y = std::max(pos.y, 0);
    pos.x = std::clamp(pos.x, 0, std::max(ColumnMax(sizeX, pos.y) - 1, 0));
    return pos;
}

// Probes the point itself and the eight around it at steps of 1.2, and keeps the free slot whose
// centre lies nearest to centerPoint, not to the probe. On a tie the first one found stays. The
// answer {-1, -1} means that no probe met a free slot, so callers must test for it.
Vec2Int LevelUtils::GetAvailablePositionNear(const GridGeometry& g, hx::Vec3 centerPoint,
                                             const std::function<bool(Vec2Int)>& isFree) {
    Vec2Int best{-1, -1};
    float bestDist = 0;
    bool found = false;
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            hx::Vec3 probe{centerPoint.x + static_cast<float>(i) * 1.2f,
                           centerPoint.y + static_cast<float>(j) * 1.2f, centerPoint.z};
            Vec2Int pos = BoundBorders(g.sizeX, WorldToPos(g, probe));
            if (!isFree(pos)) continue;
            hx::Vec2 c = PosToWorld(g, pos);
            float dist = (c - hx::Vec2(centerPoint)).SqrMagnitude();
            if (!found || dist < bestDist) {
                found = true;
                bestDist = dist;
                best = pos;
            }
        }
    }
    return best;
}

const BallGrid* LevelUtils::CurrentGrid() {
    LevelGridManager* m = LevelGridManager::Current();
    return m ? &m->balls : nullptr;
}

hx::Vec3 LevelUtils::PosToWorld(Vec2Int pos) {
    LevelGridManager* m = LevelGridManager::Current();
    return PosToWorld(m ? m->Geometry() : GridGeometry{}, pos);
}

Vec2Int LevelUtils::WorldToPos(hx::Vec3 v) {
    LevelGridManager* m = LevelGridManager::Current();
    return WorldToPos(m ? m->Geometry() : GridGeometry{}, v);
}

hx::Transform* LevelUtils::centerPivot() {
    LevelGridManager* m = LevelGridManager::Current();
    return m ? m->centerPivot.Get() : nullptr;
}

Vec2Int LevelUtils::GetAvailablePositionNear(hx::Vec3 centerPoint) {
    LevelGridManager* m = LevelGridManager::Current();
    if (!m) return {-1, -1};
    const BallGrid& grid = m->balls;
    return GetAvailablePositionNear(m->Geometry(), centerPoint, [&grid](Vec2Int p) {
        Ball* b = GetBall(grid, p.x, p.y);
        return b == nullptr || !b->isActiveAndEnabled();
    });
}

// Here the index of an entry is its direction, and a missing or filtered ball leaves a null.
// GetNeighbours packs its finds from index 0 instead, so code that reads a neighbour list cannot
// take the index for a direction.
LevelUtils::Neighbours& LevelUtils::GetNeighboursInit(const BallGrid& grid, Ball& ball,
                                                      const BallFilter& filter) {
    for (int s = 0; s < 6; ++s) {
        Vec2Int p = NeighbourPos(ball.position, s);
        Ball* n = GetBall(grid, p.x, p.y);
        ball.neighbours[static_cast<size_t>(s)] = (n && (!filter || filter(n))) ? n : nullptr;
    }
    return ball.neighbours;
}

LevelUtils::Neighbours& LevelUtils::GetNeighboursInit(Ball& ball, const BallFilter& filter) {
    const BallGrid* g = CurrentGrid();
    static const BallGrid kEmpty;
    return GetNeighboursInit(g ? *g : kEmpty, ball, filter);
}

LevelUtils::Neighbours LevelUtils::GetNeighbours(Ball& ball, const BallFilter& filter) {
    Neighbours out{};
    LevelGridManager* m = LevelGridManager::Current();
    if (!m) return out;
    // This buffer is shared through the manager, so the filter must not start another neighbour
    // search. Its seven places suit six neighbours and the ball's own collider, which the loop
    // drops.
    auto& results = m->results;
    int count = hx::Physics2D::OverlapCircleNonAlloc(ball.transform().position(), kNeighbourRadius,
                                                     results, kNeighbourMask);
    size_t next = 0;
    for (int i = 0; i < count; ++i) {
        hx::Collider2D* c = results[static_cast<size_t>(i)];
        if (!c) continue;
        Ball* b = c->GetComponent<Ball>();
        if (!b || b == &ball || !b->HasFlag(EBallFlags::Pinned)) continue;
        if (filter && !filter(b)) continue;
        out[std::min(next, out.size() - 1)] = b;  // past the sixth, the last slot is overwritten
        ++next;
    }
    return out;
}

int LevelUtils::GetCollidersAround(hx::Vec3 position, std::vector<hx::Collider2D*>& res,
                                   float radius) {
    res.clear();
    hx::Physics2D* physics = hx::Physics2D::Get();
    if (!physics) return 0;
    return physics->Overlap(position, radius, kNeighbourMask, res, 64);
}

void LevelUtils::CheckColliders(BallGrid& rows) {
    int switched = 0;
    // Goes from the last row up, so the lowest balls get their colliders first. The call ends once
    // 101 balls have been switched, and the rest wait for a later call.
    for (size_t r = rows.size(); r-- > 0;) {
        BallRow& row = rows[r];
        for (size_t c = row.size(); c-- > 0;) {
            Ball* b = row[c].Get();
            if (!b || !b->HasFlag(EBallFlags::Pinned) || !b->gameObject().activeInHierarchy())
                continue;
            if (!b->IsVisible() || b->colliderHandler().IsColliderEnabled()) continue;
            b->colliderHandler().SetKinematic(*b, false);
            if (++switched > 100) return;
        }
    }
}

// Ring 0 holds the direct neighbours; the rings found from each of them are added one place
// further out.
std::vector<std::vector<Ball*>> LevelUtils::GetExtendedNeighbours(Ball& ball, int depth,
                                                                  const BallFilter& filter) {
    std::vector<std::vector<Ball*>> rings(1);
    for (auto& ref : ball.neighbours) {
        Ball* n = ref.Get();
        if (n && n != &ball && n->HasFlag(EBallFlags::Pinned) && (!filter || filter(n)))
            rings[0].push_back(n);
    }
    if (depth > 1) {
        // This has to be a copy, because resizing rings in the loop may move the vector being
        // walked.
        auto first = rings[0];
        for (Ball* n : first) {
            auto sub = GetExtendedNeighbours(*n, depth - 1, filter);
            for (size_t k = 0; k < sub.size(); ++k) {
                if (rings.size() < k + 2) rings.resize(k + 2);
                rings[k + 1].insert(rings[k + 1].end(), sub[k].begin(), sub[k].end());
            }
        }
    }
    // Rings are cleared of repeats from the inside out, so a ball that can be reached by several
    // ways stays in its nearest ring only.
    std::unordered_set<Ball*> seen;
    for (auto& ring : rings) {
        std::vector<Ball*> kept;
        for (Ball* b : ring)
            if (seen.insert(b).second) kept.push_back(b);
        ring = std::move(kept);
    }
    return rings;
}

void LevelUtils::FillNeibhours(BallGrid& rows) {
    for (auto& row : rows)
        for (auto& slot : row)
            if (Ball* b = slot.Get()) GetNeighboursInit(rows, *b);
}

void LevelUtils::UpdateNeighbours(BallGrid& rows) {
    for (auto& row : rows) {
        for (auto& slot : row) {
            Ball* b = slot.Get();
            // Each refresh costs a physics query, so balls without the dirty flag keep the list
            // they have.
            if (!b || !b->HasFlag(EBallFlags::DirtyToCheckNeighbours)) continue;
            b->neighbours = GetNeighbours(*b);
            b->ClearFlag(EBallFlags::DirtyToCheckNeighbours);
        }
    }
}

// Refreshes the lists of the balls around this one, not its own. The dirty flag stays set, so the
// pass over the grid searches them once more.
void LevelUtils::UpdateNeighbours(Ball& ball) {
    for (auto& ref : ball.neighbours) {
        Ball* n = ref.Get();
        if (!n) continue;
        n->AddFlag(EBallFlags::DirtyToCheckNeighbours);
        n->neighbours = GetNeighbours(*n);
    }
}

void LevelUtils::CleanUpBallsForRotatingLevel(hx::Transform& rotatingBall, BallGrid& rows) {
    hx::Transform* target = &rotatingBall;
    for (auto& row : rows) {
        for (auto& slot : row) {
            Ball* b = slot.Get();
            // A ball that has the target below it is skipped, since a transform cannot hang under
            // its own child.
            if (!b || !b->HasFlag(EBallFlags::Pinned) || target->IsChildOf(&b->transform()))
                continue;
            if (b->transform().parent() != target) b->transform().SetParent(target, true);
        }
    }
    for (Attachable* a : hx::FindObjectsOfType<Attachable>()) {
        // Balls were dealt with above, and an attachable below a ball already moves with it. That
        // leaves loose ones, such as a holder that SetAttachable did not parent.
        if (dynamic_cast<Ball*>(a) || a->GetComponentInParent<Ball>()) continue;
        a->transform().SetParent(target, true);
    }
}

// The returned set belongs to the manager and is emptied by the next call, so a caller that needs
// it for longer must copy it.
std::unordered_set<Ball*>& LevelUtils::GetConnectedBalls(EBallFlags filterFlags) {
    LevelGridManager* m = LevelGridManager::Current();
    static thread_local std::unordered_set<Ball*> none;
    if (!m) {
        none.clear();
        return none;
    }
    auto& set = m->ballsWithNeighbours;
    set.clear();
    // Copy: the search may change flags, and a Root change edits the live set.
    m->rootScratch.assign(Ball::RootBalls().begin(), Ball::RootBalls().end());
    for (Ball* root : m->rootScratch) {
        if (!hx::IsAlive(root)) continue;
        if (!root->HasFlag(EBallFlags::Pinned) || root->HasFlag(EBallFlags::MarkConnected))
            continue;
        if (m->IsRotatingLevel()) {
            // On a rotating level a root starts a search only if it or one of its direct
            // neighbours has a valid neighbour.
            bool any = root->AnyValidNeighbour();
            for (auto& n : root->neighbours)
                if (!any && n && n->AnyValidNeighbour()) any = true;
            if (!any) continue;
        }
        if (!set.count(root)) FindConnectedBalls(*root, set, filterFlags);
    }
    return set;
}

void LevelUtils::FindConnectedBalls(Ball& ball, std::unordered_set<Ball*>& set,
                                    EBallFlags filterFlags) {
    // Iterative depth-first search in slot order: deep grids must not exhaust the stack.
    std::vector<std::pair<Ball*, int>> stack;
    ball.AddFlag(EBallFlags::MarkConnected);
    set.insert(&ball);
    stack.push_back({&ball, 0});
    while (!stack.empty()) {
        // Advancing next inside the stack entry lets the search go on with the following slot when
        // it comes back to this ball. The push_back below may move the stack, so b and next must
        // not be used after it.
        auto& [b, next] = stack.back();
        if (next >= 6) {
            stack.pop_back();
            continue;
        }
        Ball* n = b->neighbours[static_cast<size_t>(next++)].Get();
        if (!n) continue;
        // A filtered ball is neither added nor passed through, so balls behind it need another way
        // to be reached. The starting ball is not tested against the filter.
        if (filterFlags != EBallFlags::None && Any(n->Flags() & filterFlags)) continue;
        if (!n->HasFlag(EBallFlags::Pinned) || n->HasFlag(EBallFlags::MarkConnected)) continue;
        if (set.count(n)) continue;
        n->AddFlag(EBallFlags::MarkConnected);
        set.insert(n);
        stack.push_back({n, 0});
    }
}

// Drops MarkedForDestroy together with the search mark, which changes what
// AnyBallsAreGoingToDestroyOrFalling answers. Balls that are no longer in a slot keep both.
void LevelUtils::ClearMarks(BallGrid& rows) {
    for (auto& row : rows)
        for (auto& slot : row)
            if (Ball* b = slot.Get())
                b->ClearFlag(EBallFlags::MarkConnected | EBallFlags::MarkedForDestroy);
}

std::string LevelUtils::GetRandomBallTemplateName(const std::vector<bool>& randomBallColors) {
    std::vector<int> enabled;
    for (size_t i = 0; i < randomBallColors.size(); ++i)
        if (randomBallColors[i]) enabled.push_back(static_cast<int>(i));
    if (enabled.empty()) {
        hx::Log::Warning("A random ball on a level without random colours: using Ball 0");
        return "Ball 0";
    }
    // The pick is an index into the enabled colours, not a colour: with colours 1 and 4 enabled, a
    // pick of 1 gives Ball 4.
    int pick = hx::Engine::Current().random().Range(0, static_cast<int>(enabled.size()));
    return "Ball " + std::to_string(enabled[static_cast<size_t>(pick)]);
}

}  // namespace hexpop
