/*
 * Checks the multicolour ball, which matches the group it lands against, and the hard cover, which
 * takes several hits before its ball is exposed. Landings go through the fixture's Land and need
 * time to resolve, while the cover tests call DestroyBall directly and use its return value: false
 * while the cover absorbs the hit, true when the ball goes. Pooling is covered too, since a reused
 * ball must keep the parts it needs.
 */
#include <gtest/gtest.h>

#include "../ItemsFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/items/extra/Hardbreakable.h"
#include "game/items/extra/Multicolor.h"
#include "game/shooting/BallColliderHandler.h"

namespace {

using hexpop::Ball;
using hexpop::EBallFlags;
using items_test::ItemsTest;

using ColoursAndCoversTest = ItemsTest;

TEST_F(ColoursAndCoversTest, AMulticolourBallJoinsTheGroupItLandsAgainstWhateverItsColour) {
    // Two colours are tried so that a match cannot come from one fixed colour. For 0 the second
    // row reads 1 0 0 1 1 1, and the shot completes a group of three with the two zeros.
    for (int colour : {0, 2}) {
        SCOPED_TRACE(colour);
        TearDown();
        SetUp();
        const std::string c = std::to_string(colour);
        Start(ItemLevel({"1 1 1 1 1", "1 " + c + " " + c + " 1 1 1", ". . . . ."}));
        Ball* shot = Land("Multicolor", {1, 2}, At(1, 1));
        Seconds(1);
        // After a second the shot may still be playing its destruction or already be back in its
        // pool, so either state passes.
        EXPECT_TRUE(shot->HasFlag(EBallFlags::Destroying) || !shot->gameObject().activeSelf());
        EXPECT_EQ(DestroyedNamed("Ball " + c), 2);
        EXPECT_EQ(DestroyedNamed("Multicolor"), 1);
        // The colour 1 balls touch the group but must not be drawn in by the wildcard.
        EXPECT_EQ(DestroyedNamed("Ball 1"), 0);
    }
}

// A pooled multicolour ball comes back with the body it flies and falls with.
TEST_F(ColoursAndCoversTest, ADestroyedMulticolourBallKeepsItsBodyForItsNextUse) {
    Start(ItemLevel({"1 1 1 1 1", ". . . . . ."}));
    Ball* ball = Take("Multicolor");
    ball->colliderHandler().SetKinematic(*ball, true);  // flying: it has a body now
    ASSERT_TRUE(ball->GetComponent<hx::Rigidbody2D>());
    ball->SetPosition({2, 1});
    ball->DestroyBall();
    Seconds(0.5f);
    ASSERT_FALSE(ball->gameObject().activeSelf());
    // The pool must hand back the same object. Otherwise the body checked next could belong to a
    // new ball.
    EXPECT_EQ(Take("Multicolor"), ball);
    EXPECT_TRUE(ball->GetComponent<hx::Rigidbody2D>());
}

// Returns an empty string when there is no cover or no renderer under it. Passing true extends the
// search to inactive children.
std::string CoverSprite(Ball& ball) {
    auto* r = ball.cover ? ball.cover->GetComponentInChildren<hx::SpriteRenderer>(true) : nullptr;
    return r ? r->spriteName() : "";
}

TEST_F(ColoursAndCoversTest, AHardCoverTakesThreeHitsShowingFewerCracksLeftEachTime) {
    Start(ItemLevel({"1 1 1 1 1", "1 2+h 1 1 1 1"}));
    Ball* ball = At(1, 1);
    ASSERT_TRUE(dynamic_cast<hexpop::Hardbreakable*>(ball->cover.Get()));
    // The number in the sprite name follows the hits left: 3 at first, then 2 and 1, and the next
    // hit removes the cover.
    EXPECT_EQ(CoverSprite(*ball), "cover_hard_3");
    EXPECT_FALSE(ball->DestroyBall());
    EXPECT_EQ(CoverSprite(*ball), "cover_hard_2");
    EXPECT_FALSE(ball->DestroyBall());
    EXPECT_EQ(CoverSprite(*ball), "cover_hard_1");
    EXPECT_EQ(DestroyedNamed("Hardbreakable"), 0);
    EXPECT_FALSE(ball->DestroyBall());  // the third hit takes the cover off; the ball stays
    EXPECT_FALSE(ball->cover);
    EXPECT_EQ(DestroyedNamed("Hardbreakable"), 1);
    EXPECT_TRUE(ball->HasFlag(EBallFlags::Pinned));
    EXPECT_TRUE(ball->DestroyBall());
}

TEST_F(ColoursAndCoversTest, AFallingBallLosesItsHardCoverAtOnceAndGoes) {
    Start(ItemLevel({"1 1 1 1 1", "1 2+h 1 1 1 1"}));
    Ball* ball = At(1, 1);
    ball->AddFlag(EBallFlags::Falling);
    hexpop::BallDestructionOptions falling;
    falling.falling = true;
    // One call is enough here: a falling ball skips the countdown, so the cover and its ball go
    // together and the result is true.
    EXPECT_TRUE(ball->DestroyBall(falling));
    EXPECT_EQ(DestroyedNamed("Hardbreakable"), 1);
    EXPECT_EQ(DestroyedNamed("Ball 2"), 1);
}

// A hard cover made without sprites has no hits to count down: one hit takes it off.
TEST_F(ColoursAndCoversTest, AHardCoverWithoutSpritesIsAOneHitCover) {
    // The builder must be registered before Start, which creates the cover from this template
    // name.
    engine->templates().RegisterBuilder("Bare Hard", [](hx::GameObject& go) {
        go.AddComponent<hexpop::Hardbreakable>();
        hx::GameObject::Create("Sprite", &go.transform())->AddComponent<hx::SpriteRenderer>();
    });
    auto level = ItemLevel({"1 1 1 1 1", "1 2 1 1 1 1"});
    // Blocks is a flat list with six cells per row, even for rows that show five, so 6 + 1 is
    // column 1 of row 1.
    level->Blocks[6 + 1].cover.Template = "Bare Hard";
    Start(level);
    Ball* ball = At(1, 1);
    auto* cover = dynamic_cast<hexpop::Hardbreakable*>(ball->cover.Get());
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->hp, 0);
    EXPECT_FALSE(ball->DestroyBall());
    EXPECT_FALSE(ball->cover);
    EXPECT_TRUE(ball->DestroyBall());
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace
