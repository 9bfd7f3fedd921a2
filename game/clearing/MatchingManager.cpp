/*
 * Finds the group of touching balls of one colour around a given ball and raises ToDestroy when it
 * is large enough. The search collects balls in matchList and marks them so that none is added
 * twice; the marks are cleared again before CheckMatch and GetMatchList return. A group below the
 * minimum is dropped, leaving the list empty. The default minimum lives in a service, not in the
 * manager, so constructing a manager also sets it for the others.
 */
#include "game/clearing/MatchingManager.h"

#include <memory>

#include "engine/core/Engine.h"
#include "game/shooting/ColorBall.h"
#include "game/system/EventManager.h"
#include "game/system/GameManager.h"

namespace hexpop {

namespace {

struct MatchSettings {
    int count = 3;
};

MatchSettings& Settings() {
    return hx::Service<MatchSettings>();
}

// A cover that protects its ball keeps the ball out of groups.
bool IsProtected(const Ball& ball) {
    const Cover* c = ball.cover.Get();
    return c && c->isProtectingBall;
}

int SettingsCount() {
    if (GameManager* gm = GameManager::instance()) return gm->GameSettings().matchSettingsCount;
    return 3;
}

}  // namespace

MatchingManager::MatchingManager() : MatchingManager(SettingsCount()) {}

MatchingManager::MatchingManager(int matchSettingsCount) {
    SetMatchSettingsCount(matchSettingsCount);
}

int MatchingManager::MatchSettingsCount() {
    return Settings().count;
}

void MatchingManager::SetMatchSettingsCount(int count) {
    Settings().count = count;
}

int MatchingManager::CheckMatch(Ball& ball) {
    matchList.clear();
    const int minimum = MatchSettingsCount();
    ProcessBall(ball, minimum);
    if (static_cast<int>(matchList.size()) >= minimum)
        EventManager::Get<EGameEvent::ToDestroy>().Invoke(matchList);
    ClearMarks();
    return static_cast<int>(matchList.size());
}

// Searches without raising the event. The result refers to the member list, which the next search
// overwrites.
const std::vector<Ball*>& MatchingManager::GetMatchList(Ball& ball, int minimum) {
    matchList.clear();
    ProcessBall(ball, minimum);
    ClearMarks();
    return matchList;
}

void MatchingManager::ProcessBall(Ball& ball, int minimum) {
    auto* colorBall = dynamic_cast<ColorBall*>(&ball);
    if (!colorBall) return;
    if (colorBall->IsMulticolor())
        ProcessMulticolorBall(*colorBall, minimum);
    else
        AddToMatchList(*colorBall, minimum);
}

void MatchingManager::ProcessMulticolorBall(ColorBall& ball, int minimum) {
    // The multicolour ball joins the first neighbouring group that reaches the minimum: the
    // search from the neighbour finds it, as it matches every colour.
    for (auto& ref : ball.neighbours) {
        auto* neighbour = dynamic_cast<ColorBall*>(ref.Get());
        if (!neighbour) continue;
        AddToMatchList(*neighbour, minimum);
        // A group that fell short has already emptied the list, so the next neighbour starts
        // afresh.
        if (static_cast<int>(matchList.size()) >= minimum) return;
    }
}

void MatchingManager::AddToMatchList(ColorBall& ball, int minimum) {
    ball.AddFlag(EBallFlags::MarkedForMatch);
    matchList.push_back(&ball);
    FindMatches(matchList, ball, ball.GetColor(nullptr));
    if (static_cast<int>(matchList.size()) < minimum) {
        // Marks go first, because ClearMarks finds the balls through the list.
        ClearMarks();
        matchList.clear();
    }
}

void MatchingManager::FindMatches(std::vector<Ball*>& list, Ball& start, int color) {
    // Depth first in neighbour order, without recursion: a field-wide group must not
    // exhaust the stack.
    std::vector<std::pair<Ball*, int>> stack{{&start, 0}};
    while (!stack.empty()) {
        // These are references into the vector, and push_back may move its elements. So next is
        // advanced before the push, and neither name is used after it.
        auto& [ball, next] = stack.back();
        if (next >= static_cast<int>(ball->neighbours.size())) {
            stack.pop_back();
            continue;
        }
        auto* n = dynamic_cast<ColorBall*>(ball->neighbours[static_cast<size_t>(next++)].Get());
        if (!n || !n->CompareColor(color)) continue;
        if (n->HasFlag(EBallFlags::MarkedForMatch) || IsProtected(*n)) continue;
        // Marking before the push lets a ball onto the stack once, so the search ends even where
        // neighbours form rings.
        n->AddFlag(EBallFlags::MarkedForMatch);
        list.push_back(n);
        stack.push_back({n, 0});
    }
}

void MatchingManager::ClearMarks() {
    // Subscribers of ToDestroy run before this and may have destroyed balls in the list.
    for (Ball* b : matchList)
        if (hx::IsAlive(b)) b->ClearFlag(EBallFlags::MarkedForMatch);
}

}  // namespace hexpop
