#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "FieldFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SortingGroup.h"
#include "game/shooting/BallLaunch.h"
#include "game/shooting/PoolObject.h"

namespace {

using field_test::FieldTest;
using hexpop::Ball;
using hexpop::BallLaunch;
using hexpop::EBallFlags;
using hexpop::EventManager;
using hexpop::RaycastData;
using hexpop::Vec2Int;

// A full top row under a still camera; shots start at the launcher under slot (4, 1).
class BallLaunchTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        grid = &NewGrid(MakeLevel(10, {std::vector<std::string>(9, "Ball 0"), {}}));
        grid->GenerateLevel();
        grid->isCameraMoving = [this] { return moving; };
        slot = hexpop::LevelUtils::PosToWorld(grid->Geometry(), {4, 1});
        launcher = {slot.x, -10, 0};
        auto& ctx = hexpop::FlightContext::Get();
        ctx.launchPosition = [this] { return launcher; };
        ctx.cameraPosition = [] { return hx::Vec3{0, 0, -10}; };
        ctx.cameraHalfWidth = [] { return 7.4f; };
        ctx.cameraSize = [] { return 13.15f; };
        EventManager::SetGameStatus(hexpop::EStatus::Play);
        EventManager::Get<hexpop::EGameEvent::BallStopped>().Subscribe(
            hexpop::CallbackKey::OfOwner(this, 1),
            [this](std::pair<Ball*, Ball*> p) { stopped.push_back(p); });
    }
    Ball* Shot(hx::Vec3 at) {
        Ball* b = hexpop::PoolObject::GetPool("Ball 1")->GetComponent<Ball>();
        b->gameObject().SetLayer(hexpop::FieldLayers::kLaunchedBubble);
        b->transform().SetPosition(at);
        return b;
    }
    // Straight up into slot (c, 1), against the ball of row 0 whose slot is c.
    RaycastData Up(int c) {
        hx::Vec3 s = hexpop::LevelUtils::PosToWorld(grid->Geometry(), {c, 1});
        RaycastData d;
        d.hits = {Hit(&At(*grid, c, 0)->gameObject(), {s.x, s.y + 0.3f})};
        d.points = {{s.x, s.y + 0.3f}};
        d.positionNearBall = {c, 1};
        return d;
    }
    void RunUntilStopped(int limit = 240) {
        for (int f = 0; f < limit && stopped.empty(); ++f) {
            engine->Step(1);
            if (eachFrame) eachFrame();
        }
    }

    hexpop::LevelGridManager* grid = nullptr;
    bool moving = false;
    hx::Vec3 slot{}, launcher{};
    std::function<void()> eachFrame;
    std::vector<std::pair<Ball*, Ball*>> stopped;
};

