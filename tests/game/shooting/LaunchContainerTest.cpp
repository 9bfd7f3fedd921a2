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
#include "game/shooting/ColorUpdate.h"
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
        // Takes one ball from each of the pools "Ball 0" to "Ball 5" and gives it straight back,
        // so each pool has been used once before a container spawns from it.
        for (int c = 0; c < 6; ++c)
            hexpop::PoolObject::Return(hexpop::PoolObject::GetPool("Ball " + std::to_string(c)));
        hexpop::ColorManager::instance().Init();
        // The lambda reads the member at each call, so a test changes the limit just by assigning
        // `moves`. An empty optional stands for a scene without a moves manager.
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
        // The link goes both ways: the launcher and the spawn container each need the other to
        // pass balls on and to swap.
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
    // The launcher counts as charged from the start of the move, not from the arrival. A non-null
    // BallCharged therefore does not mean that the ball can be shot yet.
    EXPECT_TRUE(launch->IsSwitching());
    EXPECT_EQ(first->gameObject().layer(), 8);
    EXPECT_FALSE(first->HasFlag(hexpop::EBallFlags::Pinned));
    Seconds(0.5f);
    EXPECT_FALSE(launch->IsSwitching());
    EXPECT_EQ(first->transform().parent(), &launch->transform());
    hx::Vec3 at = first->transform().position();
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_NEAR(at.y, -9, 1e-4f);
    // About 1.1 seconds in, the first ball has arrived and the spawn container, emptied by the
    // handover, has already made the next spare.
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
                // The containers still hold the balls of the previous case. Each ball goes back to
                // its pool and its slot is cleared, or the container would still count as filled.
                b->DisableAndReturnToPool();
                k->SetBallCharged(nullptr);
            }
        // Puts the wait back to half a second so that each case starts with the same delay.
        spawn->spawnDelay = 0.5f;
        moves = c.moves;
        // Two seconds cover the delay, the move into the launcher and a further spawn, so an empty
        // container afterwards is due to the move count and not to a lack of time.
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
    // `moves` is still 1, since the fixture does not count shots. With the launcher empty that one
    // move allows another ball, which goes straight on into the launcher and leaves the spare
    // container empty again.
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
    // By now, 0.95 seconds in, the ball has arrived, so the next refusal can only come from the
    // missing moves.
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
    // The flight state is kept on the ball itself, which lets it be recognised when it turns up in
    // a container again.
    EXPECT_TRUE(flight->launched);
    // The same ball put back while flying is not launched twice.
    launch->SetBallCharged(ball);
    launch->LaunchBall(hexpop::RaycastData::MockData({0, 10}));
    EXPECT_EQ(launched.size(), 1u);
}

TEST_F(LauncherTest, SwapIsRefusedWhileAMoveRunsAndExchangesTheBallsOtherwise) {
    Seconds(0.55f);  // the first ball is moving in
    ASSERT_TRUE(launch->IsSwitching());
    // At 0.67 seconds both conditions hold: the first ball is still on its way and a spare exists.
    // Any earlier there would be no spare to swap, and after the arrival the swap would be
    // accepted.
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
    // The switch event is raised when the swap begins and carries the ball that is heading for the
    // launcher.
    ASSERT_EQ(switched, std::vector<Ball*>{spare});
    // Until the balls arrive both containers keep their old ones and a shot is refused.
    EXPECT_EQ(launch->BallCharged(), current);
    launch->LaunchBall(hexpop::RaycastData::MockData({0, 10}));
    EXPECT_TRUE(launched.empty());
    // A second swap during the move changes nothing.
    spawn->SwitchBalls();
    EXPECT_EQ(switched.size(), 1u);
    Seconds(0.4f);
    // The slots change over only on arrival, together with the parents, so a container and the
    // ball below it in the hierarchy agree once the swap is done.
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
    // The height is sampled after each frame because the peak lies in the middle of the move and
    // is gone once the ball has arrived.
    for (int i = 0; i < 20; ++i) {
        engine->Step();
        highest = std::max(highest, ball->transform().position().y);
    }
    // Quadratic arc with its control point 2 above the start: peak about 1 above.
    EXPECT_GT(highest, -9.5f);
    // From -10 to -9 with the control point at -8, the height is -10 + 4t - 3t², which peaks at
    // about -8.67 when t is 2/3. The curve is drawn towards the control point but does not reach
    // it, so -8 is a strict upper limit.
    EXPECT_LT(highest, -8.0f);
}

