#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../shooting/FieldFixture.h"
#include "game/shooting/ColorBall.h"
#include "game/shooting/LabelItem.h"
#include "game/shooting/PoolObject.h"

namespace {

using field_test::FieldTest;
using hexpop::Ball;
using hexpop::ColorBall;
using hexpop::EBallFlags;

// A lone colour ball of colour 2 hanging in row 2, with the field's colour count recorded.
class ColorBallTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        hexpop::EventManager::SetGameStatus(hexpop::EStatus::Play);
        auto& counter = ColorBall::ColorCounter::Get();
        counter.addColor = [this](int c) { added.push_back(c); };
        counter.removeColor = [this](int c) { removed.push_back(c); };
        std::vector<std::string> empty(10, "");
        std::vector<std::string> row2(9, "");
        row2[4] = "Ball 2";
        grid = &NewGrid(MakeLevel(10, {empty, empty, row2}));
        grid->GenerateLevel();
        ball = dynamic_cast<ColorBall*>(At(*grid, 4, 2));
        ASSERT_TRUE(ball);
    }

    // Frames until the ball has gone back to its pool (or the limit).
    void RunUntilGone(float seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60) && ball->gameObject().activeSelf(); ++f)
            engine->Step(1);
    }

    hexpop::LevelGridManager* grid = nullptr;
    ColorBall* ball = nullptr;
    std::vector<int> added, removed;
};

TEST_F(ColorBallTest, APlacedBallCountsItsColourAndADestroyedOneTakesItAwayOnce) {
    EXPECT_EQ(added, (std::vector<int>{2}));
    EXPECT_TRUE(ball->DestroyBall());
    EXPECT_EQ(removed, (std::vector<int>{2}));
    // A second destruction of a ball already on its way out changes nothing.
    EXPECT_FALSE(ball->DestroyBall());
    engine->RunFor(0.5f);
    EXPECT_FALSE(ball->gameObject().activeSelf());
    EXPECT_EQ(removed, (std::vector<int>{2}));
}

// A falling colour ball leaves the count when it starts to fall, and not again when the
// bottom of the field takes it.
TEST_F(ColorBallTest, AFallingBallLeavesTheColourCountOnceWhereverItIsCaught) {
    struct Case {
        const char* catcher;
        bool holes;
    } cases[] = {{"bottom border", false}, {"hole", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.catcher);
        objects.holes->SetActive(c.holes);
        objects.bottomBorder->SetActive(!c.holes);
        removed.clear();
        ball->Fall();
        EXPECT_EQ(removed, (std::vector<int>{2}));
        RunUntilGone(3);
        ASSERT_FALSE(ball->gameObject().activeSelf()) << "never caught";
        EXPECT_EQ(removed, (std::vector<int>{2}));
        // The same pooled ball again for the next case.
        ball =
            dynamic_cast<ColorBall*>(hexpop::PoolObject::GetPool("Ball 2")->GetComponent<Ball>());
        ASSERT_TRUE(ball);
        ball->SetPosition({4, 2});
    }
}

TEST_F(ColorBallTest, ABallDestroyedByItsFallLeavesTheColourCountOnce) {
    struct Case {
        const char* why;
        bool label, destroyOnFall;
    } cases[] = {{"label", true, false}, {"destroyOnFall", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        removed.clear();
        if (c.label) {
            hx::GameObject* go = hx::GameObject::Create("Label", &ball->transform());
            ball->label = go->AddComponent<hexpop::LabelItem>();
        }
        ball->destroyProperties.destroyOnFall = c.destroyOnFall;
        ball->Fall();
        EXPECT_TRUE(ball->HasFlag(EBallFlags::Destroying));
        engine->RunFor(0.5f);
        EXPECT_FALSE(ball->gameObject().activeSelf());
        EXPECT_EQ(removed, (std::vector<int>{2}));
        ball->destroyProperties.destroyOnFall = false;
        ball =
            dynamic_cast<ColorBall*>(hexpop::PoolObject::GetPool("Ball 2")->GetComponent<Ball>());
        ASSERT_TRUE(ball);
        ball->SetPosition({4, 2});
    }
}

}  // namespace
