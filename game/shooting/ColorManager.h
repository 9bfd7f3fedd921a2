#pragma once

#include <deque>
#include <map>

#include "base/Singleton.h"

namespace hexpop {

// The colour supply of the launcher: counts the colours pinned on the field and hands out
// colours in proportion to those counts, avoiding the ones it gave most recently. One per
// level: the game manager discards it and calls Init on the fresh one.
class ColorManager : public Singleton<ColorManager> {
public:
    // Below this many counted balls the count is rebuilt from the scene before a draw.
    static constexpr int kRecountBelow = 20;

    std::map<int, int> colors;            // colour index → pinned colour balls
    std::deque<int> lastGeneratedColors;  // oldest first
    int maxRepeatedColors = 3;

    // Empties the count and routes the colour balls' counting here.
    void Init() override;
    int GenerateColor();
    void AddColor(int color);
    // Raises ColorRemoved when the last ball of the colour left.
    void RemoveColor(int color);
    int CalculateColorAmount(int color) const;
    void CorrectColors();
    bool AnyColorExists() const { return !colors.empty(); }

private:
    friend class Singleton<ColorManager>;
    ColorManager() = default;
    std::vector<int> bag_;  // scratch of GenerateColor
};

}  // namespace hexpop
