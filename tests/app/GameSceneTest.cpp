/*
 * Fires one shot in a running level and follows it frame by frame until it lands. ShootUp goes
 * through the input queue, so aiming and launching run as they do for a player. The test then
 * gathers evidence over many frames, because the flight, the stop and the ripple are each visible
 * only for a while.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallLaunch.h"
#include "game/shooting/LaunchContainer.h"
#include "game/system/EventManager.h"
#include "tests/app/SimTestSupport.h"

namespace {

using hexpop::Ball;
using hexpop::BallLaunch;
using hexpop::EGameEvent;
using hexpop::EStatus;
using hexpop::EventManager;

// The real game scene, headless, on a shipped level.
class GameScene : public ::testing::Test {
protected:
    void Enter(int level) {
        engine = simtest::StartLevel(level);
        ASSERT_EQ(EventManager::GameStatus(), EStatus::Play);
    }

    // A press above the launcher, held for a frame and lifted: a shot straight up.
    void ShootUp() {
        auto* launcher = engine->FindObjectOfType<hexpop::LaunchContainer>();
        ASSERT_NE(launcher, nullptr);
        // The target lies 6 units above the launcher and is converted because pointer events carry
        // screen positions.
        hx::Vec3 aim = launcher->transform().position() + hx::Vec3{0.3f, 6, 0};
        hx::Vec3 screen = hx::Camera::main()->WorldToScreenPoint(aim);
        engine->input().QueuePointer(hx::EPointerAction::Down, {screen.x, screen.y});
        // Stepping between the two events lets the game see the press before the release.
        engine->Step(2);
        engine->input().QueuePointer(hx::EPointerAction::Up, {screen.x, screen.y});
        engine->Step();
    }

    std::unique_ptr<hx::Engine> engine;
};

TEST_F(GameScene, AShotInATurningLevelFliesWithTheCameraAndItsLandingRipplesTheField) {
    Enter(5);
    int stops = 0;
    EventManager::Get<EGameEvent::BallStopped>().Subscribe(
        hexpop::CallbackKey::OfOwner(this, 1), [&](std::pair<Ball*, Ball*>) { ++stops; });
    ShootUp();

    bool flewWithCamera = false;
    bool flew = false;
    bool rippled = false;
    // The loop ends early once the ball has stopped and a ripple was seen; 240 frames is the limit
    // if either never happens.
    for (int frame = 0; frame < 240 && !(stops > 0 && rippled); ++frame) {
        engine->Step();
        for (BallLaunch* launch : engine->FindObjectsOfType<BallLaunch>()) {
            if (!launch->launched || !launch->ball) continue;
            // This is recorded apart from the parent check, so a failure shows whether no ball
            // flew or one flew without the camera.
            flew = true;
            flewWithCamera |=
                launch->ball->transform().parent() == &hx::Camera::main()->transform();
        }
        // The ripple pushes the pictures of the balls near the landing out of their slots.
        if (stops == 0) continue;
        for (Ball* ball : engine->FindObjectsOfType<Ball>()) {
            if (ball->transform().childCount() == 0) continue;
            hx::Vec3 offset = ball->transform().GetChild(0)->localPosition();
            // A picture at rest has offset 0, and the small threshold ignores rounding. An offset
            // of (0.003, 0.004) has length 0.005 and counts. The |= keeps the result after the
            // picture has swung back.
            rippled |= std::hypot(offset.x, offset.y) > 1e-3f;
        }
    }
    EXPECT_TRUE(flew);
    EXPECT_TRUE(flewWithCamera) << "a turning level's shot is carried by the camera";
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(rippled) << "the landing wave moved no ball";
}

}  // namespace
