#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RecordReader.h"
#include "engine/tween/AnimationCurve.h"

namespace hexpop {

// A praise text shown when the number of destroyed balls lies in [MinValue, MaxValue].
struct PopupTextElement {
    int MinValue = 0;
    int MaxValue = 0;
    std::string popupTextTemplate;  // template name
};

// Field geometry, ball flight, score display and colours; "Settings/GameplaySettings".
struct GameplaySettings {
    static constexpr const char* kPath = "Settings/GameplaySettings";

    float ballSpeed = 25;
    // Playable without a record: the shipped field geometry.
    float ballWidth = 1.45f;
    float ballHeight = 1.2557f;
    float cameraSize = 14.8f;
    bool showScorePopup = true;
    hx::AnimationCurve ScoreMultiplierCurve;
    std::vector<PopupTextElement> popupTextElements;
    int warningTimeThreshold = 10;
    int warningMovesThreshold = 5;
    int bouncingCount = 4;
    std::array<hx::Color, 6> ballColors = {
        hx::Color{1, 0, 0, 1},    hx::Color{1, 0.9215686f, 0.0156863f, 1},
        hx::Color{0, 0, 1, 1},    hx::Color{0, 1, 0, 1},
        hx::Color{0.5f, 0, 1, 1}, hx::Color{1, 0.5f, 0, 1}};
    std::array<int, 5> holesScore = {50, 100, 200, 100, 50};
};

void ReadRecord(const hx::RecordReader& r, PopupTextElement& out);
void ReadRecord(const hx::RecordReader& r, GameplaySettings& out);

}  // namespace hexpop