// Re-casts on the way: every fifth of the expected flight time while the level moves under a
// straight shot; otherwise only once the aimed slot has been taken meanwhile.
TEST_F(BallLaunchTest, CheckpointRecastsFollowAMovingLevelOrATakenSlot) {
    struct Case {
        const char* what;
        bool moving, viaWall, takeSlotAt30;
        std::vector<int> checkpoints;  // k at each re-cast
        Vec2Int landed;
    } cases[] = {
        {"still level", false, false, false, {}, {4, 1}},
        {"moving level", true, false, false, {1, 2, 3, 4}, {4, 1}},
        {"moving level, bounce off a wall", true, true, false, {}, {2, 1}},
        {"still level, slot taken at 30 %", false, false, true, {1}, {5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stopped.clear();
        eachFrame = {};
        moving = c.moving;
        hx::Ref<BallLaunch> launch;
        std::vector<int> recasts;
        bool taken = false;
        auto& ctx = hexpop::FlightContext::Get();
        ctx.getRaycastData = [&](hx::GameObject*, hx::Vec3, hx::Vec3) {
            recasts.push_back(static_cast<int>(launch->timeCounter / launch->duration / 0.2f));
            return Up(taken ? 5 : 4);
        };
        RaycastData path = Up(4);
        hx::Vec3 from = launcher;
        if (c.viaWall) {
            hx::Vec3 s = hexpop::LevelUtils::PosToWorld(grid->Geometry(), {2, 1});
            path.hits = {Hit(objects.leftWall.Get(), {-6.9f, 0}),
                         Hit(&At(*grid, 2, 0)->gameObject(), {s.x, s.y + 0.3f})};
            path.points = {{-6.9f, 0}, {s.x, s.y + 0.3f}};
            path.positionNearBall = {2, 1};
            from = {0, -10, 0};
        }
        launcher = from;
        Ball* b = Shot(from);
        Ball* blocker = nullptr;
        if (c.takeSlotAt30) {
            eachFrame = [&] {
                if (taken || !launch || launch->timeCounter < 0.3f * launch->duration) return;
                taken = true;
                // Another ball lands in the aimed slot; the shot now goes right of it.
                blocker = hexpop::PoolObject::GetPool("Ball 2")->GetComponent<Ball>();
                blocker->SetPosition({4, 1});
            };
        }
        launch = b->gameObject().AddComponent<BallLaunch>();
        launch->Launch(path);
        RunUntilStopped();
        ASSERT_EQ(stopped.size(), 1u);
        EXPECT_EQ(recasts, c.checkpoints);
        EXPECT_EQ(b->position, c.landed);
        EXPECT_EQ(At(*grid, c.landed.x, c.landed.y), b);
        // Clear the row again for the next case.
        for (Ball* x : {b, blocker})
            if (x) {
                grid->RemoveBall(x);
                x->DisableAndReturnToPool();
            }
        engine->Step(1);
        launcher = {slot.x, -10, 0};
    }
}

// In the win sequence a ball flies at 20 towards a point, without a sorting group, until it
// is high enough on the screen; its flight then ends (reported with no ball collided) and the
// ball pops 0.1 s later.
TEST_F(BallLaunchTest, AWinSequenceFlightLeavesTheScreenAndPopsTheBall) {
    EventManager::SetGameStatus(hexpop::EStatus::Win);
    std::vector<int> scores;
    grid->addScore = [&](int s, hx::Vec3, bool combo) {
        scores.push_back(s);
        EXPECT_FALSE(combo);
    };
    struct Case {
        const char* what;
        bool hook;
    } cases[] = {{"own timer", false}, {"destroy manager's hook", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stopped.clear();
        scores.clear();
        auto& ctx = hexpop::FlightContext::Get();
        std::function<void()> later;
        hx::Component* handedOver = nullptr;
        if (c.hook)
            ctx.destroyComponent = [&](hx::Component* comp, std::function<void()> done) {
                handedOver = comp;
                hx::GameObject::Destroy(comp);
                later = std::move(done);
            };
        else
            ctx.destroyComponent = {};
        launcher = {0, -10, 0};
        Ball* b = Shot(launcher);
        BallLaunch* flight = b->gameObject().AddComponent<BallLaunch>();
        hx::Ref<BallLaunch> launch = flight;
        launch->Launch(RaycastData::MockData({3, 10}));
        EXPECT_FALSE(b->GetComponent<hx::SortingGroup>());
        EXPECT_TRUE(launch->launched);
        hx::Vec3 last = b->transform().position();
        float fastest = 0;
        int frames = 0;
        while (stopped.empty() && frames++ < 120) {
            engine->Step(1);
            hx::Vec3 p = b->transform().position();
            fastest = std::max(fastest, hx::Vec2::Distance(p, last));
            last = p;
        }
        ASSERT_EQ(stopped.size(), 1u);
        EXPECT_EQ(stopped[0].first, b);
        EXPECT_EQ(stopped[0].second, nullptr);
        // Stopped on the line y = 5 − |x| above the camera, heading for (3, 10).
        hx::Vec3 p = b->transform().position();
        EXPECT_NEAR(p.y, 5 - std::fabs(p.x), 0.45f);
        EXPECT_NEAR((p.x - 0) / (p.y + 10), 3.0f / 20, 0.01f);
        EXPECT_LE(fastest, 20 * 0.02f * 2 + 1e-3f);  // 20 units a second, two steps a frame at most
        if (c.hook) {
            EXPECT_EQ(handedOver, flight);
            ASSERT_TRUE(later);
            later();
        } else {
            engine->Step(1);
            EXPECT_FALSE(b->GetComponent<BallLaunch>());
            EXPECT_FALSE(b->HasFlag(EBallFlags::Destroying));
            engine->RunFor(0.1f);
        }
        EXPECT_TRUE(b->HasFlag(EBallFlags::Destroying) || !b->gameObject().activeSelf());
        engine->RunFor(0.5f);
        EXPECT_FALSE(b->gameObject().activeSelf());
        EXPECT_EQ(scores, std::vector<int>{10});  // no combo in the win sequence
    }
}

}  // namespace