TEST_F(LauncherTest, BoostBallParksTheCurrentBallUntilItHasBeenShot) {
    Seconds(1.2f);
    Ball* current = launch->BallCharged();
    ASSERT_TRUE(current);
    boost->ReleaseBoost("Ball 5");
    // The boost ball is handed to the launcher within the call, so its own container is empty
    // again at once, although the ball still needs time to arrive.
    EXPECT_FALSE(boost->BallCharged());
    EXPECT_EQ(launch->savedBall.Get(), current);
    Seconds(0.4f);
    Ball* boostBall = launch->BallCharged();
    ASSERT_TRUE(boostBall);
    EXPECT_NE(boostBall, current);
    launch->LaunchBall(hexpop::RaycastData::MockData({0, 10}));
    ASSERT_EQ(launched, std::vector<Ball*>{boostBall});
    // The parked ball comes back in a frame after the shot, not inside LaunchBall, so one step is
    // needed here.
    engine->Step();
    EXPECT_EQ(launch->BallCharged(), current);
    // The slot has to be cleared with the return, or the same ball would still count as parked
    // after the next shot.
    EXPECT_FALSE(launch->savedBall);
}

TEST_F(LauncherTest, UnknownTemplateLeavesTheContainerEmptyAndRetries) {
    spawn->nextBallTemplateName = "No Such Ball";
    Seconds(0.55f);
    EXPECT_FALSE(spawn->BallCharged());
    EXPECT_FALSE(launch->BallCharged());
    // The requested name is dropped even though the spawn failed. If it stayed, the retry would
    // ask for the same missing pool again.
    EXPECT_TRUE(spawn->nextBallTemplateName.empty());
    EXPECT_EQ(Problems(), std::vector<std::string>{"Pool with name No Such Ball not found"});
    Seconds(0.15f);
    EXPECT_TRUE(launch->BallCharged());
    boost->ReleaseBoost("Nope");
    // A boost that cannot be spawned must not park the current ball, since no boost shot would
    // follow to bring it back.
    EXPECT_FALSE(launch->savedBall);
}

