#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/app/SimTestSupport.h"

namespace {

// The head-up display's moves box follows the level's mode, decided when the level loads
// (after the scene is built): a count of moves, or the time left as "mm:ss".
TEST(Hud, TheMovesBoxShowsMovesOrTheTimeLeftAsTheLevelAsks) {
    struct Case {
        int level;
        const char* caption;
        bool clock;
    };
    for (Case c : {Case{3, "Time", true}, Case{1, "Moves", false}}) {
        SCOPED_TRACE(c.level);
        std::unique_ptr<hx::Engine> engine = simtest::StartLevel(c.level);
        std::string caption, value;
        for (hx::Text* text : engine->FindObjectsOfType<hx::Text>()) {
            hx::Transform* box = text->transform().parent();
            if (!box || box->gameObject().name != "Moves") continue;
            if (text->gameObject().name == "Caption") caption = text->text();
            if (text->gameObject().name == "Value") value = text->text();
        }
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(value.size() == 5 && value[2] == ':', c.clock) << value;
    }
}

}  // namespace
