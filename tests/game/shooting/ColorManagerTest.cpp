/*
 * Exercises the bookkeeping of colours on the field and the drawing of new ones from it. Building
 * a grid fills a map from colour to number of balls; removing a colour's last ball raises an
 * event, which the fixture logs in order. Draws pick from that map while a short queue of recent
 * picks steers them away from repeats. Several tests write the map and queue directly, so they
 * need no balls at all; the last one runs the whole path from a destroyed field ball to the
 * launcher swapping the ball it holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FieldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/shooting/BallContainerSpawn.h"
#include "game/shooting/BallLaunch.h"
#include "game/shooting/ColorBall.h"
#include "game/shooting/ColorManager.h"
#include "game/shooting/ColorUpdate.h"
#include "game/shooting/LaunchContainer.h"
#include "game/shooting/PoolObject.h"

namespace {

using hexpop::Ball;
using hexpop::ColorManager;
using hexpop::EStatus;
using hexpop::EventManager;

class ColorManagerTest : public field_test::FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        ColorManager::instance().Init();
        EventManager::Get<hexpop::EGameEvent::ColorRemoved>().Subscribe(
            hexpop::CallbackKey::OfOwner(this), [this](int c) { removed.push_back(c); });
        // Draws use the counts only during play: under Win the same call gives a fallback colour,
        // as a later test checks.
        EventManager::SetGameStatus(EStatus::Play);
    }
    ColorManager& colors() { return ColorManager::instance(); }
    std::vector<int> removed;
};

TEST_F(ColorManagerTest, CountsThePinnedColourBallsOfTheBuiltField) {
    auto& grid = NewGrid(MakeLevel(10, {{"Ball 0", "Ball 0", "Ball 1"}, {"Ball 2"}}));
    grid.GenerateLevel();
    EXPECT_EQ(colors().colors, (std::map<int, int>{{0, 2}, {1, 1}, {2, 1}}));
    EXPECT_EQ(colors().CalculateColorAmount(0), 2);
    // With the map emptied by hand, the same totals can only come from a recount of the field.
    colors().colors.clear();
    colors().CorrectColors();
    EXPECT_EQ(colors().colors, (std::map<int, int>{{0, 2}, {1, 1}, {2, 1}}));
}

TEST_F(ColorManagerTest, LastBallOfAColourRaisesColorRemovedOnceAndLeavesNoEntry) {
    colors().colors = {{3, 2}, {4, 1}};
    // Two balls become one, so no event yet; the next removal takes the count to zero and raises
    // it.
    colors().RemoveColor(3);
    EXPECT_TRUE(removed.empty());
    colors().RemoveColor(3);
    EXPECT_EQ(removed, std::vector<int>{3});
    colors().RemoveColor(4);
    EXPECT_EQ(removed, (std::vector<int>{3, 4}));
    // A colour with no pinned ball left is gone: nothing is reported as still on the field.
    EXPECT_FALSE(colors().AnyColorExists());
    // Removing a colour that has no entry must not raise the event a second time.
    colors().RemoveColor(4);
    EXPECT_EQ(removed.size(), 2u);
}

TEST_F(ColorManagerTest, RecentColoursAreAvoidedWhileTheTriesLast) {
    // Four colours against a queue of three leave exactly one allowed colour per draw once the
    // queue is full, so any four picks in a row are all different.
    colors().colors = {{0, 10}, {1, 10}, {2, 10}, {3, 10}};
    std::vector<int> out;
    for (int i = 0; i < 200; ++i) out.push_back(colors().GenerateColor());
    for (size_t i = 3; i < out.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(out[i], out[i - 1]);
        EXPECT_NE(out[i], out[i - 2]);
        EXPECT_NE(out[i], out[i - 3]);
    }
    EXPECT_EQ(colors().lastGeneratedColors.size(), 3u);
    // The queue runs from oldest to newest, matching the tail of the draws.
    EXPECT_TRUE(std::equal(out.end() - 3, out.end(), colors().lastGeneratedColors.begin()));
}

TEST_F(ColorManagerTest, SameSeedDrawsTheSameColours) {
    auto draw = [this] {
        // Seed, queue and counts all influence a draw, so each run resets all three.
        engine->random().Seed(42);
        colors().lastGeneratedColors.clear();
        colors().colors = {{0, 30}, {1, 5}, {5, 1}};
        std::vector<int> out;
        for (int i = 0; i < 50; ++i) out.push_back(colors().GenerateColor());
        return out;
    };
    auto a = draw();
    EXPECT_EQ(a, draw());
    for (int c : a) EXPECT_TRUE(c == 0 || c == 1 || c == 5) << c;
}

TEST_F(ColorManagerTest, WhenEveryColourIsRecentTheLastPickStands) {
    colors().colors = {{0, 10}, {1, 10}};
    // Both colours are already in the queue, so no pick can avoid it. The pick is still recorded:
    // the oldest 0 drops off the front and c joins the back, giving 1, 0, c.
    colors().lastGeneratedColors = {0, 1, 0};
    int c = colors().GenerateColor();
    EXPECT_TRUE(c == 0 || c == 1);
    EXPECT_EQ(colors().lastGeneratedColors, (std::deque<int>{1, 0, c}));
}

TEST_F(ColorManagerTest, WinOrAnEmptyFieldGivesAFallbackAndKeepsTheQueue) {
    struct Case {
        const char* what;
        EStatus status;
        std::map<int, int> counts;
    } cases[] = {{"win", EStatus::Win, {{4, 30}}}, {"no colour balls", EStatus::Play, {}}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        EventManager::SetGameStatus(c.status);
        // 4 lies outside the fallback range of 0 to 2, so a fallback pushed into the queue would
        // show.
        colors().lastGeneratedColors = {4, 4, 4};
        for (int i = 0; i < 30; ++i) {
            colors().colors = c.counts;
            int got = colors().GenerateColor();
            EXPECT_TRUE(got >= 0 && got <= 2) << got;
        }
        EXPECT_EQ(colors().lastGeneratedColors, (std::deque<int>{4, 4, 4}));
    }
}

// The launcher's balls of a colour that left the field are replaced by a colour still on it,
// unless the ball is flying or the level is being won.
TEST_F(ColorManagerTest, ContainerBallOfAVanishedColourIsReplaced) {
    for (int c = 0; c < 3; ++c)
        hexpop::PoolObject::Return(hexpop::PoolObject::GetPool("Ball " + std::to_string(c)));
    struct Case {
        const char* what;
        EStatus status;
        bool flying;
        bool replaced;
    } cases[] = {{"play", EStatus::Play, false, true},
                 {"win", EStatus::Win, false, false},
                 {"in flight", EStatus::Play, true, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        EventManager::SetGameStatus(c.status);
        auto& grid = NewGrid(MakeLevel(10, {{"Ball 0", "Ball 0", "Ball 1"}}));
        grid.GenerateLevel();
        auto* go = hx::GameObject::Create("Launch", &root->transform());
        auto* launch = go->AddComponent<hexpop::LaunchContainer>();
        go->AddComponent<hexpop::ColorUpdate>();
        launch->Spawn("Ball 1");
        Ball* held = launch->BallCharged();
        ASSERT_TRUE(held);
        if (c.flying) held->gameObject().AddComponent<hexpop::BallLaunch>();
        removed.clear();
        // The only field ball of colour 1. The launcher's own ball of that colour does not count,
        // so destroying this one reports the colour gone and leaves 0 as the sole replacement.
        Ball* last = At(grid, 2, 0);
        ASSERT_TRUE(last);
        last->DestroyBall();
        EXPECT_EQ(removed, std::vector<int>{1});
        if (c.replaced) {
            ASSERT_NE(launch->BallCharged(), held);
            EXPECT_EQ(launch->GetColor(), 0);
            EXPECT_FALSE(held->gameObject().activeSelf());
        } else {
            EXPECT_EQ(launch->BallCharged(), held);
        }
        hx::GameObject::Destroy(go);
        // Lets the destruction take effect before the next case builds its own launcher.
        engine->Step();
    }
}

}  // namespace
