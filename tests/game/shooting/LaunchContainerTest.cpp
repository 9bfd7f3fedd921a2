#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "FieldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/shooting/BallContainerSpawn.h"
#include "game/shooting/BallLaunch.h"
#include "game/shooting/BoostBallContainer.h"
#include "game/shooting/ColorManager.h"
#include "game/shooting/LaunchContainer.h"
#include "game/shooting/PoolObject.h"

namespace {

using hexpop::Ball;
using hexpop::BallContainerBase;
using hexpop::EStatus;
using hexpop::EventManager;

// The launcher of the game scene: launch container at the bottom centre, spawn container
// beside it, boost container further out; the moves left come from `moves`.
class LauncherTest : public field_test::FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        for (int c = 0; c < 6; ++c)
            hexpop::PoolObject::Return(hexpop::PoolObject::GetPool("Ball " + std::to_string(c)));
        hexpop::ColorManager::instance().Init();
        hexpop::LauncherContext::Get().remainingMoves = [this] { return moves; };
        auto* l = hx::GameObject::Create("LaunchContainer", &root->transform());
        l->transform().SetPosition({0, -9, 0});
        launch = l->AddComponent<hexpop::LaunchContainer>();
        auto* s = hx::GameObject::Create("SpawnContainer", &root->transform());
        s->transform().SetPosition({-3, -10, 0});
        spawn = s->AddComponent<hexpop::BallContainerSpawn>();
        auto* b = hx::GameObject::Create("BoostContainer", &root->transform());
        b->transform().SetPosition({4, -10, 0});
        boost = b->AddComponent<hexpop::BoostBallContainer>();
        launch->ballContainerSpawn = spawn;
        spawn->ballContainer = launch;
        BallContainerBase::OnBallLaunched().Subscribe(hexpop::CallbackKey::OfOwner(this),
                                                      [this](Ball* b) { launched.push_back(b); });
        BallContainerBase::OnBallSwitched().Subscribe(hexpop::CallbackKey::OfOwner(this),
                                                      [this](Ball* b) { switched.push_back(b); });
        EventManager::SetGameStatus(EStatus::Play);
    }
    void Seconds(float s) { engine->RunFor(s); }

    std::optional<int> moves = 10;
    hexpop::LaunchContainer* launch = nullptr;
    hexpop::BallContainerSpawn* spawn = nullptr;
    hexpop::BoostBallContainer* boost = nullptr;
    std::vector<Ball*> launched, switched;
};

TEST_F(LauncherTest, SpawnsAfterHalfASecondAndMovesTheBallIntoTheLauncher) {
    Seconds(0.4f);
    EXPECT_FALSE(spawn->BallCharged());
    Seconds(0.2f);
    ASSERT_TRUE(launch->BallCharged());
    Ball* first = launch->BallCharged();
    EXPECT_TRUE(launch->IsSwitching());
    EXPECT_EQ(first->gameObject().layer(), 8);
    EXPECT_FALSE(first->HasFlag(hexpop::EBallFlags::Pinned));
    Seconds(0.5f);
    EXPECT_FALSE(launch->IsSwitching());
    EXPECT_EQ(first->transform().parent(), &launch->transform());
    hx::Vec3 at = first->transform().position();
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_NEAR(at.y, -9, 1e-4f);
    ASSERT_TRUE(spawn->BallCharged());
    EXPECT_NE(spawn->BallCharged(), first);
}

// Only as many balls as moves are shown: one move left and a ball in the launcher leaves
// the spare container empty; no moves, no ball; no moves manager, nothing at all.
TEST_F(LauncherTest, SpareBallOnlyWhileMovesRemainForIt) {
    struct Case {
        std::optional<int> moves;
        bool launchFilled, spareFilled;
    } cases[] = {
        {std::nullopt, false, false}, {0, false, false}, {1, true, false}, {2, true, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.moves ? std::to_string(*c.moves) : "no moves manager");
        for (BallContainerBase* k :
             {static_cast<BallContainerBase*>(launch), static_cast<BallContainerBase*>(spawn)})
            if (Ball* b = k->BallCharged()) {
                b->DisableAndReturnToPool();
                k->SetBallCharged(nullptr);
            }
        spawn->spawnDelay = 0.5f;
        moves = c.moves;
        Seconds(2);
        EXPECT_EQ(launch->BallCharged() != nullptr, c.launchFilled);
        EXPECT_EQ(spawn->BallCharged() != nullptr, c.spareFilled);
    }
}

TEST_F(LauncherTest, OneMoveLeftSpawnsAgainOnceTheLauncherIsEmpty) {
    moves = 1;
    Seconds(1.5f);
    Ball* current = launch->BallCharged();
    ASSERT_TRUE(current);
    EXPECT_FALSE(spawn->BallCharged());
    launch->LaunchBall(hexpop::RaycastData::MockData({0, 10}));
    ASSERT_EQ(launched, std::vector<Ball*>{current});
    EXPECT_FALSE(launch->BallCharged());
    Seconds(0.2f);
    EXPECT_TRUE(launch->BallCharged());
    EXPECT_NE(launch->BallCharged(), current);
    EXPECT_FALSE(spawn->BallCharged());
}

