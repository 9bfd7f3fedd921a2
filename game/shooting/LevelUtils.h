#pragma once

#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/shooting/Ball.h"
#include "game/shooting/EBallFlags.h"
#include "game/shooting/Vec2Int.h"

namespace hx {
class Transform;
class Collider2D;
}  // namespace hx

namespace hexpop {

class LevelGridManager;

// The rows of slots; a slot holds a ball or is empty.
using BallRow = std::vector<hx::Ref<Ball>>;
using BallGrid = std::vector<BallRow>;

// Everything the coordinate conversion needs, copied out of the level and the scene so the
// maths stays testable on its own.
struct GridGeometry {
    int sizeX = 10;
    float ballWidth = 1.45f;
    float ballHeight = 1.45f * 0.8660254f;
    hx::Vec3 field{};
    bool rotating = false;
    bool hasPivot = false;
    hx::Vec3 pivotPosition{};
    float pivotRotation = 0;  // degrees about z
};

class LevelUtils {
public:
    // Column steps of the six neighbour directions, [0] for even rows, [1] for odd rows, and
    // the row steps, in the slot order of a ball's neighbours: up-left, up-right, right,
    // down-right, down-left, left.
    static constexpr std::array<std::array<int, 6>, 2> cShifts{
        {{0, 1, 1, 1, 0, -1}, {-1, 0, 1, 0, -1, -1}}};
    static constexpr std::array<int, 6> rShifts{-1, -1, 0, 1, 1, 0};
    static constexpr unsigned kNeighbourMask = (1u << 2) | (1u << 6);  // 68
    static constexpr float kNeighbourRadius = 1.5f;

    // Odd rows hold sizeX slots, even rows (row 0 among them) one fewer.
    static constexpr int ColumnMax(int sizeX, int row) { return (row & 1) ? sizeX : sizeX - 1; }
    static Vec2Int NeighbourPos(Vec2Int pos, int slot);

    // C#-style truncation: values that are not numbers or do not fit give INT_MIN.
    static int TruncToInt(float v);

    static hx::Vec3 PosToWorld(const GridGeometry& g, Vec2Int pos);
    static Vec2Int WorldToPos(const GridGeometry& g, hx::Vec3 v);
    // Row at least 0, column inside its row; rows are not bounded below.
    static Vec2Int BoundBorders(int sizeX, Vec2Int pos);
    // The nearest slot to centerPoint among nine samples around it that isFree accepts;
    // (-1, -1) when none does.
    static Vec2Int GetAvailablePositionNear(const GridGeometry& g, hx::Vec3 centerPoint,
                                            const std::function<bool(Vec2Int)>& isFree);

    // The same functions against the current grid (the level manager's).
    static hx::Vec3 PosToWorld(Vec2Int pos);
    static Vec2Int WorldToPos(hx::Vec3 v);
    static Vec2Int GetAvailablePositionNear(hx::Vec3 centerPoint);
    static hx::Transform* centerPivot();

    // The ball in slot (c, r) of kind T, or none.
    template <class T = Ball>
    static T* GetBall(const BallGrid& grid, int c, int r);
    template <class T = Ball>
    static T* GetBall(int c, int r) {
        const BallGrid* g = CurrentGrid();
        return g ? GetBall<T>(*g, c, r) : nullptr;
    }
    static const BallGrid* CurrentGrid();

    using BallFilter = std::function<bool(Ball*)>;
    using Neighbours = Ball::Neighbours;

    // Fills the ball's neighbours from the grid by the direction table.
    static Neighbours& GetNeighboursInit(const BallGrid& grid, Ball& ball,
                                         const BallFilter& filter = {});
    static Neighbours& GetNeighboursInit(Ball& ball, const BallFilter& filter = {});
    // The pinned balls whose colliders lie within 1.5 of the ball, found by the physics.
    static Neighbours GetNeighbours(Ball& ball, const BallFilter& filter = {});
    static int GetCollidersAround(hx::Vec3 position, std::vector<hx::Collider2D*>& res,
                                  float radius);
    static std::vector<std::vector<Ball*>> GetExtendedNeighbours(Ball& ball, int depth,
                                                                 const BallFilter& filter = {});

    static void FillNeibhours(BallGrid& rows);
    static void UpdateNeighbours(BallGrid& rows);
    static void UpdateNeighbours(Ball& ball);
    static void CheckColliders(BallGrid& rows);
    // Puts every pinned ball, and every attachable that is not inside a ball, under the
    // rotation object of a rotating level, so the whole field turns with it.
    static void CleanUpBallsForRotatingLevel(hx::Transform& rotatingBall, BallGrid& rows);

    // Connectivity: every ball reachable from a root through pinned neighbours.
    static std::unordered_set<Ball*>& GetConnectedBalls(EBallFlags filterFlags = EBallFlags::None);
    static void FindConnectedBalls(Ball& ball, std::unordered_set<Ball*>& set,
                                   EBallFlags filterFlags);
    static void ClearMarks(BallGrid& rows);

    // "Ball {i}" for a uniformly chosen enabled colour index; "Ball 0" when none is enabled.
    static std::string GetRandomBallTemplateName(const std::vector<bool>& randomBallColors);
};

template <class T>
T* LevelUtils::GetBall(const BallGrid& grid, int c, int r) {
    if (c < 0 || r < 0 || r >= static_cast<int>(grid.size())) return nullptr;
    const BallRow& row = grid[static_cast<size_t>(r)];
    if (c >= static_cast<int>(row.size())) return nullptr;
    Ball* b = row[static_cast<size_t>(c)].Get();
    if (!b) return nullptr;
    if constexpr (std::is_same_v<T, Ball>) {
        return b;
    } else {
        return dynamic_cast<T*>(b);
    }
}

}  // namespace hexpop
