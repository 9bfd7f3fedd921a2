#pragma once

#include <optional>
#include <string>

#include "engine/core/RecordReader.h"

namespace hexpop {

// A level's tutorial, as its record holds it: the target kind it is about (a record under
// "Targets/"), the ball to shoot first (a template name; empty for the level's own), the
// banner's message and whether to darken the screen around the balls that matter.
struct TutorialSetup {
    std::string target;
    std::string launchBall;
    std::string text;
    bool highlightTarget = false;

    // The setup a level record holds ("tutorial"); none, and an error naming the field, when
    // it is malformed.
    static std::optional<TutorialSetup> FromJson(const hx::Json& node, const std::string& file);
};

void ReadRecord(const hx::RecordReader& r, TutorialSetup& out);

}  // namespace hexpop
