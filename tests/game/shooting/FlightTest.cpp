#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "FieldFixture.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/shooting/BallColliderHandler.h"
#include "game/shooting/BallLaunch.h"
#include "game/shooting/PoolObject.h"

namespace {

using field_test::FieldTest;
using hexpop::Ball;
using hexpop::BallLaunch;
using hexpop::EBallFlags;
using hexpop::EGameEvent;
using hexpop::EventManager;
using hexpop::RaycastData;
using hexpop::Vec2Int;

// A full top row of red balls under a still camera; shots start from the launcher at
// (0, -10) and fly between walls at x = ±6.9.
class FlightTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        std::vector<std::string> top(9, "Ball 0");
        grid = &NewGrid(MakeLevel(10, {top, std::vector<std::string>(10, "")}));
        grid->GenerateLevel();
        auto& ctx = hexpop::FlightContext::Get();
        ctx.launchPosition = [] { return hx::Vec3{0, -10, 0}; };
        ctx.cameraPosition = [] { return hx::Vec3{0, 0, -10}; };
        ctx.cameraHalfWidth = [] { return 7.4f; };
        ctx.cameraSize = [] { return 13.15f; };
        EventManager::SetGameStatus(hexpop::EStatus::Play);
        EventManager::Get<EGameEvent::BallStopped>().Subscribe(
            hexpop::CallbackKey::OfOwner(this, 1),
            [this](std::pair<Ball*, Ball*> p) { stopped.push_back(p); });
    }

    // A shot ball at the launcher, on the layer of launched balls.
    Ball* Shot(const std::string& name = "Ball 1") {
        hx::GameObject* go = hexpop::PoolObject::GetPool(name);
        Ball* b = go->GetComponent<Ball>();
        go->SetLayer(hexpop::FieldLayers::kLaunchedBubble);
        b->transform().SetPosition({0, -10, 0});
        return b;
    }
    BallLaunch* Fly(Ball* b, const RaycastData& path) {
        auto* launch = b->gameObject().AddComponent<BallLaunch>();
        launch->Launch(path);
        return launch;
    }
    // Frames until the ball has stopped (or the limit).
    int RunUntilStopped(int limit = 240) {
        int frames = 0;
        while (stopped.empty() && frames < limit) {
            engine->Step(1);
            ++frames;
        }
        return frames;
    }

    // A straight path from the launcher to just below the slot, against the ball above it.
    RaycastData PathTo(Vec2Int slot, Ball* against) const {
        const hx::Vec3 centre = hexpop::LevelUtils::PosToWorld(grid->Geometry(), slot);
        RaycastData path;
        path.hits = {Hit(&against->gameObject(), {centre.x, centre.y + 0.3f})};
        path.points = {{centre.x, centre.y + 0.3f}};
        path.positionNearBall = slot;
        return path;
    }
    // A ball of the template put straight into the slot, as a landing would.
    Ball* Place(Vec2Int slot, const std::string& name = "Ball 2") {
        Ball* b = hexpop::PoolObject::GetPool(name)->GetComponent<Ball>();
        b->SetPosition(slot);
        return b;
    }
    // Every ball in the grid names the slot that holds it.
    void ExpectTheGridAndItsBallsAgree() {
        for (size_t r = 0; r < grid->balls.size(); ++r)
            for (size_t c = 0; c < grid->balls[r].size(); ++c)
                if (Ball* b = grid->balls[r][c].Get()) {
                    EXPECT_EQ(b->position, (Vec2Int{static_cast<int>(c), static_cast<int>(r)}))
                        << b->gameObject().name << " held by slot " << c << "," << r;
                }
    }
    bool InTheGrid(const Ball* b) const {
        for (auto& row : grid->balls)
            for (auto& slot : row)
                if (slot.Get() == b) return true;
        return false;
    }

    hexpop::LevelGridManager* grid = nullptr;
    std::vector<std::pair<Ball*, Ball*>> stopped;
};

