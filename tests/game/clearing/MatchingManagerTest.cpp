/*
 * Checks how MatchingManager searches outward from a shot ball through the neighbour links and
 * raises ToDestroy when the group is large enough. Some tests use a level's grid; others make
 * loose balls and join them by hand, which gives full control over slots, colours and covers. The
 * fixture keeps each raised list, so a test can see both the balls and how often the event came.
 * The marks set during a search must be gone afterwards, whether or not it found a group.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ClearingFixture.h"
#include "game/clearing/MatchingManager.h"
#include "game/items/AbsorbingBall.h"
#include "game/shooting/ColorBall.h"
#include "game/shooting/Cover.h"

namespace {

using hexpop::Ball;
using hexpop::ColorBall;
using hexpop::EBallFlags;
using hexpop::MatchingManager;

// Matches every colour and searches in the colour of the neighbour it starts from.
class TestMulticolorBall : public ColorBall {
public:
    bool IsMulticolor() const override { return true; }
    bool CompareColor(int) override { return true; }
};

class MatchingTest : public clearing_test::ClearingTest {
protected:
    void SetUp() override {
        ClearingTest::SetUp();
        // Key 3, because the base fixture already uses 1 and 2 for the same owner. The list
        // arrives by reference and is copied, so it can be compared after the event is over.
        hexpop::EventManager::Get<hexpop::EGameEvent::ToDestroy>().Subscribe(
            hexpop::CallbackKey::OfOwner(this, 3),
            [this](const std::vector<Ball*>& list) { raised.push_back(list); });
    }

    // Makes a ball outside the grid. It has no place in a level, so a test joins it to others only
    // through Link.
    template <class T = ColorBall>
    T* Loose(int color) {
        auto* go = hx::GameObject::Create("Loose");
        auto* b = go->AddComponent<T>();
        b->color = color;
        return b;
    }
    // Joins two balls both ways. Opposite sides of a six-sided slot are three apart, so when b is
    // at slot 5 of a, a is at slot (5 + 3) % 6 = 2 of b.
    static void Link(Ball* a, size_t slotOfB, Ball* b) {
        a->neighbours[slotOfB] = b;
        b->neighbours[(slotOfB + 3) % 6] = a;
    }
    static bool AnyMarked(const std::vector<Ball*>& balls) {
        for (Ball* b : balls)
            if (b->HasFlag(EBallFlags::MarkedForMatch)) return true;
        return false;
    }

    std::vector<std::vector<Ball*>> raised;
};

TEST_F(MatchingTest, ThreeConnectedBallsOfTheShotColourRaiseToDestroy) {
    Build("group3");
    MatchingManager matching(3);
    EXPECT_EQ(matching.CheckMatch(*At(2, 1)), 3);
    ASSERT_EQ(raised.size(), 1u);
    // The shot ball comes first, then the others outward along the row.
    EXPECT_EQ(raised[0], (std::vector<Ball*>{At(2, 1), At(1, 1), At(0, 1)}));
    EXPECT_FALSE(AnyMarked({At(0, 0), At(1, 0), At(2, 0), At(0, 1), At(1, 1), At(2, 1)}));
}

TEST_F(MatchingTest, TwoBallsAreNoGroupAndLeaveNoMarks) {
    Build("pair");
    MatchingManager matching(3);
    // A group below the minimum is reported as 0 and not as its size of 2, and the list is
    // emptied.
    EXPECT_EQ(matching.CheckMatch(*At(1, 1)), 0);
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(matching.matchList.empty());
    EXPECT_FALSE(AnyMarked({At(0, 0), At(1, 0), At(2, 0), At(0, 1), At(1, 1)}));
    // The tutorial's search without a minimum still finds the pair, and raises nothing.
    EXPECT_EQ(matching.GetMatchList(*At(1, 1), 1).size(), 2u);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(AnyMarked({At(0, 1), At(1, 1)}));
}

TEST_F(MatchingTest, CreatingAManagerSetsTheMinimumForTheEngine) {
    // The value is 3 before this test has created a manager. It is read through the class, so the
    // manager made next changes it for all callers.
    EXPECT_EQ(MatchingManager::MatchSettingsCount(), 3);
    MatchingManager four(4);
    EXPECT_EQ(MatchingManager::MatchSettingsCount(), 4);
    Build("group3");
    // The same row that matches with a minimum of 3 is one ball short of 4.
    EXPECT_EQ(four.CheckMatch(*At(2, 1)), 0);
    EXPECT_TRUE(raised.empty());
}

TEST_F(MatchingTest, MulticolourBallJoinsTheFirstNeighbourGroupThatReachesTheMinimum) {
    // Red pair at neighbour slot 0 of the shot multicolour ball, blue triple at slot 2.
    auto* m = Loose<TestMulticolorBall>(-1);
    auto *r1 = Loose(0), *r2 = Loose(0);
    auto *b1 = Loose(2), *b2 = Loose(2), *b3 = Loose(2);
    Link(m, 0, r1);
    Link(r1, 5, r2);
    // The blue balls would make a group of four with m, but the red side at slot 0 is tried first
    // and already reaches three, so blue is never taken.
    Link(m, 2, b1);
    Link(b1, 2, b2);
    Link(b2, 2, b3);
    MatchingManager matching(3);
    EXPECT_EQ(matching.CheckMatch(*m), 3);
    // Neighbour order: r1 reaches m (its slot 3) before r2 (its slot 5).
    EXPECT_EQ(matching.matchList, (std::vector<Ball*>{r1, m, r2}));
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_FALSE(AnyMarked({m, r1, r2, b1, b2, b3}));
}

TEST_F(MatchingTest, ProtectingCoversAndOtherKindsStopTheSearch) {
    struct Case {
        const char* what;
        bool cover;
        bool protecting;
        bool absorbingMiddle;
        int expected;
    } cases[] = {
        {"plain chain", false, false, false, 3},
        {"protecting cover in the middle", true, true, false, 0},
        {"cover that does not protect", true, false, false, 3},
        {"absorbing ball in the middle", false, false, true, 0},
    };
    // Each case builds its own three balls, linked only to each other, so nothing carries over
    // from the case before. When the middle one stops the search, the shot ball is alone, 1 is
    // below 3, and the result is 0.
    for (const auto& c : cases) {
        ColorBall* a = Loose(1);
        Ball* middle =
            c.absorbingMiddle
                ? static_cast<Ball*>(
                      hx::GameObject::Create("Absorbing")->AddComponent<hexpop::AbsorbingBall>())
                : Loose(1);
        ColorBall* z = Loose(1);
        // Slot 2 both times puts the three in a straight chain, so z can be reached only through
        // the middle ball.
        Link(a, 2, middle);
        Link(middle, 2, z);
        if (c.cover) {
            auto* cover = hx::GameObject::Create("Cover")->AddComponent<hexpop::Cover>();
            cover->isProtectingBall = c.protecting;
            middle->cover = cover;
        }
        MatchingManager matching(3);
        EXPECT_EQ(matching.CheckMatch(*a), c.expected) << c.what;
        EXPECT_FALSE(AnyMarked({a, middle, z})) << c.what;
    }
    // A protecting cover on the shot ball itself does not keep it out.
    ColorBall *a = Loose(4), *b = Loose(4), *d = Loose(4);
    Link(a, 2, b);
    Link(b, 2, d);
    auto* cover = hx::GameObject::Create("Cover")->AddComponent<hexpop::Cover>();
    cover->isProtectingBall = true;
    // The cover now sits where the search starts and not on a ball it has to enter, so all three
    // still count.
    a->cover = cover;
    MatchingManager matching(3);
    EXPECT_EQ(matching.CheckMatch(*a), 3);
}

}  // namespace
