/*
 * Plays small fields where balls carry glass, random covers, labels, holders or babies, and checks
 * what a hit, a fall or a touch does to the carrier and its load. Each test passes a level from
 * ItemLevel to Start, picks balls by column and row with At, acts on them, and reads the outcome
 * from what the fixture shares: the log of destroyed items, the move counter, the targets and the
 * manager. Effects that need time are given it through Seconds, so checks made without such a wait
 * demand that the change happens inside the call itself.
 */
#include <gtest/gtest.h>

#include <set>

#include "../ItemsFixture.h"
#include "game/items/attachables/HolderPart.h"
#include "game/items/attachables/RandomDestructorOffspring.h"
#include "game/shooting/BallPlaceholder.h"
#include "game/shooting/LevelUtils.h"

namespace {

using hexpop::Ball;
using hexpop::EBallFlags;
using hexpop::Vec2Int;
using items_test::ItemsTest;

class AttachablesTest : public ItemsTest {
protected:
    // Null is tested first because the other two operands dereference b. A ball back in its pool
    // is still a valid object but inactive, while one still playing its destruction is active with
    // Destroying set, so either state counts.
    bool Gone(Ball* b) {
        return !b || !b->gameObject().activeSelf() || b->HasFlag(EBallFlags::Destroying);
    }
    // The comparison adds 0 or 1, so a part that is found but no longer has a ball does not count
    // as a link.
    int ActiveParts() {
        int n = 0;
        for (auto* p : hx::FindObjectsOfType<hexpop::HolderPart>()) n += p->ball() != nullptr;
        return n;
    }
};

TEST_F(AttachablesTest, GlassTakesOneHitForItsBallAndTheNextHitDestroysTheBall) {
    Start(ItemLevel({"1 1 1 1 1", "1 2+g 1 1 1 1", ". . . . ."}));
    // Column first, then row, both from 0: (1, 1) is the second entry of the second string, the
    // ball under glass.
    Ball* covered = At(1, 1);
    // A shot lands against it: the glass breaks, the ball stays in its slot.
    Land("Ball 3", {1, 2}, covered);
    Seconds(1);
    EXPECT_EQ(DestroyedNamed("Glass"), 1);
    EXPECT_FALSE(covered->cover);
    EXPECT_TRUE(covered->HasFlag(EBallFlags::Pinned));
    EXPECT_FALSE(covered->HasFlag(EBallFlags::Destroying));
    // With the glass gone nothing absorbs the hit, so DestroyBall returns true. While a cover
    // takes the hit it returns false.
    EXPECT_TRUE(covered->DestroyBall());
    EXPECT_EQ(DestroyedNamed("Ball 2"), 1);
}

TEST_F(AttachablesTest, ARandomCoverOverAnEmptySlotLeavesABallOfAColourOnTheField) {
    // The underscore is a cell with no ball, so the cover needs something to sit on. Colour 3 is
    // the only one in the field, which makes the random result predictable.
    Start(ItemLevel({"3 3 3 3 3", "3 _+c 3 3 3 3"}));
    auto* carrier = dynamic_cast<hexpop::BallPlaceholder*>(At(1, 1));
    ASSERT_TRUE(carrier) << "one template carries the layers of a cell without a ball";
    EXPECT_EQ(carrier->gameObject().name, "EmptyBall");
    EXPECT_FALSE(carrier->DestroyBall());
    // The slot has to be looked up again: breaking the cover puts another ball there, and carrier
    // still points at the placeholder.
    Ball* fresh = At(1, 1);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->gameObject().name, "Ball 3");
    EXPECT_TRUE(fresh->HasFlag(EBallFlags::Pinned));
    EXPECT_EQ(DestroyedNamed("Random Cover"), 1);
    Seconds(0.5f);
    EXPECT_FALSE(carrier->gameObject().activeSelf());
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(AttachablesTest, BreakingTheCoverOfABallWithAnExtraItemTakesTheItemToo) {
    Start(ItemLevel({"1 1 1 1 1", "1 2+ge 1 1 1 1"}));
    Ball* ball = At(1, 1);
    ASSERT_TRUE(ball->label && ball->cover);
    // One hit removes two items here, the cover and the label, yet still returns false because the
    // ball itself stays.
    EXPECT_FALSE(ball->DestroyBall());
    EXPECT_EQ(DestroyedNamed("Glass"), 1);
    EXPECT_EQ(DestroyedNamed("Extra Item"), 1);
    EXPECT_FALSE(ball->label);
    EXPECT_TRUE(ball->DestroyBall());
    EXPECT_EQ(DestroyedNamed("Extra Item"), 1) << "removed once";
}

TEST_F(AttachablesTest, AnExtraMovesLabelAddsFiveMovesOrSecondsWhenItsBallGoesFallsOrIsTouched) {
    enum class EAct { Destroy, Fall, Touch };
    struct Case {
        const char* what;
        hexpop::ELevelMode mode;
        std::vector<std::string> rows;
        EAct act;
    } cases[] = {
        {"destroyed, moves",
         hexpop::ELevelMode::Moves,
         {"1 1 1 1 1", "1 2+m 1 1 1 1"},
         EAct::Destroy},
        {"destroyed, seconds",
         hexpop::ELevelMode::Time,
         {"1 1 1 1 1", "1 2+m 1 1 1 1"},
         EAct::Destroy},
        {"falls", hexpop::ELevelMode::Moves, {"1 1 1 1 1", "1 2+m 1 1 1 1"}, EAct::Fall},
        {"touched on a stone",
         hexpop::ELevelMode::Moves,
         {"1 1 1 1 1", "1 U+m 1 1 1 1", ". . . . ."},
         EAct::Touch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // GoogleTest runs SetUp once per test, not per loop pass. Tearing down first undoes that
        // run, or the previous case, so that each case gets its own field, counter and log of
        // destroyed items.
        TearDown();
        SetUp();
        auto level = ItemLevel(c.rows, 6, 20);
        // The mode must be in the level before Start reads it.
        level->levelMode = c.mode;
        Start(level);
        // Moves and seconds share this counter, so one relative check, before + 5, serves both
        // modes.
        const int before = moves->moves;
        if (c.act == EAct::Destroy) At(1, 1)->DestroyBall();
        if (c.act == EAct::Fall) At(1, 1)->Fall();
        if (c.act == EAct::Touch) Land("Ball 3", {1, 2}, At(1, 1));
        Seconds(0.5f);
        EXPECT_EQ(DestroyedNamed("Extra Moves"), 1);
        EXPECT_EQ(moves->moves, before + 5);
    }
}

TEST_F(AttachablesTest, TwoSeekersNeverFlyToTheSameBallAndEachDestroysItsOwn) {
    // Stones are no targets, which leaves the balls in columns 0, 1 and 3 of row 1: three choices
    // for two seekers.
    Start(ItemLevel({"U U U U U", "1 2 U 3 U 1+d", "U U U U U"}));
    Ball* carrier = At(5, 1);
    carrier->DestroyBall();
    Seconds(0.6f);  // released, drifting, then flying
    std::set<Ball*> targeted;
    int flying = 0;
    for (auto* s : hx::FindObjectsOfType<hexpop::RandomDestructorOffspring>()) {
        ASSERT_TRUE(s->targetBall);
        // insert reports false in second when the pointer is already in the set, which is how a
        // shared target would show.
        EXPECT_TRUE(targeted.insert(s->targetBall.Get()).second) << "two seekers on one ball";
        ++flying;
    }
    EXPECT_EQ(flying, 2);
    EXPECT_TRUE(manager->anyDestructorOffspring());
    Seconds(3);
    EXPECT_EQ(static_cast<int>(destroyed.size()), 1 + 1 + 2);  // ball, label, two targets
    // The pointers were collected in flight. By now the balls may be inactive or still being
    // destroyed, and Gone accepts both.
    for (Ball* b : targeted) EXPECT_TRUE(Gone(b));
    EXPECT_FALSE(manager->anyDestructorOffspring());
}

TEST_F(AttachablesTest, SeekersWithNoValidBallFizzleWhereTheyAre) {
    Start(ItemLevel({"U U U U U", "U U U U U 1+d"}));
    std::vector<float> checks;
    hexpop::EventManager::Get<hexpop::EGameEvent::CheckSeparatedBalls>().Subscribe(
        hexpop::CallbackKey::OfOwner(this, 7), [&] { checks.push_back(hx::Time::time()); });
    At(5, 1)->DestroyBall();
    Seconds(1.5f);
    EXPECT_EQ(checks.size(), 2u);
    EXPECT_EQ(destroyed.size(), 2u);  // the carrier and its label only
    EXPECT_TRUE(hx::FindObjectsOfType<hexpop::RandomDestructorOffspring>().empty());
    EXPECT_FALSE(manager->anyDestructorOffspring());
}

// A ball a seeker destroyed goes back to its pool; used again, it can be chosen again.
TEST_F(AttachablesTest, ABallUsedAgainAfterASeekerTookItCanBeChosenAgain) {
    // Apart from the carrier in column 5, the 2 in column 1 is the only ball that is not a stone,
    // so a seeker has just one candidate.
    Start(ItemLevel({"U U U U U", "U 2 U U+d U 1+d", ". . . . ."}));
    Ball* only = At(1, 1);
    At(5, 1)->DestroyBall();
    Seconds(3.5f);
    ASSERT_FALSE(only->gameObject().activeSelf());
    Ball* again = Take("Ball 2");
    // Without this identity the rest would prove nothing about reuse, since a different object
    // would carry no state from its first life.
    ASSERT_EQ(again, only);
    again->SetPosition({1, 1});
    // The ball was put back by hand, so the neighbour links of the whole grid are rebuilt before
    // anything relies on them.
    hexpop::LevelUtils::FillNeibhours(hexpop::LevelGridManager::Current()->balls);
    // The second destructor sits on a stone: a touch takes its label off.
    Land("Ball 0", {3, 2}, At(3, 1));
    Seconds(3.5f);
    EXPECT_TRUE(Gone(again));
}

TEST_F(AttachablesTest, AHeldBallKeepsItsClusterUpUntilItGoes) {
    // Nothing connects rows 3 and 4 to the top row but the holder.
    Start(ItemLevel({"1 1 1 1 1", ". . . . . .", ". . . . .", "2 2+o 2 . . .", "2 2 2 . ."}));
    // Rows 1 and 2 are empty, so this check would drop rows 3 and 4 if the held ball did not count
    // as a root of its own.
    separating->CheckSeparatedBalls();
    Seconds(1.5f);
    Ball* held = At(1, 3);
    ASSERT_TRUE(held && held->HasFlag(EBallFlags::Pinned));
    EXPECT_TRUE(held->HasFlag(EBallFlags::Root));
    EXPECT_TRUE(At(0, 4) && At(0, 4)->HasFlag(EBallFlags::Pinned));
    // Kept as a baseline, so that the landing ball can be tested as exactly one link more,
    // whatever the holder made at the start.
    const int parts = ActiveParts();
    EXPECT_GE(parts, 4);
    // A ball landing next to it gets a link once it touches the held ball.
    Land("Ball 3", {1, 2}, held);
    Seconds(1);
    EXPECT_EQ(ActiveParts(), parts + 1);
    held->DestroyBall();
    // The anchor must be gone as soon as DestroyBall returns, because the processing called next
    // decides whether the cluster still hangs on something.
    EXPECT_FALSE(held->HasFlag(EBallFlags::Root));
    manager->AfterDestroyProcess();
    Seconds(3);
    // The first three slots belonged to the cluster and (1, 2) is the ball that landed later, so
    // the newcomer has to go with the rest.
    for (Vec2Int slot : {Vec2Int{0, 3}, Vec2Int{0, 4}, Vec2Int{2, 4}, Vec2Int{1, 2}})
        EXPECT_FALSE(At(slot.x, slot.y)) << slot.x << "," << slot.y;
    EXPECT_EQ(ActiveParts(), 0);
    EXPECT_EQ(DestroyedNamed("Holder"), 1);
}

// A link spread onto a top-row ball neither anchors anything nor takes its anchor away.
TEST_F(AttachablesTest, AHolderLinkNeverBecomesAHolderNorUnanchorsItsBall) {
    Start(ItemLevel({"1 1 1 1 1", "2 2+o 2 . . .", ". . . . ."}));
    // This ball is a root through its place in the top row, not through the holder below it.
    Ball* top = At(1, 0);
    ASSERT_TRUE(top->HasFlag(EBallFlags::Root));
    ASSERT_GE(ActiveParts(), 3);
    Ball* side = At(0, 1);
    // The level is reported again (as a menu does): only the holder acts on it.
    hexpop::EventManager::Get<hexpop::EGameEvent::LevelLoaded>().Invoke(nullptr);
    EXPECT_FALSE(side->HasFlag(EBallFlags::Root));
    At(1, 1)->DestroyBall();
    // Removing the holder takes back only the anchor it gave. The top-row ball keeps its own,
    // although a link had reached it.
    EXPECT_TRUE(top->HasFlag(EBallFlags::Root));
    EXPECT_EQ(ActiveParts(), 0);
}

TEST_F(AttachablesTest, ABabyIsFreedWhenItsBallGoesOrFallsAndCountsForItsTarget) {
    Start(ItemLevel({"1 1 1 1 1", "1 2+b 1 2+b 1 1"}));
    Target("Babies", "Baby", true);
    ASSERT_EQ(targets->GetTargetCount("Babies"), 2);
    At(1, 1)->DestroyBall();
    // No frames are run between the calls, so the count has to go from 2 to 1 inside DestroyBall,
    // and from 1 to 0 inside Fall.
    EXPECT_EQ(targets->GetTargetCount("Babies"), 1);
    At(3, 1)->Fall();
    EXPECT_EQ(targets->GetTargetCount("Babies"), 0);
    EXPECT_EQ(DestroyedNamed("Baby"), 2);
    EXPECT_FALSE(At(1, 1));
}

}  // namespace
