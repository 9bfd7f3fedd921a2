#pragma once

#include <vector>

namespace hexpop {

class Ball;
class ColorBall;

// Finds the group of connected colour balls a landed ball belongs to. One per level, owned by
// the level manager; the one list it builds is reused by every search.
class MatchingManager {
public:
    // Takes the minimum group size from the game settings (3 when there are none).
    MatchingManager();
    explicit MatchingManager(int matchSettingsCount);

    // The minimum group size; 3 until a matching manager exists in this engine.
    static int MatchSettingsCount();
    static void SetMatchSettingsCount(int count);

    std::vector<Ball*> matchList;

    // Size of the group of the shot ball: 0, or at least MatchSettingsCount, in which case
    // ToDestroy has been raised with the group.
    int CheckMatch(Ball& ball);
    // The same search with its own minimum and no event.
    const std::vector<Ball*>& GetMatchList(Ball& ball, int minimum);

    void ProcessBall(Ball& ball, int minimum);
    void ProcessMulticolorBall(ColorBall& ball, int minimum);
    void AddToMatchList(ColorBall& ball, int minimum);
    void FindMatches(std::vector<Ball*>& list, Ball& ball, int color);
    void ClearMarks();
};

}  // namespace hexpop
