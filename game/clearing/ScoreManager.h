#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/SingletonBehaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/AnimationCurve.h"

namespace hexpop {

class Ball;
class LevelGridManager;
struct GameplaySettings;

// The level's score. Every scoring event goes through AddScore, which applies the product of
// the queued multipliers (each lives 2 s) and, when asked, the combo factor of the curve.
class ScoreManager : public SingletonBehaviour<ScoreManager> {
public:
    static constexpr float kMultiplierSeconds = 2;

    int score = 0;
    int _comboCount = 0;
    std::deque<int> multiplierQueue;
    bool showScorePopup = true;
    hx::AnimationCurve curve;
    // The head-up display's receiver of the new score (GameUIManager::UpdateScore).
    std::function<void(int)> updateScore;

    void OnEnable() override;

    // Copies showScorePopup and the combo curve.
    void ApplySettings(const GameplaySettings& settings);
    // Routes the grid's scoring (destroyed balls, holes, the bottom border) here.
    void Connect(LevelGridManager& grid);

    void AddScore(int scoreUpdated, hx::Vec3 pos, bool considerCombo);
    void SetMultiplier(int m);
    void DequeueMultiplier();
    void CheckMultiplier(const std::vector<Ball*>& balls);
    // The product of the queued multipliers, 1 when none is queued.
    int CurrentMultiplier() const;
    // The combo factor at the current combo, truncated.
    int ComboFactor() const;

    void SetScore(int s);
    int GetScore() const { return score; }
    void SetCombo(int c) { _comboCount = c; }

    // A floating score text from the pool templateName at (pos.x, pos.y, 0).
    static void AnimateScore(int value, hx::Vec3 pos, const std::string& templateName);
};

}  // namespace hexpop
