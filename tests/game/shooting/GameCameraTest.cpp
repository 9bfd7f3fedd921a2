/*
 * Puts an orthographic camera, its two pivots, the field's borders and a launcher together, then
 * checks view size, aim limits and scrolling. Tests that read the size or the screen bounds call
 * SetVerticalLevel beforehand, because both depend on it. CheckLowestBall turns the generated grid
 * into y_target, the height the camera should scroll to. MoveToStartingPosition takes an action,
 * and the tests step the engine before they look for its call and for the camera's new position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FieldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/shooting/GameCamera.h"
#include "game/shooting/LaunchContainer.h"
#include "game/shooting/ObjectTrigger.h"

namespace {

using hexpop::GameCamera;

// The game camera on a 540 × 960 screen at (0, 0, -10), with its pivot for the lowest ball
// 5 units below its centre and the top pivot 10 above.
class GameCameraTest : public field_test::FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        auto* go = hx::GameObject::Create("Main Camera");
        go->transform().SetPosition({0, 0, -10});
        cam = go->AddComponent<hx::Camera>();
        gameCamera = go->AddComponent<GameCamera>();
        // Both pivots are children of the camera, so they travel with it. Local z 10 cancels the
        // camera's -10 and puts them on the field plane: this one starts at world (0, -5, 0).
        auto* pivot = hx::GameObject::Create("CameraPivot", &go->transform());
        pivot->transform().SetLocalPosition({0, -5, 10});
        gameCamera->cameraPivot = &pivot->transform();
        auto* top = hx::GameObject::Create("TopPivot", &go->transform());
        top->transform().SetLocalPosition({0, 10, 10});
        gameCamera->topPivotUI = &top->transform();
        gameCamera->leftBorder = &objects.leftWall->transform();
        gameCamera->rightBorder = &objects.rightWall->transform();
        gameCamera->topBorder = &objects.topBorder->transform();
        auto* launcher = hx::GameObject::Create("LaunchContainer");
        launcher->transform().SetPosition({0, -9, 0});
        gameCamera->launchContainer = launcher->AddComponent<hexpop::LaunchContainer>();
    }
    float CamY() const { return cam->transform().position().y; }

    hx::Camera* cam = nullptr;
    GameCamera* gameCamera = nullptr;
};

TEST_F(GameCameraTest, VerticalLevelShowsCameraSizeUnitsAcross) {
    gameCamera->SetVerticalLevel();
    // The width is fixed and the height follows from the screen's shape: 14.8 / 540 * 960 is about
    // 26.31 units high, and the orthographic size is half of that, about 13.16.
    EXPECT_NEAR(cam->orthographicSize(), 14.8f / 540 * 960 * 0.5f, 1e-4f);
    EXPECT_NEAR(2 * cam->orthographicSize() * cam->aspect(), 14.8f, 1e-4f);
    auto [upperRight, lowerLeft] = gameCamera->CalculateScreenBounds();
    const float h = cam->orthographicSize();
    // The bounds are inset from the visible area: half the width, 7.4, less 0.5 gives 6.9 at the
    // sides, and 0.7 of the half height gives about 9.21 above and below the camera.
    EXPECT_NEAR(upperRight.x, 7.4f - 0.5f, 1e-4f);
    EXPECT_NEAR(lowerLeft.x, -7.4f + 0.5f, 1e-4f);
    EXPECT_NEAR(upperRight.y, 0.7f * h, 1e-4f);
    EXPECT_NEAR(lowerLeft.y, -0.7f * h, 1e-4f);
    EXPECT_EQ(upperRight.z, -10);
}

TEST_F(GameCameraTest, AimPointIsKeptThreeUnitsAboveTheLauncher) {
    struct Case {
        hx::Vec3 point;
        hx::Vec3 want;
    } cases[] = {
        {{2, -12, -10}, {2, -6, 0}}, {{-1, -6, -10}, {-1, -6, 0}}, {{0, 5, 0}, {0, 5, 10}}};
    // The launcher is at y -9, so the limit is -9 + 3 = -6: a point at -12 is lifted to -6, while
    // points at -6 and 5 keep their height. The z of the result is 10 more than that of the input
    // in each case.
    for (auto& c : cases) {
        hx::Vec3 got = gameCamera->GetControlBounds(c.point);
        EXPECT_EQ(got, c.want) << c.point.x << "," << c.point.y;
    }
}

TEST_F(GameCameraTest, ScrollsDownUntilThePivotReachesTheLowestBall) {
    // 24 rows: the lowest ball lies far below the pivot.
    std::vector<std::vector<std::string>> rows(24, std::vector<std::string>{"Ball 0"});
    auto& grid = NewGrid(MakeLevel(10, rows));
    grid.GenerateLevel();
    gameCamera->SetVerticalLevel();
    gameCamera->CheckLowestBall();
    ASSERT_TRUE(gameCamera->bottomBall);
    float lowest = gameCamera->bottomBall->transform().position().y;
    ASSERT_LT(lowest, -5);
    // The pivot hangs 5 units below the camera, so the camera has to stop 5 above the lowest ball
    // for the two to meet.
    EXPECT_NEAR(gameCamera->y_target, lowest + 5, 1e-4f);
    bool calledBack = false;
    gameCamera->MoveToStartingPosition([&] { calledBack = true; });
    engine->RunFor(3);
    EXPECT_NEAR(gameCamera->cameraPivot->position().y, lowest, 1e-3f);
    EXPECT_TRUE(calledBack);
    EXPECT_FALSE(gameCamera->IsMoving());
    // The borders sit just outside the visible area once the start move ends.
    auto [upperRight, lowerLeft] = gameCamera->CalculateScreenBounds();
    // With the camera at x 0 the bounds are -6.9 and 6.9, which puts the walls at -7.9 and 7.9.
    EXPECT_NEAR(objects.leftWall->transform().position().x, lowerLeft.x - 1, 1e-4f);
    EXPECT_NEAR(objects.rightWall->transform().position().x, upperRight.x + 1, 1e-4f);
}

// With the bottom cleared the target lies above the camera: it scrolls up only while the top
// ball is hidden near the top panel.
TEST_F(GameCameraTest, ScrollsUpOnlyWhileTheTopBallIsNearTheTopPanel) {
    auto& grid = NewGrid(MakeLevel(10, {{"Ball 0"}, {"Ball 0"}}));
    grid.GenerateLevel();
    struct Case {
        const char* what;
        float topPivotLocalY;  // the top pivot relative to the camera
        bool moves;
    } cases[] = {{"top ball well below the panel", 30, false},
                 {"top ball within offsetY under the panel", 0, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one camera, so a scroll in one case must be undone before the next one
        // measures movement from y 0.
        cam->transform().SetPosition({0, 0, -10});
        gameCamera->topPivotUI->SetLocalPosition({0, c.topPivotLocalY, 10});
        gameCamera->CheckLowestBall();
        gameCamera->y_topBall = gameCamera->topBall->transform().position().y;
        // The lowest ball at 11.5 - 1.26: the target lies above the camera.
        ASSERT_GT(gameCamera->y_target, CamY());
        // The target is about 10.24 + 5 = 15.24 in both cases, so only the panel's height decides.
        // At 30 the panel is far above the top ball at 11.5 and the camera stays; at 0 the ball is
        // already above it and the camera rises.
        engine->Step(5);
        EXPECT_EQ(CamY() > 0.01f, c.moves);
    }
}

TEST_F(GameCameraTest, RotatingLevelWithoutPinnedCentreEndsTheStartMoveAtOnce) {
    auto& grid = NewGrid(MakeLevel(10, {{"Ball 0"}}, true));
    grid.GenerateLevel();
    gameCamera->SetVerticalLevel();
    const float vertical = cam->orthographicSize();
    gameCamera->SetRoratingLevel(nullptr, {0, 0, -10}, 10, 10);
    // The aspect is 0.5625 with a square root of 0.75, so the size is 10 * 0.125 * 0.75 = 0.9375
    // of the vertical level's, about 12.33.
    EXPECT_NEAR(cam->orthographicSize(), 10 * 0.125f * std::sqrt(cam->aspect()) * vertical, 1e-4f);
    EXPECT_TRUE(objects.leftWall->GetComponent<hexpop::Wall>());
    EXPECT_TRUE(objects.topBorder->GetComponent<hexpop::Wall>());
    int calls = 0;
    gameCamera->MoveToStartingPosition([&] { ++calls; });
    engine->Step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CamY(), 0);
    // The camera has not moved, so the top pivot is still at world y 10 and the top border has to
    // be there too.
    EXPECT_NEAR(objects.topBorder->transform().position().y, gameCamera->topPivotUI->position().y,
                1e-4f);
}

TEST_F(GameCameraTest, PlayLowersTheScrollSpeedToTheGameSpeed) {
    engine->Step();
    EXPECT_EQ(gameCamera->speed, 10);
    hexpop::EventManager::SetGameStatus(hexpop::EStatus::Play);
    // No frame runs between the status change and this check, so the new speed has to be set by
    // the change itself.
    EXPECT_EQ(gameCamera->speed, 3);
}

// In test mode the camera stays where it is and calls its start action once per start move,
// not once a frame.
TEST_F(GameCameraTest, TestModeCallsTheStartActionOnceAndDoesNotScroll) {
    std::vector<std::vector<std::string>> rows(24, std::vector<std::string>{"Ball 0"});
    auto& grid = NewGrid(MakeLevel(10, rows));
    grid.GenerateLevel();
    gameCamera->SetVerticalLevel();
    gameCamera->CheckLowestBall();
    ASSERT_LT(gameCamera->y_target, -1);  // outside test mode it would scroll down
    gameCamera->testMode = true;
    int calls = 0;
    gameCamera->MoveToStartingPosition([&] { ++calls; });
    engine->Step(10);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(gameCamera->starting);
    EXPECT_EQ(CamY(), 0);
    // Adding 10 tells the two actions apart: 11 means one call of each, while a repeat of the
    // first would give 12 and a repeat of the second 21.
    gameCamera->MoveToStartingPosition([&] { calls += 10; });
    engine->Step(10);
    EXPECT_EQ(calls, 11);
}

}  // namespace
