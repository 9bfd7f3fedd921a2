/*
 * Builds the rows of a level from its blocks and keeps balls filed in their slots. SetLevel has to
 * come before GenerateLevel, which makes the empty rows and takes a pooled ball with its
 * attachables for each filled cell. AddBall files and pins a ball and finds its neighbours;
 * GetTouchedBalls reads that list, and TriggerTouchedBalls and HandleTouchedBalls pass the touch
 * on and ask for destruction. The remaining queries tell whether balls are left, on their way out,
 * or moving with the level.
 */
#include "game/shooting/LevelGridManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/levels/Level.h"
#include "game/shooting/Ball.h"
#include "game/shooting/PoolObject.h"
#include "game/system/EventManager.h"

namespace hexpop {

namespace {
constexpr int kGridLayer = 6;

// The pooled attachable of a cell's layer, of the kind the layer needs; none (and the object
// back in its pool) when the template carries another kind.
template <class Kind>
Kind* TakeAttachable(const LevelItemElement& e, const char* kindName) {
    if (e.IsEmpty()) return nullptr;
    hx::GameObject* go = PoolObject::GetPool(e.Template);
    if (!go) return nullptr;
    Kind* a = go->GetComponent<Kind>();
    if (!a) {
        hx::Log::Error("Template " + e.Template + " carries no " + kindName);
        PoolObject::Return(go);
    }
    return a;
}

}  // namespace

LevelGridManager& LevelGridManager::Create() {
    return hx::ReplaceService<LevelGridManager>();
}

LevelGridManager* LevelGridManager::Current() {
    return hx::FindService<LevelGridManager>();
}

void LevelGridManager::SetLevel(std::shared_ptr<const Level> levelToPlay) {
    level = std::move(levelToPlay);
    // A null level is stored, but the sizes and the type of the previous one stay in force.
    if (!level) return;
    sizeX = level->sizeX;
    sizeY = level->sizeY;
    rotating = level->levelType == ELevelTypes::Rotating;
}

// Reads the transforms at each call, so the result is a snapshot that goes stale once the field
// moves or the pivot turns.
GridGeometry LevelGridManager::Geometry() const {
    GridGeometry g;
    g.sizeX = sizeX;
    g.ballWidth = ballWidth;
    g.ballHeight = ballHeight;
    if (hx::Transform* f = field.Get()) g.field = f->position();
    g.rotating = rotating;
    if (hx::Transform* p = centerPivot.Get()) {
        g.hasPivot = true;
        g.pivotPosition = p->position();
        g.pivotRotation = p->rotation();
    }
    return g;
}

void LevelGridManager::CreateEmptyRows(int rowCount) {
    balls.clear();
    // A negative count would become a huge size_t here; it is taken as zero and gives no rows.
    balls.reserve(static_cast<size_t>(std::max(rowCount, 0)));
    for (int i = 0; i < rowCount; ++i) balls.emplace_back(static_cast<size_t>(ColumnMax(i)));
}

void LevelGridManager::GenerateLevel() {
    if (!level) {
        hx::Log::Error("The grid cannot be built: no level is loaded");
        return;
    }
    // A rotating level gets four empty rows on top. The shift is even and so keeps each row's
    // parity, which makes ColumnMax(i) the width of row offset + i as well.
    const int offset = rotating ? 4 : 0;
    CreateEmptyRows(offset + sizeY);
    const auto& blocks = level->Blocks;
    for (int i = 0; i < sizeY; ++i) {
        for (int j = 0; j < ColumnMax(i); ++j) {
            // Each row takes up sizeX cells in Blocks, even where ColumnMax is smaller: with sizeX
            // 10, column 3 of row 2 is cell 3 + 2 * 10 = 23.
            size_t index = static_cast<size_t>(j + i * sizeX);
            if (index >= blocks.size()) {
                hx::Log::Error("Level " + level->name + ": Blocks holds " +
                               std::to_string(blocks.size()) + " cells, sizeX × sizeY needs " +
                               std::to_string(sizeX * sizeY));
                return;
            }
            GenerateItem(j, offset + i, blocks[index]);
        }
    }
}

Ball* LevelGridManager::GenerateItem(int x, int y, const LevelItem& levelItem) {
    std::string name;
    if (levelItem.levelElement.IsEmpty()) {
        // A cell that has attachables but no ball still needs something to carry them, so it gets
        // an EmptyBall. With neither, the slot stays empty.
        if (levelItem.cover.IsEmpty() && levelItem.hidden.IsEmpty() && levelItem.label.IsEmpty() &&
            levelItem.holding.IsEmpty())
            return nullptr;
        name = "EmptyBall";
    } else if (levelItem.levelElement.Template == "1RandomBall") {
        // Without a level the list stays empty, and GetRandomBallTemplateName then answers Ball 0.
        std::vector<bool> colors;
        if (level) colors.assign(level->randomBallColors.begin(), level->randomBallColors.end());
        name = LevelUtils::GetRandomBallTemplateName(colors);
    } else {
        name = levelItem.levelElement.Template;
    }
    Ball* ball = CreateBall(name, x, y, &levelItem);
    // An item below the last row or past its row's width is still returned, but no slot names it.
    // Unlike AddBall, this neither sets the Pinned flag nor looks for neighbours.
    if (ball && y < static_cast<int>(balls.size()) && x < ColumnMax(y))
        balls[static_cast<size_t>(y)][static_cast<size_t>(x)] = ball;
    return ball;
}

Ball* LevelGridManager::CreateBall(const std::string& name, int x, int y,
                                   const LevelItem* levelItem) {
    // The pool of the template, made on first use when the scene did not prepare one.
    hx::GameObject* go = PoolObject::GetPool(name);
    if (!go) return nullptr;
    Ball* ball = go->GetComponent<Ball>();
    if (!ball) {
        hx::Log::Error("Template " + name + " carries no ball");
        PoolObject::Return(go);
        return nullptr;
    }
    // Must come before SetAttachable, which places the attachables where the ball stands and takes
    // the cover's sorting order from the ball's row.
    ball->SetPosition({x, y});
    if (levelItem) {
        ball->transform().SetLocalRotation(levelItem->levelElement.rotation);
        SetAttachable(*ball, *levelItem);
    }
    return ball;
}

void LevelGridManager::SetAttachable(Ball& ball, const LevelItem& levelItem) {
    hx::Transform* visual =
        ball.transform().childCount() > 0 ? ball.transform().GetChild(0) : &ball.transform();
    auto place = [&](Attachable& a, bool parented) {
        if (parented) a.transform().SetParent(visual, true);
        a.SetBall(&ball);
        a.SetPosition(ball.transform().position());
    };
    if (Cover* cover = TakeAttachable<Cover>(levelItem.cover, "cover")) {
        ball.cover = cover;
        place(*cover, true);
        cover->AdjustSortingOrder(ball.position.y);
    }
    if (LabelItem* label = TakeAttachable<LabelItem>(levelItem.label, "label")) {
        ball.label = label;
        place(*label, true);
    }
    if (Attachable* hidden = TakeAttachable<Attachable>(levelItem.hidden, "attachable")) {
        ball.hidden = hidden;
        place(*hidden, true);
    }
    // The holder is linked to the ball but not parented to it, so it does not follow the ball's
    // transform.
    if (Attachable* holder = TakeAttachable<Attachable>(levelItem.holding, "attachable"))
        place(*holder, false);
}

void LevelGridManager::AddBall(Ball* ball) {
    if (!ball) return;
    int row = std::max(0, ball->position.y);
    // A ball may land several rows below the last: every row down to it is added.
    while (row >= static_cast<int>(balls.size()))
        balls.emplace_back(static_cast<size_t>(ColumnMax(static_cast<int>(balls.size()))));
    // The search is a physics overlap around the ball's transform, so the ball must already stand
    // at its landing place; its grid position plays no part. The lists of the balls around it are
    // not changed here.
    ball->neighbours = LevelUtils::GetNeighbours(*ball);
    BallRow& r = balls[static_cast<size_t>(row)];
    int col = std::max(0, ball->position.x);
    if (col >= static_cast<int>(r.size())) {
        hx::Log::Error("A ball was placed outside its row: column " + std::to_string(col) +
                       " of row " + std::to_string(row));
        col = static_cast<int>(r.size()) - 1;
    }
    Ball* held = r[static_cast<size_t>(col)].Get();
    if (held && held != ball && held->isActiveAndEnabled())
        hx::Log::Error("A ball was placed over another in column " + std::to_string(col) +
                       " of row " + std::to_string(row));
    // A slot names its ball and the ball its slot, or RemoveBall could not find it again.
    ball->position = {col, row};
    r[static_cast<size_t>(col)] = ball;
    ball->AddFlag(EBallFlags::Pinned);
    ball->gameObject().SetLayer(kGridLayer);
}

void LevelGridManager::RemoveBall(Ball* ball) {
    if (!ball || ball->position.x < 0 || ball->position.y < 0) return;
    size_t r = static_cast<size_t>(ball->position.y), c = static_cast<size_t>(ball->position.x);
    if (r >= balls.size() || c >= balls[r].size()) return;
    // The slot may have been given to another ball while this one still carries its position, so
    // it is emptied only if it names this ball.
    if (balls[r][c].Get() == ball) balls[r][c].Reset();
}

bool LevelGridManager::CanTake(Vec2Int slot, const Ball* ball) const {
    if (slot.x < 0 || slot.y < 0 || slot.x >= ColumnMax(slot.y)) return false;
    const Ball* held = LevelUtils::GetBall(balls, slot.x, slot.y);
    return !held || held == ball || !held->isActiveAndEnabled();
}

// The result holds plain pointers, and a ball in it may be destroyed while others react. That is
// why the two functions that take the list test each entry with IsAlive.
std::vector<Ball*> LevelGridManager::GetTouchedBalls(LandingPair pair) {
    std::vector<Ball*> out;
    if (!pair.first) return out;
    for (auto& n : pair.first->neighbours)
        if (Ball* b = n.Get()) out.push_back(b);
    return out;
}

// The landed ball reacts first, and an explosive one ends the touch there. Otherwise the ball that
// was hit gets OnDirectlyTouched, followed by OnTouched if it is also in the touched list.
void LevelGridManager::TriggerTouchedBalls(LandingPair pair, const std::vector<Ball*>& touched) {
    Ball* landed = pair.first;
    if (!landed) return;
    if (!touched.empty()) landed->OnTouched(pair.second);
    if (landed->IsExplosive()) return;
    if (pair.second) pair.second->OnDirectlyTouched(landed);
    for (Ball* b : touched)
        if (hx::IsAlive(b)) b->OnTouched(landed);
}

void LevelGridManager::HandleTouchedBalls(LandingPair pair, const std::vector<Ball*>& touched) {
    Ball* landed = pair.first;
    if (!landed) return;
    std::vector<Ball*> list;
    if (landed->GetDestroyProperties().destroyByTouch) list.push_back(landed);
    if (!landed->IsExplosive()) {
        for (Ball* b : touched)
            if (hx::IsAlive(b) && b->GetDestroyProperties().destroyByTouch) list.push_back(b);
        // An empty list ends the matter only for a ball that is not explosive; an explosive one
        // raises ToDestroy even when the list is empty.
        if (list.empty()) return;
    }
    EventManager::Get<EGameEvent::ToDestroy>().Invoke(list);
}

// A colour still counted by the hook settles the answer. Otherwise a pinned ball counts if an
// explosion or a touch can destroy it, so one that has only destroyOnFall set does not.
bool LevelGridManager::AnyBallExists() const {
    if (anyColorOnField && anyColorOnField()) return true;
    for (auto& row : balls) {
        for (auto& slot : row) {
            Ball* b = slot.Get();
            if (!b || !b->HasFlag(EBallFlags::Pinned)) continue;
            const DestroyProperties& p = b->GetDestroyProperties();
            if (p.destroyByExplosion || p.destroyByTouch) return true;
        }
    }
    return false;
}

// Looks through the scene's balls and not the grid, because a ball that RemoveBall took out of its
// slot may still be falling or being destroyed.
bool LevelGridManager::AnyBallsAreGoingToDestroyOrFalling() const {
    for (Ball* b : hx::FindObjectsOfType<Ball>()) {
        if (b->HasFlag(EBallFlags::Falling) || b->HasFlag(EBallFlags::MarkedForDestroy) ||
            b->HasFlag(EBallFlags::Destroying))
            return true;
    }
    return false;
}

bool LevelGridManager::IsLevelMoving() const {
    // On a rotating level the camera hook is not asked, so a scrolling camera does not count as
    // movement there.
    if (rotating) return isRotating && isRotating();
    return isCameraMoving && isCameraMoving();
}

}  // namespace hexpop
