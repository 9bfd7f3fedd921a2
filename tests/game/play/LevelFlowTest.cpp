#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/shooting/BallContainerSpawn.h"
#include "game/shooting/BallLaunch.h"
#include "game/shooting/LaunchContainer.h"

namespace {

using hexpop::EStatus;
using play_test::PlayTest;

using LevelFlowTest = PlayTest;

// The last shot spends the last move and reaches the target: the win test comes first.
TEST_F(LevelFlowTest, TheLastShotThatReachesTheTargetsWinsWithNoMovesLeft) {
    struct Case {
        int redNeeded;
        EStatus expected;
    };
    for (Case c : {Case{1, EStatus::Win}, Case{2, EStatus::Fail}}) {
        SCOPED_TRACE(c.redNeeded);
        TearDown();
        SetUp();
        Start(RedLevel(1, c.redNeeded));
        ASSERT_EQ(Status(), EStatus::Play);
        hexpop::BallContainerBase::OnBallLaunched().Invoke(nullptr);
        EXPECT_EQ(moves->moves, 0);
        Collect(At(*hexpop::LevelGridManager::Current(), 0, 0));
        manager->CheckMovesAndTargetsAfterDestroy();
        Seconds(0.5f);
        EXPECT_EQ(Status(), c.expected);
    }
}

// Moves mode with one move left: the end waits for the falling balls to settle.
TEST_F(LevelFlowTest, OneMoveLeftEndsTheLevelOnlyAfterTheFallingSettles) {
    Start(RedLevel(1, 1));
    hexpop::BallContainerBase::OnBallLaunched().Invoke(nullptr);
    ASSERT_EQ(moves->moves, 0);
    hexpop::Ball* falling = At(*hexpop::LevelGridManager::Current(), 1, 0);
    falling->AddFlag(hexpop::EBallFlags::Falling);
    manager->CheckMovesAndTargetsAfterDestroy();
    Seconds(1);
    EXPECT_EQ(Status(), EStatus::Play);
    falling->ClearFlag(hexpop::EBallFlags::Falling);
    Seconds(0.1f);
    EXPECT_EQ(Status(), EStatus::Fail);
}

// The last shot leaves the target ball falling: the check's first look finds the target open,
// the ball completes it when the bottom takes it, and the level is won without ever failing.
TEST_F(LevelFlowTest, ATargetCompletedByABallFallingAfterTheLastShotWins) {
    manager->bottomBorder = objects.bottomBorder;  // takes the falling ball
    Start(RedLevel(1, 1));
    std::vector<EStatus> statuses;
    const int observer =
        hexpop::EventManager::AddStatusObserver([&](EStatus s) { statuses.push_back(s); });
    hexpop::BallContainerBase::OnBallLaunched().Invoke(nullptr);
    ASSERT_EQ(moves->moves, 0);
    hexpop::Ball* red = At(*hexpop::LevelGridManager::Current(), 0, 0);
    red->Fall();
    manager->CheckMovesAndTargetsAfterDestroy();
    EXPECT_EQ(Status(), EStatus::Play);
    for (int frame = 0; frame < 600 && Status() == EStatus::Play; ++frame) engine->Step(1);
    EXPECT_EQ(targets->_targetObjectControllers.at(0)->model.count, 0);
    EXPECT_EQ(Status(), EStatus::Win);
    EXPECT_EQ(statuses, std::vector<EStatus>{EStatus::Win});
    hexpop::EventManager::RemoveObserver(observer);
}

// A star target reached early does not end a level that still has moves and balls.
TEST_F(LevelFlowTest, AStarsOnlyLevelGoesOnWhileMovesAndBallsRemain) {
    auto level = RedLevel(5, 0);
    level->targets = {{Kind("Stars", "FlyingStar"), 1}};
    Start(level);
    auto* stars = targets->_targetObjectControllers.at(0).get();
    stars->model.count = 0;  // the star was collected
    EXPECT_FALSE(targets->IsTargetsDone());
    moves->SetMoves(0);
    EXPECT_TRUE(targets->IsTargetsDone());
    moves->SetMoves(3);
    for (auto& row : hexpop::LevelGridManager::Current()->balls)
        for (auto& slot : row)
            if (slot) slot->DisableAndReturnToPool();
    EXPECT_TRUE(targets->IsTargetsDone());
    // The rule is for a star target alone: another kind done with moves left wins.
    level->targets = {{Kind("RedBalls", "Ball 0"), 1}};
    targets->_targetObjectControllers.clear();
    ui->InitScoreAndTarget(level->stars, *level, manager);
    targets->_targetObjectControllers.at(0)->model.count = 0;
    EXPECT_TRUE(targets->IsTargetsDone());
}

// Time mode: a pause spends the second in progress and stops; play again waits a full
// second, and starting twice never runs two clocks.
TEST_F(LevelFlowTest, TimeModePausesAndResumesWithoutRunningFaster) {
    auto level = RedLevel(30, 1);
    level->levelMode = hexpop::ELevelMode::Time;
    Start(level);
    ASSERT_EQ(Status(), EStatus::Play);
    Seconds(2.5f);
    EXPECT_EQ(moves->moves, 28);
    hexpop::EventManager::SetGameStatus(EStatus::Pause);
    Seconds(0.6f);  // the second in progress is spent
    EXPECT_EQ(moves->moves, 27);
    Seconds(5);
    EXPECT_EQ(moves->moves, 27);
    EXPECT_FALSE(moves->IsTimerRunning());
    hexpop::EventManager::SetGameStatus(EStatus::Play);
    Seconds(0.9f);
    EXPECT_EQ(moves->moves, 27);
    Seconds(0.2f);
    EXPECT_EQ(moves->moves, 26);
    // Pause and play again within one second: still one clock.
    hexpop::EventManager::SetGameStatus(EStatus::Pause);
    hexpop::EventManager::SetGameStatus(EStatus::Play);
    moves->StartTimer();
    Seconds(3);
    EXPECT_EQ(moves->moves, 23);
    // Shots are free in a time level.
    hexpop::BallContainerBase::OnBallLaunched().Invoke(nullptr);
    EXPECT_EQ(moves->moves, 23);
}

TEST_F(LevelFlowTest, DebugKeysWorkOnlyWithShortcutsEnabled) {
    struct Case {
        bool enabled;
        std::string key;
        EStatus status;
        int moves;
    };
    for (const Case& c : {Case{false, "w", EStatus::Play, 9}, Case{false, "l", EStatus::Play, 9},
                          Case{false, "o", EStatus::Play, 9}, Case{true, "w", EStatus::Win, 9},
                          Case{true, "l", EStatus::Fail, 0}, Case{true, "o", EStatus::Play, 1}}) {
        SCOPED_TRACE(c.key + (c.enabled ? " on" : " off"));
        TearDown();
        SetUp();
        Start(RedLevel(9, 1));
        manager->debugSettings.enableShortcuts = c.enabled;
        engine->input().QueueKey(c.key, true);
        engine->input().QueueKey(c.key, false);
        engine->Step(2);
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(moves->moves, c.moves);
    }
}

// Lifting the finger inside the swap area swaps the launcher's and the spare's balls and
// shoots nothing.
TEST_F(LevelFlowTest, ReleaseInsideTheSwitchAreaSwapsAndDoesNotShoot) {
    Start(RedLevel(9, 1));
    auto* launch = hx::GameObject::Create("Launch")->AddComponent<hexpop::LaunchContainer>();
    auto* spare = hx::GameObject::Create("Spare")->AddComponent<hexpop::BallContainerSpawn>();
    launch->transform().SetPosition({0, -10, 0});
    spare->transform().SetPosition({-3, -11, 0});
    launch->ballContainerSpawn = spare;
    spare->ballContainer = launch;
    hexpop::Ball* current = Spawn("Ball 0");
    hexpop::Ball* other = Spawn("Ball 1");
    launch->SetBallCharged(current);
    spare->SetBallCharged(other);
    manager->launchContainer = launch;
    manager->ballContainerSpawn = spare;
    auto* area = hx::GameObject::CreateWith<hx::RectTransform>("SwitchArea");
    auto* rect = static_cast<hx::RectTransform*>(&area->transform());
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({100, 100});
    rect->SetAnchoredPosition({0, 0});
    manager->switchRect = rect;
    int launched = 0;
    hexpop::BallContainerBase::OnBallLaunched().Subscribe(hexpop::CallbackKey::OfOwner(this),
                                                          [&](hexpop::Ball*) { ++launched; });

    engine->input().QueuePointer(hx::EPointerAction::Down, {50, 50});
    engine->Step(1);
    engine->input().QueuePointer(hx::EPointerAction::Up, {50, 50});
    Seconds(1);
    EXPECT_EQ(launched, 0);
    EXPECT_EQ(moves->moves, 9);
    EXPECT_EQ(launch->BallCharged(), other);
    EXPECT_EQ(spare->BallCharged(), current);
}

// Lifting the finger outside the swap area shoots along the aim, but only when the cast
// found something to land against: aiming down past the open bottom shoots nothing.
TEST_F(LevelFlowTest, AReleaseWhoseCastHitsNothingDoesNotShoot) {
    struct Case {
        const char* what;
        hx::Vec2 touch;  // with no camera, screen and world points are the same
        int launched;
    } cases[] = {{"aim up at the field", {0, 20}, 1}, {"aim down at nothing", {0, -60}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Start(RedLevel(9, 1));
        auto* launch = hx::GameObject::Create("Launch")->AddComponent<hexpop::LaunchContainer>();
        launch->transform().SetPosition({0, -10, 0});
        hexpop::Ball* ball = Spawn("Ball 1");
        ball->transform().SetPosition({0, -10, 0});
        launch->SetBallCharged(ball);
        manager->launchContainer = launch;
        int launched = 0;
        hexpop::BallContainerBase::OnBallLaunched().Subscribe(hexpop::CallbackKey::OfOwner(this),
                                                              [&](hexpop::Ball*) { ++launched; });
        engine->input().QueuePointer(hx::EPointerAction::Down, c.touch);
        engine->Step(1);
        engine->input().QueuePointer(hx::EPointerAction::Up, c.touch);
        engine->Step(1);
        EXPECT_EQ(launched, c.launched);
        EXPECT_EQ(moves->moves, 9 - c.launched);
        EXPECT_EQ(launch->BallCharged() == ball, c.launched == 0);
    }
}

// The win celebration fires the moves left from the launcher; a launcher that takes no shot
// (none to hold, or its ball already flying) is given up on after some five seconds without
// progress, and the level still ends.
TEST_F(LevelFlowTest, WinCelebrationGivesUpOnALauncherThatTakesNoShots) {
    const std::string stuck = "Win celebration: the launcher takes no more shots";
    struct Case {
        const char* what;
        bool flyingBall;
    } cases[] = {{"no ball to shoot", false}, {"its ball already flying", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        manager->bottomBorder = objects.bottomBorder;  // where the dropped field goes
        Start(RedLevel(5, 1));
        auto* launch = hx::GameObject::Create("Launch")->AddComponent<hexpop::LaunchContainer>();
        launch->transform().SetPosition({0, -10, 0});
        manager->launchContainer = launch;
        hexpop::Ball* held = nullptr;
        if (c.flyingBall) {
            held = Spawn("Ball 1");
            held->transform().SetPosition({0, -10, 0});
            held->gameObject().AddComponent<hexpop::BallLaunch>()->launched = true;
            launch->SetBallCharged(held);
        }
        Problems();
        hexpop::EventManager::SetGameStatus(EStatus::Win);
        auto countStuck = [&, seen = 0]() mutable {
            for (const std::string& p : Problems()) seen += p == stuck;
            return seen;
        };
        Seconds(5.5f);  // one second, the field's drop, then the shots begin
        EXPECT_EQ(countStuck(), 0);
        EXPECT_FALSE(manager->IsWinSequenceDone());
        Seconds(10);
        EXPECT_EQ(countStuck(), 1);
        EXPECT_TRUE(manager->IsWinSequenceDone());
        EXPECT_EQ(moves->moves, 5);
        EXPECT_EQ(launch->BallCharged(), held);
    }
}

}  // namespace

namespace {

using hexpop::EStatus;
using play_test::PlayTest;

using ComboTest = PlayTest;

// A shot that forms a group raises the combo; the next shot that destroys nothing resets it.
TEST_F(ComboTest, AShotThatDestroysNothingResetsTheCombo) {
    auto level = MakeLevel(4, {{"Ball 0", "Ball 0", "Ball 1"}, {"", "", "", ""}});
    level->holes = false;
    level->moves = 9;
    level->targets = {{Kind("Yellow", "Ball 1"), 5}};
    Start(level);
    auto& grid = *hexpop::LevelGridManager::Current();
    auto land = [&](const std::string& templ, hexpop::Vec2Int slot) {
        hexpop::Ball* ball = Spawn(templ);
        ball->SetPosition(slot);
        grid.AddBall(ball);
        hx::Physics2D::SyncTransforms();
        manager->PostLaunchProcess({ball, nullptr});
        Seconds(3);
        return ball;
    };
    manager->comboCount = 2;
    land("Ball 0", {1, 1});
    EXPECT_EQ(manager->matchCount, 3);
    EXPECT_EQ(manager->comboCount, 3);
    EXPECT_EQ(score->_comboCount, 3);
    EXPECT_FALSE(At(grid, 0, 0));
    land("Ball 2", {3, 1});
    EXPECT_EQ(manager->comboCount, 0);
    EXPECT_EQ(score->_comboCount, 0);
    EXPECT_EQ(Status(), EStatus::Play);
}

}  // namespace
