#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "FieldFixture.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/items/RotatingLevelBall.h"
#include "game/shooting/BallColliderHandler.h"
#include "game/shooting/BallLaunch.h"
#include "game/shooting/BallSound.h"
#include "game/shooting/ObjectTrigger.h"
#include "game/shooting/PoolObject.h"

namespace {

using field_test::FieldTest;
using hexpop::Ball;
using hexpop::EBallFlags;
using hexpop::EventManager;

struct Gain {
    int score;
    hx::Vec3 where;
    bool combo;
};

class ObjectTriggerTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        hexpop::BallSoundPlayers::Get().playLimitSound = [this](const std::string& clip) {
            sounds.push_back(clip);
        };
    }
    void Hook(hexpop::LevelGridManager& grid) {
        grid.addScore = [this](int s, hx::Vec3 at, bool combo) { gains.push_back({s, at, combo}); };
    }
    // A vertical level with one red ball in row 1, column c.
    hexpop::LevelGridManager& OneBall(int c = 4) {
        std::vector<std::string> row1(10, "");
        row1[static_cast<size_t>(c)] = "Ball 0";
        auto& grid = NewGrid(MakeLevel(10, {{}, row1}));
        grid.GenerateLevel();
        Hook(grid);
        return grid;
    }
    void RunUntil(const std::function<bool()>& done, float seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60) && !done(); ++f) engine->Step(1);
    }

    std::vector<Gain> gains;
    std::vector<std::string> sounds;
};

