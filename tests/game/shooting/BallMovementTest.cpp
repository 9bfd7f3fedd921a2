#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "FieldFixture.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "game/shooting/Attachable.h"
#include "game/shooting/BallColliderHandler.h"
#include "game/shooting/Cover.h"
#include "game/shooting/LabelItem.h"
#include "game/shooting/PoolObject.h"

namespace {

using field_test::FieldTest;
using hexpop::Ball;
using hexpop::EBallFlags;
using hexpop::FieldLayers;

struct Gain {
    int score;
    hx::Vec3 where;
    bool combo;
};

// Two rows of red balls in play, the scores the field hands out recorded.
class BallMovementTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        hexpop::EventManager::SetGameStatus(hexpop::EStatus::Play);
        grid = &NewGrid(MakeLevel(
            10, {std::vector<std::string>(9, "Ball 0"), std::vector<std::string>(10, "Ball 0")}));
        grid->GenerateLevel();
        hexpop::LevelUtils::FillNeibhours(grid->balls);
        grid->addScore = [this](int s, hx::Vec3 at, bool combo) {
            gains.push_back({s, at, combo});
        };
    }
    static bool Neighbours(Ball* a, Ball* b) {
        for (auto& n : a->neighbours)
            if (n.Get() == b) return true;
        return false;
    }
    // Frames until the ball has gone back to its pool (or the limit); returns the frames.
    int RunUntilGone(Ball* b, int limit = 300) {
        int f = 0;
        while (b->gameObject().activeSelf() && f < limit) {
            engine->Step(1);
            ++f;
        }
        return f;
    }

    hexpop::LevelGridManager* grid = nullptr;
    std::vector<Gain> gains;
};

TEST_F(BallMovementTest, AFallingBallLeavesTheGridAndDropsUnderGravityAsASolidBody) {
    Ball* b = At(*grid, 4, 1);
    Ball* above = At(*grid, 4, 0);
    ASSERT_TRUE(Neighbours(above, b));
    const hx::Vec3 start = b->transform().position();
    b->Fall();

    EXPECT_TRUE(b->HasFlag(EBallFlags::Falling));
    EXPECT_FALSE(b->HasFlag(EBallFlags::Pinned));
    EXPECT_FALSE(b->HasFlag(EBallFlags::Destroying));  // the fall itself destroys nothing
    EXPECT_EQ(b->gameObject().layer(), FieldLayers::kFallingBubble);
    const int label = graphics->sortingLayers().ValueOf("Label");
    for (hx::Renderer* r : b->GetComponentsInChildren<hx::Renderer>(true))
        EXPECT_EQ(r->sortingLayerID(), label);
    hx::Rigidbody2D* rb = b->colliderHandler().rigidbody();
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->bodyType(), hx::ERigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 2.5f);
    EXPECT_TRUE(b->colliderHandler().collider()->enabled());
    EXPECT_FALSE(b->colliderHandler().collider()->isTrigger());
    // Out of its slot, and its old neighbours no longer see it.
    EXPECT_FALSE(At(*grid, 4, 1));
    EXPECT_FALSE(Neighbours(above, b));

    engine->RunFor(0.5f);
    const hx::Vec3 p = b->transform().position();
    // Half a second under 2.5 g: about 0.5 · 24.5 · 0.25 = 3.1 units down.
    EXPECT_NEAR(start.y - p.y, 3.1f, 0.4f);
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_TRUE(gains.empty());
}

TEST_F(BallMovementTest, FallingBallsArePushedSidewaysAtRandomWithinTheLimit) {
    std::set<int> directions;
    std::vector<float> speeds;
    for (int c = 0; c < 9; ++c) {
        Ball* b = At(*grid, c, 0);
        b->Fall();
        engine->Step(2);  // at least one physics step
        // A force of at most 50.5 for one 0.02 s step on a body of mass 1.
        float vx = b->colliderHandler().rigidbody()->velocity().x;
        EXPECT_LE(std::fabs(vx), 50.5f * 0.02f + 1e-3f) << c;
        speeds.push_back(vx);
        directions.insert(vx > 0 ? 1 : -1);
    }
    EXPECT_EQ(directions.size(), 2u);  // both ways among nine balls
    std::set<float> distinct(speeds.begin(), speeds.end());
    EXPECT_EQ(distinct.size(), speeds.size());
}