// A ball carried between containers whose colour leaves the field is replaced where it is;
// the replacement finishes the move, and each container ends up with one ball of its own.
TEST_F(LauncherTest, CarriedBallOfAVanishedColourIsReplacedOnTheWay) {
    enum class Carry { IntoLauncher, SwapSpare, SwapCurrent };
    struct Case {
        const char* what;
        Carry carry;
        int gone;  // the colour that leaves the field
    } cases[] = {{"moving from the spare into the launcher", Carry::IntoLauncher, 1},
                 {"the spare of a swap", Carry::SwapSpare, 1},
                 {"the current ball of a swap", Carry::SwapCurrent, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One test runs several cases, so the fixture is rebuilt by hand to give each case fresh
        // containers, pools and field.
        TearDown();
        SetUp();
        // Each colour occurs once and sits in the column of its own number, so destroying the ball
        // at column c.gone removes that colour from the field.
        auto& grid = NewGrid(MakeLevel(10, {{"Ball 0", "Ball 1", "Ball 2"}}));
        grid.GenerateLevel();
        launch->gameObject().AddComponent<hexpop::ColorUpdate>();
        spawn->gameObject().AddComponent<hexpop::ColorUpdate>();
        spawn->Spawn("Ball 1");
        Ball* spare = spawn->BallCharged();
        Ball* current = nullptr;
        if (c.carry != Carry::IntoLauncher) {
            // A filled launcher does not pull in the spare, so both balls stay in place until the
            // swap is asked for.
            launch->Spawn("Ball 2");
            current = launch->BallCharged();
        }
        engine->Step();
        if (c.carry != Carry::IntoLauncher) spawn->SwitchBalls();
        // Six frames bring the balls to the middle of the arc, away from both ends.
        engine->Step(6);
        // Who carries the ball of the vanishing colour, where it goes, and the other ball.
        BallContainerBase* L = launch;
        BallContainerBase* S = spawn;
        // In a swap each container carries its own ball to the other one. When a spare moves up,
        // the launcher already holds it and does the carrying, so it is both carrier and
        // destination.
        BallContainerBase* carrier = c.carry == Carry::SwapSpare ? S : L;
        BallContainerBase* dest = c.carry == Carry::SwapCurrent ? S : L;
        BallContainerBase* other = dest == L ? S : L;
        Ball* old = c.carry == Carry::SwapCurrent ? current : spare;
        Ball* kept = c.carry == Carry::IntoLauncher ? nullptr : old == spare ? current : spare;
        ASSERT_TRUE(carrier->IsSwitching());
        ASSERT_EQ(carrier->BallCharged(), old);
        const hx::Vec3 was = old->transform().position();
        // The ball has to be clear of both containers, or a replacement that jumped to one of them
        // could pass the position checks below.
        ASSERT_GT(hx::Vec2::Distance(was, carrier->transform().position()), 0.1f);
        ASSERT_GT(hx::Vec2::Distance(was, dest->transform().position()), 0.1f);

        At(grid, c.gone, 0)->DestroyBall();
        // No frame has run since the ball was destroyed, so the replacement has to happen within
        // DestroyBall's own chain of calls.
        Ball* replacement = carrier->BallCharged();
        ASSERT_TRUE(replacement);
        ASSERT_NE(replacement, old);
        EXPECT_FALSE(old->gameObject().activeSelf());
        EXPECT_NE(carrier->GetColor(), c.gone);
        EXPECT_GE(carrier->GetColor(), 0);
        // It takes the old ball's place on the arc rather than jumping to a container.
        EXPECT_NEAR(replacement->transform().position().x, was.x, 1e-4f);
        EXPECT_NEAR(replacement->transform().position().y, was.y, 1e-4f);
        EXPECT_TRUE(carrier->IsSwitching());

        Seconds(0.4f);
        EXPECT_FALSE(launch->IsSwitching());
        EXPECT_FALSE(spawn->IsSwitching());
        EXPECT_EQ(dest->BallCharged(), replacement);
        EXPECT_EQ(replacement->transform().parent(), &dest->transform());
        EXPECT_NEAR(replacement->transform().position().x, dest->transform().position().x, 1e-4f);
        EXPECT_NEAR(replacement->transform().position().y, dest->transform().position().y, 1e-4f);
        EXPECT_FALSE(old->gameObject().activeSelf());
        // The other ball of a swap must finish its own move undisturbed. A plain move into the
        // launcher has no second ball, so there is nothing to check.
        if (kept) {
            EXPECT_EQ(other->BallCharged(), kept);
            EXPECT_EQ(kept->transform().parent(), &other->transform());
        }
    }
}

// A carried ball that went back to its pool ends the move: the object, even when the pool
// hands it out again, is not dragged on to the destination, and the callback does not run.
TEST_F(LauncherTest, ACarryEndsOnceItsBallWentBackToItsPool) {
    Ball* ball = boost->SpawnBall("Ball 3");
    ASSERT_TRUE(ball);
    int arrived = 0;
    boost->SwitchBall(boost, launch, ball, [&](Ball*) { ++arrived; });
    engine->Step(6);
    ASSERT_TRUE(boost->IsSwitching());
    ball->DisableAndReturnToPool();
    // The carry notices the loss of its ball on its next frame, so IsSwitching is read only after
    // a step.
    engine->Step();
    EXPECT_FALSE(boost->IsSwitching());
    hx::GameObject* again = hexpop::PoolObject::GetPool("Ball 3");
    // The pool has to hand out the very same object, otherwise the checks below would say nothing
    // about a reused ball.
    ASSERT_EQ(again, &ball->gameObject());
    // The new place is well off the route between the containers, so even a single further step of
    // the old carry would show in the position.
    again->transform().SetPosition({6, 3, 0});
    Seconds(0.5f);
    EXPECT_EQ(arrived, 0);
    EXPECT_NE(ball->transform().parent(), &launch->transform());
    EXPECT_EQ(ball->transform().position(), (hx::Vec3{6, 3, 0}));
    // The normal spawn may have filled the launcher by now, so the check is only that it does not
    // hold this ball.
    EXPECT_NE(launch->BallCharged(), ball);
}

// A ball taken out of play while it flies goes back to its pool without its flight: handed out
// again, it reaches the launcher and flies when shot.
TEST_F(LauncherTest, ABallReturnedToItsPoolInFlightFliesAgainWhenItComesBack) {
    Seconds(1.2f);
    Ball* ball = launch->BallCharged();
    ASSERT_TRUE(ball);
    launch->LaunchBall(hexpop::RaycastData::MockData({0, 10}));
    ASSERT_EQ(launched.size(), 1u);
    ASSERT_TRUE(ball->GetComponent<hexpop::BallLaunch>()->launched);
    const std::string name = ball->gameObject().name;
    ball->DisableAndReturnToPool();
    engine->Step();
    hx::GameObject* again = hexpop::PoolObject::GetPool(name);
    ASSERT_EQ(again, &ball->gameObject());
    Seconds(1);  // the spare ball has moved in
    ASSERT_FALSE(launch->IsSwitching());
    launch->SetBallCharged(ball);
    launch->LaunchBall(hexpop::RaycastData::MockData({0, 10}));
    EXPECT_EQ(launched.size(), 2u) << "the pooled ball was still marked as launched";
}

}  // namespace
