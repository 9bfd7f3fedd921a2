/*
 * Checks which picture a scene's background ends up with, depending on the current level and on
 * when it was chosen. The level is held by the LevelLoader singleton; the manager either finds it
 * there when it starts or hears of it through the loaded callbacks. Each case then chooses a
 * second level to show that the decision is made once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/Level.h"
#include "game/levels/LevelLoader.h"
#include "game/ui/BackgroundManager.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using hexpop::LevelLoader;

class BackgroundTest : public screentest::ScreenTest {
protected:
    // The loader, not the fixture, holds the level, so it is dropped here, before the base fixture
    // is torn down.
    ~BackgroundTest() override { LevelLoader::instance().CurrentLevel.reset(); }

    static std::shared_ptr<hexpop::Level> LevelWith(const std::string& background) {
        auto level = std::make_shared<hexpop::Level>();
        level->background = background;
        return level;
    }
    // The scene's picture with the manager on it, started.
    hx::SpriteRenderer* Background() {
        auto* go = hx::GameObject::Create("Background");
        auto* picture = go->AddComponent<hx::SpriteRenderer>();
        picture->SetSprite("bg_game");
        go->AddComponent<hexpop::BackgroundManager>();
        // One frame lets the manager start before the caller looks at the picture.
        engine.Step(1);
        return picture;
    }
    static void Choose(std::shared_ptr<hexpop::Level> level) {
        LevelLoader::instance().CurrentLevel = std::move(level);
        // The level is set first, so listeners find it when told. They are called from a copy of
        // the list, which stays valid if one unsubscribes during its call.
        for (auto& told : std::vector(LevelLoader::OnLevelLoaded())) told();
    }
};

TEST_F(BackgroundTest, TheLevelsOwnPictureReplacesTheScenesWhenItNamesOne) {
    struct Case {
        const char* name;
        bool chosenBeforeStart;
        const char* background;
        const char* shown;
    } cases[] = {
        {"chosen first", true, "bg_map", "bg_map"},
        {"chosen later", false, "bg_map", "bg_map"},
        {"names none", true, "", "bg_game"},
        {"chosen later, names none", false, "", "bg_game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left "bg_game_2" as the current level, which a new manager would
        // otherwise pick up.
        LevelLoader::instance().CurrentLevel.reset();
        if (c.chosenBeforeStart) LevelLoader::instance().CurrentLevel = LevelWith(c.background);
        hx::SpriteRenderer* picture = Background();
        if (!c.chosenBeforeStart) {
            EXPECT_EQ(picture->spriteName(), "bg_game") << "waits for the level";
            Choose(LevelWith(c.background));
        }
        EXPECT_EQ(picture->spriteName(), c.shown);
        // Told once: a later choice (the next level of the same scene) changes nothing.
        Choose(LevelWith("bg_game_2"));
        EXPECT_EQ(picture->spriteName(), c.shown);
        hx::GameObject::Destroy(&picture->gameObject());
        // The step lets the destruction finish, so the next case starts without the old manager.
        engine.Step(1);
    }
}

}  // namespace