TEST_F(BallMovementTest, ACoveredBallKeepsItsLayerAsItFalls) {
    Ball* b = At(*grid, 4, 1);
    hx::GameObject* glass = hx::GameObject::Create("Glass", &b->transform());
    b->cover = glass->AddComponent<hexpop::Cover>();
    b->Fall();
    EXPECT_EQ(b->gameObject().layer(), 6);
    EXPECT_TRUE(b->HasFlag(EBallFlags::Falling));
}

TEST_F(BallMovementTest, ABallWithALabelOrHiddenItemOrDestroyOnFallGoesAtOnce) {
    struct Case {
        const char* why;
        bool label, hidden, destroyOnFall;
    } cases[] = {{"label", true, false, false},
                 {"hidden", false, true, false},
                 {"destroyOnFall", false, false, true}};
    int column = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Ball* b = At(*grid, column++, 1);
        hexpop::Attachable* item = nullptr;
        if (c.label) {
            auto* label =
                hx::GameObject::Create("Item", &b->transform())->AddComponent<hexpop::LabelItem>();
            b->label = label;
            item = label;
        } else if (c.hidden) {
            item =
                hx::GameObject::Create("Item", &b->transform())->AddComponent<hexpop::Attachable>();
            b->hidden = item;
        }
        b->destroyProperties.destroyOnFall = c.destroyOnFall;
        bool falling = false;
        b->OnDestroyHandlers.Subscribe(
            hexpop::CallbackKey::OfOwner(&falling),
            [&](const hexpop::BallDestructionOptions& o) { falling = o.falling; });
        gains.clear();
        b->Fall();
        EXPECT_TRUE(b->HasFlag(EBallFlags::Destroying));
        EXPECT_TRUE(falling);
        if (item) {
            EXPECT_FALSE(item->gameObject().activeSelf());  // the item went with it
        }
        EXPECT_FALSE(b->label);
        EXPECT_FALSE(b->hidden);
        ASSERT_EQ(gains.size(), 1u);  // destroyed in play: its own score, with combo
        EXPECT_EQ(gains[0].score, 10);
        EXPECT_TRUE(gains[0].combo);
        engine->RunFor(0.5f);
        EXPECT_FALSE(b->gameObject().activeSelf());
        b->destroyProperties.destroyOnFall = false;
        b->OnDestroyHandlers.Clear();
    }
}

// A plain ball falls until the bottom of the field takes it: a hole adds its bonus, the bottom
// border scores the ball alone; neither with combo, and the ball goes back to its pool.
TEST_F(BallMovementTest, APlainFallingBallScoresWhereTheBottomOfTheFieldCatchesIt) {
    struct Case {
        const char* catcher;
        bool holes;
    } cases[] = {{"bottom border", false}, {"holes", true}};
    const std::vector<int> bonus{50, 100, 200, 100, 50};
    int column = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.catcher);
        objects.holes->SetActive(c.holes);
        objects.bottomBorder->SetActive(!c.holes);
        gains.clear();
        Ball* b = At(*grid, column, 0);
        column += 4;
        b->scoreMultiplier = 2;  // as if it had bounced off a creature
        b->Fall();
        int frames = RunUntilGone(b);
        ASSERT_FALSE(b->gameObject().activeSelf()) << "never caught";
        EXPECT_GT(frames, 60);  // it fell all the way, about 1.4 s
        ASSERT_EQ(gains.size(), 1u);
        EXPECT_FALSE(gains[0].combo);
        if (!c.holes) {
            EXPECT_EQ(gains[0].score, 20);
            EXPECT_FLOAT_EQ(gains[0].where.y, objects.bottomBorder->transform().position().y);
            continue;
        }
        // The hole under it: the one whose position the score was shown at.
        int caught = -1;
        for (int i = 0; i < 5; ++i) {
            hx::Transform* h = objects.holes->transform().GetChild(i);
            if (hx::Vec2::Distance(h->position(), gains[0].where) < 1e-4f) caught = i;
        }
        ASSERT_GE(caught, 0);
        EXPECT_EQ(gains[0].score, 20 + bonus[static_cast<size_t>(caught)]);
    }
}

}  // namespace