TEST_F(FlightTest, AShotBouncesOffTheWallAndSnapsIntoItsSlot) {
    Ball* b = Shot();
    Ball* target = At(*grid, 2, 0);
    ASSERT_TRUE(target);
    const Vec2Int slot{2, 1};
    const hx::Vec3 slotCentre = hexpop::LevelUtils::PosToWorld(grid->Geometry(), slot);
    RaycastData path;
    path.hits = {Hit(objects.leftWall.Get(), {-6.9f, 0}),
                 Hit(&target->gameObject(), {slotCentre.x, slotCentre.y + 0.3f})};
    path.points = {{-6.9f, 0}, {slotCentre.x, slotCentre.y + 0.3f}};
    path.positionNearBall = slot;
    int launched = 0;
    EventManager::Get<EGameEvent::BallLaunched>().Subscribe(hexpop::CallbackKey::OfOwner(this, 2),
                                                            [&](Ball* x) { launched += x == b; });
    hx::Ref<BallLaunch> launch = Fly(b, path);
    EXPECT_EQ(launched, 1);
    EXPECT_TRUE(launch->anyBordersOnWay);
    EXPECT_NEAR(launch->duration, (12.207f + 10.878f) / 25, 0.01f);
    // In flight: a small kinematic trigger.
    EXPECT_FLOAT_EQ(b->colliderHandler().collider()->radius(), 0.4f);

    float minX = 0;
    bool wentUpAfterTheWall = false;
    int frames = 0;
    while (stopped.empty() && frames++ < 240) {
        engine->Step(1);
        hx::Vec3 p = b->transform().position();
        minX = std::min(minX, p.x);
        // Headed for the last point, right and up, from next to the wall.
        if (!wentUpAfterTheWall && launch && launch->pointIndex == 1) {
            wentUpAfterTheWall = true;
            EXPECT_LT(p.x, -6.7f);
            EXPECT_GT(launch->direction.x, 0);
            EXPECT_GT(launch->direction.y, 0);
        }
    }
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_GE(minX, -6.9f - 1e-4f);  // clamped at the wall, never through it
    EXPECT_TRUE(wentUpAfterTheWall);
    EXPECT_EQ(stopped[0].first, b);
    EXPECT_EQ(stopped[0].second, target);
    // Pinned in its slot, at the slot centre, at rest again.
    EXPECT_EQ(b->position, slot);
    EXPECT_EQ(At(*grid, 2, 1), b);
    EXPECT_TRUE(b->HasFlag(EBallFlags::Pinned));
    EXPECT_FALSE(b->HasFlag(EBallFlags::Root));
    EXPECT_NEAR(b->transform().position().x, slotCentre.x, 1e-4f);
    EXPECT_NEAR(b->transform().position().y, slotCentre.y, 1e-4f);
    EXPECT_EQ(b->gameObject().layer(), 6);
    EXPECT_FLOAT_EQ(b->colliderHandler().collider()->radius(), 0.7f);
    // Its neighbours are the two balls above it.
    std::vector<Ball*> n;
    for (auto& r : b->neighbours)
        if (r) n.push_back(r.Get());
    EXPECT_EQ(n.size(), 2u);
    EXPECT_NE(std::find(n.begin(), n.end(), At(*grid, 1, 0)), n.end());
    EXPECT_NE(std::find(n.begin(), n.end(), target), n.end());
    engine->Step(1);
    EXPECT_FALSE(b->GetComponent<BallLaunch>());  // the flight component is gone
    EXPECT_EQ(stopped.size(), 1u);                // and reported once
}

TEST_F(FlightTest, AShotIntoTheBottomBorderFallsAwayWithNoBallCollided) {
    objects.bottomBorder->SetActive(true);
    Ball* b = Shot();
    b->transform().SetPosition({0, -8, 0});
    RaycastData path;
    path.hits = {Hit(objects.bottomBorder.Get(), {0, -13.15f})};
    path.points = {{0, -13.15f}};
    path.positionNearBall = {4, 1};
    hexpop::FlightContext::Get().launchPosition = [] { return hx::Vec3{0, -8, 0}; };
    Fly(b, path);
    RunUntilStopped();
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].first, b);
    EXPECT_EQ(stopped[0].second, nullptr);
    EXPECT_FALSE(b->HasFlag(EBallFlags::Pinned));
    EXPECT_FALSE(At(*grid, 4, 1));  // it never took the slot of the path
    engine->RunFor(0.5f);
    // The border took it: back in its pool.
    EXPECT_FALSE(b->gameObject().activeSelf());
}

TEST_F(FlightTest, AShotAtABallThatIsNotPinnedRecastsFromOneUnitAhead) {
    // A ball on its way down, in the top row's way.
    Ball* falling = hexpop::PoolObject::GetPool("Ball 3")->GetComponent<Ball>();
    falling->transform().SetPosition({0, 0, 0});
    Ball* target = At(*grid, 4, 0);
    const Vec2Int slot{4, 1};
    const hx::Vec3 slotCentre = hexpop::LevelUtils::PosToWorld(grid->Geometry(), slot);
    std::vector<std::pair<hx::Vec3, hx::Vec3>> casts;
    hx::GameObject* ignored = nullptr;
    hexpop::FlightContext::Get().getRaycastData = [&](hx::GameObject* ignore, hx::Vec3 from,
                                                      hx::Vec3 to) {
        ignored = ignore;
        casts.push_back({from, to});
        RaycastData d;
        // The contact lies on the line the ball flies: a re-cast keeps the direction.
        d.hits = {Hit(&target->gameObject(), {0, slotCentre.y + 0.3f})};
        d.points = {{0, slotCentre.y + 0.3f}};
        d.positionNearBall = slot;
        return d;
    };
    Ball* b = Shot();
    b->transform().SetPosition({0, -10, 0});
    RaycastData path;
    path.hits = {Hit(&falling->gameObject(), {0, -0.5f})};
    path.points = {{0, -0.5f}};
    path.positionNearBall = {4, 7};
    BallLaunch* launch = Fly(b, path);
    // Straight up to the falling ball: no stop there, one re-cast ahead of the ball.
    while (casts.empty() && stopped.empty()) engine->Step(1);
    ASSERT_EQ(casts.size(), 1u);
    EXPECT_EQ(ignored, &b->gameObject());  // the cast passes through the shot ball itself
    EXPECT_TRUE(stopped.empty());
    EXPECT_EQ(launch->pointIndex, 0);
    hx::Vec3 at = casts[0].first;
    EXPECT_NEAR(casts[0].second.y - at.y, 1.0f, 1e-3f);  // from pos + dir towards pos + 2 dir
    EXPECT_GT(at.y, -1.0f);                              // within 0.5 of the old point + 1
    RunUntilStopped();
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].second, target);
    EXPECT_EQ(b->position, slot);
    EXPECT_FALSE(At(*grid, 4, 7));
}