TEST_F(LauncherTest, LaunchIsRefusedWhileMovingInWithoutMovesOrWhenFlying) {
    Seconds(0.55f);
    Ball* ball = launch->BallCharged();
    ASSERT_TRUE(ball);
    ASSERT_TRUE(launch->IsSwitching());
    launch->LaunchBall(hexpop::RaycastData::MockData({0, 10}));
    EXPECT_TRUE(launched.empty());
    Seconds(0.4f);
    moves = 0;
    launch->LaunchBall(hexpop::RaycastData::MockData({0, 10}));
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(launch->BallCharged(), ball);
    // The win sequence fires the remaining balls with no moves left.
    EventManager::SetGameStatus(EStatus::Win);
    launch->LaunchBall(hexpop::RaycastData::MockData({0, 10}));
    ASSERT_EQ(launched, std::vector<Ball*>{ball});
    auto* flight = ball->GetComponent<hexpop::BallLaunch>();
    ASSERT_TRUE(flight);
    EXPECT_TRUE(flight->launched);
    // The same ball put back while flying is not launched twice.
    launch->SetBallCharged(ball);
    launch->LaunchBall(hexpop::RaycastData::MockData({0, 10}));
    EXPECT_EQ(launched.size(), 1u);
}

TEST_F(LauncherTest, SwapIsRefusedWhileAMoveRunsAndExchangesTheBallsOtherwise) {
    Seconds(0.55f);  // the first ball is moving in
    ASSERT_TRUE(launch->IsSwitching());
    Seconds(0.12f);  // and the next spare has appeared
    ASSERT_TRUE(launch->IsSwitching());
    Ball* current = launch->BallCharged();
    Ball* spare = spawn->BallCharged();
    ASSERT_TRUE(current && spare);
    spawn->SwitchBalls();
    EXPECT_TRUE(switched.empty());
    EXPECT_FALSE(spawn->IsSwitching());
    Seconds(0.3f);
    spawn->SwitchBalls();
    ASSERT_EQ(switched, std::vector<Ball*>{spare});
    // Until the balls arrive both containers keep their old ones and a shot is refused.
    EXPECT_EQ(launch->BallCharged(), current);
    launch->LaunchBall(hexpop::RaycastData::MockData({0, 10}));
    EXPECT_TRUE(launched.empty());
    // A second swap during the move changes nothing.
    spawn->SwitchBalls();
    EXPECT_EQ(switched.size(), 1u);
    Seconds(0.4f);
    EXPECT_EQ(launch->BallCharged(), spare);
    EXPECT_EQ(spawn->BallCharged(), current);
    EXPECT_EQ(spare->transform().parent(), &launch->transform());
    EXPECT_EQ(current->transform().parent(), &spawn->transform());
    EXPECT_NEAR(spare->transform().position().x, 0, 1e-4f);
    EXPECT_NEAR(current->transform().position().x, -3, 1e-4f);
}

TEST_F(LauncherTest, SwitchMoveArcsAboveBothContainers) {
    Seconds(0.55f);
    Ball* ball = launch->BallCharged();
    ASSERT_TRUE(ball);
    float highest = -100;
    for (int i = 0; i < 20; ++i) {
        engine->Step();
        highest = std::max(highest, ball->transform().position().y);
    }
    // Quadratic arc with its control point 2 above the start: peak about 1 above.
    EXPECT_GT(highest, -9.5f);
    EXPECT_LT(highest, -8.0f);
}

TEST_F(LauncherTest, BoostBallParksTheCurrentBallUntilItHasBeenShot) {
    Seconds(1.2f);
    Ball* current = launch->BallCharged();
    ASSERT_TRUE(current);
    boost->ReleaseBoost("Ball 5");
    EXPECT_FALSE(boost->BallCharged());
    EXPECT_EQ(launch->savedBall.Get(), current);
    Seconds(0.4f);
    Ball* boostBall = launch->BallCharged();
    ASSERT_TRUE(boostBall);
    EXPECT_NE(boostBall, current);
    launch->LaunchBall(hexpop::RaycastData::MockData({0, 10}));
    ASSERT_EQ(launched, std::vector<Ball*>{boostBall});
    engine->Step();
    EXPECT_EQ(launch->BallCharged(), current);
    EXPECT_FALSE(launch->savedBall);
}

TEST_F(LauncherTest, UnknownTemplateLeavesTheContainerEmptyAndRetries) {
    spawn->nextBallTemplateName = "No Such Ball";
    Seconds(0.55f);
    EXPECT_FALSE(spawn->BallCharged());
    EXPECT_FALSE(launch->BallCharged());
    EXPECT_TRUE(spawn->nextBallTemplateName.empty());
    EXPECT_EQ(Problems(), std::vector<std::string>{"Pool with name No Such Ball not found"});
    Seconds(0.15f);
    EXPECT_TRUE(launch->BallCharged());
    boost->ReleaseBoost("Nope");
    EXPECT_FALSE(launch->savedBall);
}

}  // namespace
