/*
 * Loads one level record and gives access to its cells. ReadRecord first copies the fields and
 * then checks them together, stopping at the first rule broken, so a failed read can leave the
 * level partly filled. Cell and LevelGridManager::GenerateLevel both rely on the row stride of
 * sizeX that is checked here.
 */
#include "game/levels/Level.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace hexpop {

// Joins all digits in the name, wherever they stand: "Level_12" gives 12, but "L2_07" would give
// 207. Nine digits at most keep stoi within the range of int.
int Level::GetLevelNum() const {
    std::string digits;
    for (char c : name)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.empty() || digits.size() > 9) {
        hx::Log::Error("Unable to parse the numeric part from the level name.");
        return -1;
    }
    return std::stoi(digits);
}

const LevelItem* Level::Cell(int column, int row) const {
    if (column < 0 || row < 0 || column >= sizeX) return nullptr;
    // Column 3 of row 2 with sizeX 10 is index 23. Rows past the end are caught by the size test
    // below.
    size_t index = static_cast<size_t>(column) + static_cast<size_t>(row) * sizeX;
    return index < Blocks.size() ? &Blocks[index] : nullptr;
}

void Level::Clear() {
    Blocks.clear();
    sizeX = 10;
    sizeY = 20;
    Blocks.resize(static_cast<size_t>(sizeX * sizeY));
}

// Sets the number of stored cells only; sizeX and sizeY are merely raised to usable minimums and
// need not match the new count.
void Level::Resize(int newSize) {
    if (newSize < 0) newSize = 0;
    Blocks.resize(static_cast<size_t>(newSize));
    if (sizeX <= 9) sizeX = 10;
    if (sizeY <= 0) sizeY = 1;
}

void ReadRecord(const hx::RecordReader& r, Level& out) {
    // A name set beforehand is kept.
    if (out.name.empty()) out.name = std::filesystem::path(r.file()).stem().string();
    r.Field("moves", out.moves).Field("stars", out.stars);
    r.Field("levelType", out.levelType).Field("levelMode", out.levelMode);
    r.Field("targets", out.targets).Field("holes", out.holes);
    r.Field("levelTypeSave", out.levelTypeSave);
    r.Field("sizeX", out.sizeX).Field("sizeY", out.sizeY);
    r.Field("Blocks", out.Blocks).Field("targetsIndeces", out.targetsIndeces);
    // An explicit null counts the same as a missing tutorial.
    if (r.Has("tutorial") && !r.node()["tutorial"].is_null()) {
        if (!r.node()["tutorial"].is_object()) return r.Fail("tutorial", "expected an object");
        out.tutorial = r.node()["tutorial"];
    }
    r.Field("background", out.background).Field("randomBallColors", out.randomBallColors);
    if (!r.Ok()) return;

    if (out.sizeX < 2 || out.sizeX > 64) return r.Fail("sizeX", "must lie between 2 and 64");
    if (out.sizeY < 1 || out.sizeY > 256) return r.Fail("sizeY", "must lie between 1 and 256");
    if (out.moves < 1) return r.Fail("moves", "must be at least 1");
    if (out.stars.size() != 3)
        return r.Fail("stars",
                      "must hold three thresholds, got " + std::to_string(out.stars.size()));
    if (!(out.stars[0] < out.stars[1] && out.stars[1] < out.stars[2]))
        return r.Fail("stars", "must be ascending");
    // Extra cells are accepted; too few would leave the grid unfinished.
    const size_t needed = static_cast<size_t>(out.sizeX) * static_cast<size_t>(out.sizeY);
    if (out.Blocks.size() < needed)
        return r.Fail("Blocks holds " + std::to_string(out.Blocks.size()) +
                      " cells, sizeX × sizeY needs " + std::to_string(needed));
    bool anyColour = false;
    for (bool b : out.randomBallColors) anyColour = anyColour || b;
    if (!anyColour) {
        // A random ball draws its colour from the enabled ones, so at least one must be enabled if
        // such a ball occurs.
        for (size_t i = 0; i < out.Blocks.size(); ++i) {
            if (out.Blocks[i].levelElement.Template == "1RandomBall")
                return r.Fail("randomBallColors", "enables no colour, but Blocks[" +
                                                      std::to_string(i) + "] is a random ball");
        }
    }
}

}  // namespace hexpop
