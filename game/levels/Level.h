#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RecordReader.h"
#include "game/levels/ELevelMode.h"
#include "game/levels/ELevelTypes.h"
#include "game/levels/LevelItem.h"
#include "game/levels/Target.h"

namespace hexpop {

// One puzzle: record "Levels/Level_<n>" (content/Levels/Level_<n>.json, see docs/LEVELS.md).
// Cells are stored row by row with a stride of sizeX; even rows (row 0 is even) use sizeX - 1
// of them and the last cell of their stride is never read.
class Level {
public:
    std::string name;  // the record's name, "Level_12"; its digits give the number
    int moves = 20;
    std::vector<int> stars = {1000, 2000, 3000};
    ELevelTypes levelType = ELevelTypes::Vertical;
    ELevelMode levelMode = ELevelMode::Moves;
    std::vector<Target> targets;
    bool holes = true;
    ELevelTypes levelTypeSave = ELevelTypes::Vertical;
    int sizeX = 10;
    int sizeY = 20;
    std::vector<LevelItem> Blocks;
    std::vector<int> targetsIndeces;
    // The tutorial set-up as written in the record; none when the level has no tutorial.
    std::optional<hx::Json> tutorial;
    std::string background;  // sprite name
    std::array<bool, 6> randomBallColors = {true, true, true, true, false, false};

    // The digits of the name as a number; -1 (and an error logged) when there are none.
    int Number() const { return GetLevelNum(); }
    int GetLevelNum() const;
    int Length() const { return static_cast<int>(Blocks.size()); }
    bool IsEmpty() const { return Blocks.empty(); }
    // The cell of column c, row r (no bounds check beyond the stored cells: null outside).
    const LevelItem* Cell(int column, int row) const;

    // Editor operations.
    void Clear();
    void Resize(int newSize);
};

// Reads and validates a level record; the name comes from the file's name.
void ReadRecord(const hx::RecordReader& r, Level& out);

}  // namespace hexpop
