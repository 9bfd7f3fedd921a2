#pragma once

#include <array>
#include <functional>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/shooting/LevelUtils.h"

namespace hx {
class Transform;
class Collider2D;
}  // namespace hx

namespace hexpop {

class Level;
class LevelItem;

// (the landed ball, the ball it collided with or none)
using LandingPair = std::pair<Ball*, Ball*>;

// Builds the grid of a level and keeps balls in their slots. One per level: the level manager
// creates it when the game scene is entered; it lives in the engine's services, so grid
// functions reach it without a hidden static.
class LevelGridManager {
public:
    // A fresh grid manager for a new level, replacing the previous one.
    static LevelGridManager& Create();
    static LevelGridManager* Current();

    // The grid: rows of slots, row 0 at the top.
    BallGrid balls;
    std::shared_ptr<const Level> level;
    int sizeX = 10;
    int sizeY = 20;
    bool rotating = false;
    float ballWidth = 1.45f;
    float ballHeight = 1.45f * 0.8660254f;
    hx::Ref<hx::Transform> field;        // grid origin
    hx::Ref<hx::Transform> centerPivot;  // centre of a rotating level

    // What the rest of the play loop answers; unset hooks answer "no".
    std::function<bool()> isCameraMoving;               // the game camera scrolls
    std::function<bool()> isRotating;                   // the rotating centre turns
    std::function<bool()> anyColorOnField;              // the colour manager still counts a colour
    std::function<void(int, hx::Vec3, bool)> addScore;  // score, where, with combo
    // Set by the rotating centre: the parent of landed balls and the turn of a stopped shot.
    hx::Ref<hx::Transform> rotationParent;
    std::function<void(hx::Vec3)> rotate;

    // Scratch of the neighbour and connectivity searches (not re-entrant).
    std::array<hx::Collider2D*, 7> results{};
    std::unordered_set<Ball*> ballsWithNeighbours;
    std::vector<Ball*> rootScratch;

    // Takes sizes and type from the level and the slot sizes from the settings.
    void SetLevel(std::shared_ptr<const Level> levelToPlay);
    GridGeometry Geometry() const;
    bool IsRotatingLevel() const { return rotating; }
    int ColumnMax(int row) const { return LevelUtils::ColumnMax(sizeX, row); }

    void GenerateLevel();
    Ball* GenerateItem(int x, int y, const LevelItem& levelItem);
    Ball* CreateBall(const std::string& name, int x, int y, const LevelItem* levelItem);
    void SetAttachable(Ball& ball, const LevelItem& levelItem);
    // rowCount empty rows, each as wide as its parity says.
    void CreateEmptyRows(int rowCount);
    // Files the ball under its position; a position outside the grid is clamped into it and
    // the ball takes the clamped one, so that the slot and the ball always name each other.
    void AddBall(Ball* ball);
    void RemoveBall(Ball* ball);
    // Whether a landing ball may take the slot: a slot of its row (rows below the last are
    // added when taken) that is empty or holds a disabled ball or that same ball.
    bool CanTake(Vec2Int slot, const Ball* ball) const;

    std::vector<Ball*> GetTouchedBalls(LandingPair pair);
    void TriggerTouchedBalls(LandingPair pair, const std::vector<Ball*>& touched);
    void HandleTouchedBalls(LandingPair pair, const std::vector<Ball*>& touched);

    bool AnyBallExists() const;
    bool AnyBallsAreGoingToDestroyOrFalling() const;
    bool IsLevelMoving() const;
};

}  // namespace hexpop