// Before play, a ball already being destroyed, and a collider the trigger is told to ignore:
// the bottom border lets each of them through without a score.
TEST_F(ObjectTriggerTest, TheBottomBorderIgnoresBallsItMustNotCount) {
    struct Case {
        const char* what;
        bool play, destroying, ignored;
    } cases[] = {{"before play", false, false, false},
                 {"already destroying", true, true, false},
                 {"ignored collider", true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EventManager::SetGameStatus(c.play ? hexpop::EStatus::Play : hexpop::EStatus::Init);
        objects.bottomBorder->SetActive(false);
        objects.bottomBorder->SetActive(true);
        auto* border = objects.bottomBorder->GetComponent<hexpop::BottomBorder>();
        EXPECT_EQ(border->gameStarted, c.play);
        auto& grid = OneBall();
        gains.clear();
        Ball* b = At(grid, 4, 1);
        b->Fall();
        if (c.destroying) b->AddFlag(EBallFlags::Destroying);
        border->ignoreEventColliders.clear();
        if (c.ignored) border->ignoreEventColliders.push_back(b->colliderHandler().collider());
        const float borderY = objects.bottomBorder->transform().position().y;
        RunUntil([&] { return b->transform().position().y < borderY - 2; }, 3);
        EXPECT_LT(b->transform().position().y, borderY - 2);  // it fell through
        EXPECT_TRUE(b->gameObject().activeSelf());
        EXPECT_TRUE(gains.empty());
        b->DisableAndReturnToPool();
    }
    // Play starting later arms the border through the bus.
    EventManager::SetGameStatus(hexpop::EStatus::Init);
    hx::GameObject* late = hx::GameObject::Create("LateBorder");
    auto* border = late->AddComponent<hexpop::BottomBorder>();
    EXPECT_FALSE(border->gameStarted);
    EventManager::SetGameStatus(hexpop::EStatus::Play);
    EXPECT_TRUE(border->gameStarted);
}

// A falling ball that meets a side wall bounces off it with the wall's sound, and keeps
// falling: a side wall of a vertical level takes no ball.
TEST_F(ObjectTriggerTest, AFallingBallBouncesOffASideWallWithItsSound) {
    EventManager::SetGameStatus(hexpop::EStatus::Play);
    objects.bottomBorder->SetActive(true);
    auto& grid = OneBall(0);
    Ball* b = At(grid, 0, 1);
    b->Fall();
    engine->Step(2);
    b->colliderHandler().rigidbody()->SetVelocity({-6, 0});
    RunUntil([&] { return !sounds.empty(); }, 1);
    ASSERT_EQ(sounds, std::vector<std::string>{"wall_bounce"});
    const float wallFace = objects.leftWall->transform().position().x + 0.5f;
    for (int f = 0; f < 10; ++f) {
        engine->Step(1);
        EXPECT_GE(b->transform().position().x, wallFace + 0.7f - 0.05f);  // not through it
    }
    EXPECT_GE(b->colliderHandler().rigidbody()->velocity().x, -0.01f);
    EXPECT_TRUE(b->HasFlag(EBallFlags::Falling));
    EXPECT_TRUE(gains.empty());
    RunUntil([&] { return !b->gameObject().activeSelf(); }, 3);
    EXPECT_FALSE(b->gameObject().activeSelf());  // the bottom border took it in the end
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(gains[0].score, 10);
}

// A rotating level: the centre at column 4, row 8 and a ball up and to the left of it at
// column 0, row 4, about 7.7 from the centre, and one above it at column 4, row 5, about 3.8
// from it. The camera turns the borders into walls.
class TurningFieldTest : public ObjectTriggerTest {
protected:
    void SetUp() override {
        ObjectTriggerTest::SetUp();
        EventManager::SetGameStatus(hexpop::EStatus::Play);
        std::vector<std::vector<std::string>> rows(9);
        rows[0] = {"Ball 2"};
        rows[1] = {"", "", "", "", "Ball 3"};
        rows[4] = {"", "", "", "Ball 0", "CenterBall", "Ball 1"};
        grid = &NewGrid(MakeLevel(10, rows, true));
        grid->GenerateLevel();
        Hook(*grid);
        outer = At(*grid, 0, 4);
        inner = At(*grid, 4, 5);
        ASSERT_TRUE(outer && inner);
        spin = At(*grid, 4, 8)->GetComponent<hexpop::RotatingLevelBall>();
        ASSERT_TRUE(spin);
        for (auto* w : {objects.leftWall.Get(), objects.rightWall.Get(), objects.topBorder.Get()})
            w->AddComponent<hexpop::Wall>();
        objects.bottomWallForRotate->SetActive(true);
        engine->Step(1);  // the centre starts
    }
    hexpop::LevelGridManager* grid = nullptr;
    Ball* outer = nullptr;
    Ball* inner = nullptr;
    hexpop::RotatingLevelBall* spin = nullptr;
};

TEST_F(TurningFieldTest, ABallTheTurnPushesIntoAWallIsTakenAndScored) {
    // A quarter turn anticlockwise swings the outer ball left into the wall, then down.
    spin->newRot = 90;
    RunUntil([&] { return !outer->gameObject().activeSelf(); }, 6);
    ASSERT_FALSE(outer->gameObject().activeSelf());
    EXPECT_FALSE(At(*grid, 0, 4));
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(gains[0].score, 10);
    EXPECT_FALSE(gains[0].combo);
    EXPECT_FLOAT_EQ(gains[0].where.x, objects.leftWall->transform().position().x);
    // The balls next to the centre are well inside the walls and stay.
    for (int c : {3, 4, 5}) EXPECT_TRUE(At(*grid, c, 8)) << c;
    EXPECT_TRUE(At(*grid, 4, 5));
}

TEST_F(TurningFieldTest, TheBottomWallTakesBallsTurnedIntoItButNotAFallingOne) {
    // The bottom wall lies at the field's bottom; move it up under the centre so that the
    // inner ball, 3.8 above the centre, meets it half a turn later.
    const hx::Vec3 centre = spin->transform().position();
    const float r = hx::Vec2::Distance(inner->transform().position(), centre);
    ASSERT_LT(r, 6.0f);  // it never reaches the side walls
    const float wallY = centre.y - r - 0.2f;
    objects.bottomWallForRotate->transform().SetPosition({centre.x, wallY, 0});
    // A falling ball through the wall first: it is not on the grid layer and passes.
    Ball* falling = At(*grid, 3, 8);
    falling->Fall();
    RunUntil([&] { return falling->transform().position().y < wallY - 3; }, 3);
    EXPECT_LT(falling->transform().position().y, wallY - 3);
    EXPECT_TRUE(falling->gameObject().activeSelf());
    EXPECT_TRUE(gains.empty());

    spin->newRot = 180;
    RunUntil([&] { return !inner->gameObject().activeSelf(); }, 12);
    ASSERT_FALSE(inner->gameObject().activeSelf());
    EXPECT_FALSE(At(*grid, 4, 5));
    // The outer ball went into the left wall on the way; the inner one scored at the bottom.
    int atBottom = 0;
    for (const Gain& g : gains)
        if (std::fabs(g.where.y - wallY) < 1e-4f) {
            ++atBottom;
            EXPECT_EQ(g.score, 10);
            EXPECT_FALSE(g.combo);
        }
    EXPECT_EQ(atBottom, 1);
}

// A shot on a rotating level whose path ends at the bottom wall flies down into it and falls
// away, reported stopped with no ball collided.
TEST_F(TurningFieldTest, AShotFlyingDownIntoTheBottomWallFallsAway) {
    std::vector<std::pair<Ball*, Ball*>> stopped;
    EventManager::Get<hexpop::EGameEvent::BallStopped>().Subscribe(
        hexpop::CallbackKey::OfOwner(this, 1),
        [&](std::pair<Ball*, Ball*> p) { stopped.push_back(p); });
    auto& ctx = hexpop::FlightContext::Get();
    ctx.cameraPosition = [] { return hx::Vec3{0, 0, -10}; };
    ctx.cameraHalfWidth = [] { return 7.4f; };
    ctx.cameraSize = [] { return 13.15f; };
    const hx::Vec3 wall = objects.bottomWallForRotate->transform().position();
    ctx.launchPosition = [wall] { return hx::Vec3{3, wall.y + 3, 0}; };
    Ball* b = hexpop::PoolObject::GetPool("Ball 1")->GetComponent<Ball>();
    b->gameObject().SetLayer(hexpop::FieldLayers::kLaunchedBubble);
    b->transform().SetPosition({3, wall.y + 3, 0});
    hexpop::RaycastData path;
    hx::RaycastHit2D hit;
    hit.collider = objects.bottomWallForRotate->GetComponent<hx::Collider2D>();
    hit.point = {3, wall.y + 0.5f};
    path.hits = {hit};
    path.points = {hit.point};
    auto* launch = b->gameObject().AddComponent<hexpop::BallLaunch>();
    launch->Launch(path);
    EXPECT_LT(launch->direction.y, 0);
    RunUntil([&] { return !stopped.empty(); }, 1);
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].first, b);
    EXPECT_EQ(stopped[0].second, nullptr);
    EXPECT_FALSE(b->HasFlag(EBallFlags::Pinned));
    engine->RunFor(0.5f);
    EXPECT_LT(b->transform().position().y, wall.y - 1);  // under gravity, below the wall
    EXPECT_EQ(b->colliderHandler().rigidbody()->bodyType(), hx::ERigidbodyType2D::Dynamic);
}

}  // namespace