// A shot whose slot is not free where it lands (the cast found none, or another ball took it
// during the flight) takes the free slot nearest it; with no room around it, it falls away.
// Either way no ball is filed under a slot it does not name, and none is written over.
TEST_F(FlightTest, AShotWhoseSlotIsNotFreeTakesTheNearestFreeSlotOrFallsAway) {
    enum class EField { TopRowOnly, SlotTaken, Full };
    struct Case {
        const char* what;
        Vec2Int pathSlot;
        EField field;
        bool lands;
    } cases[] = {
        {"the cast found no slot", {-1, -1}, EField::TopRowOnly, true},
        {"another ball took the slot", {2, 1}, EField::SlotTaken, true},
        {"no free slot around it", {-1, -1}, EField::Full, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        stopped.clear();
        SetUp();
        objects.bottomBorder->SetActive(true);
        Ball* corner = At(*grid, 0, 0);
        Ball* other = nullptr;
        if (c.field == EField::SlotTaken) other = Place({2, 1});
        if (c.field == EField::Full) {
            for (int x = 0; x < 10; ++x) Place({x, 1});
            for (int x = 0; x < 9; ++x) Place({x, 2});
        }
        Problems();
        Ball* b = Shot();
        Fly(b, PathTo({2, 1}, At(*grid, 2, 0)))->raycastData.positionNearBall = c.pathSlot;
        RunUntilStopped();
        ASSERT_EQ(stopped.size(), 1u);
        EXPECT_EQ(stopped[0].first, b);
        EXPECT_EQ(At(*grid, 0, 0), corner);
        if (other) {
            EXPECT_EQ(At(*grid, 2, 1), other);
        }
        if (c.lands) {
            EXPECT_TRUE(b->HasFlag(EBallFlags::Pinned));
            EXPECT_EQ(At(*grid, b->position.x, b->position.y), b);
            // Next to where it stopped, below the top row.
            EXPECT_GE(b->position.y, 1);
            const hx::Vec3 landed = hexpop::LevelUtils::PosToWorld(grid->Geometry(), b->position);
            const hx::Vec3 aimed = hexpop::LevelUtils::PosToWorld(grid->Geometry(), {2, 1});
            EXPECT_LT(hx::Vec2::Distance(landed, aimed), 1.6f);
        } else {
            EXPECT_EQ(stopped[0].second, nullptr);
            EXPECT_FALSE(b->HasFlag(EBallFlags::Pinned));
            EXPECT_TRUE(b->HasFlag(EBallFlags::Falling));
            EXPECT_FALSE(InTheGrid(b));
            engine->RunFor(3);
            EXPECT_FALSE(b->gameObject().activeSelf());  // the border took it
        }
        ExpectTheGridAndItsBallsAgree();
        EXPECT_TRUE(Problems().empty());
    }
}

// A won level takes no more balls: a shot still in flight when the level is won falls away
// where it would have landed, so the field the win celebration drops is all there is.
TEST_F(FlightTest, AShotThatLandsAfterTheWinFallsInsteadOfJoiningTheField) {
    objects.bottomBorder->SetActive(true);
    // A camera high above: the celebration's exit at the top of the screen is out of reach.
    hexpop::FlightContext::Get().cameraPosition = [] { return hx::Vec3{0, 20, -10}; };
    Ball* b = Shot();
    Fly(b, PathTo({2, 1}, At(*grid, 2, 0)));
    engine->Step(2);
    EventManager::SetGameStatus(hexpop::EStatus::Win);
    RunUntilStopped();
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_FALSE(b->HasFlag(EBallFlags::Pinned));
    EXPECT_FALSE(InTheGrid(b));
    EXPECT_FALSE(At(*grid, 2, 1));
    engine->RunFor(3);
    EXPECT_FALSE(b->gameObject().activeSelf());
}

}  // namespace
