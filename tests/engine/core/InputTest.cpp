/*
 * Tests how queued pointer and key events turn into per-frame input state. Events pile up through
 * the Queue calls and take effect only when Sample is called with the next frame number; the
 * getters then describe that frame. A press and its release must never fall into the same frame,
 * or game code that polls once per frame would miss the tap.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

using hx::EPointerAction;
using hx::ETouchPhase;

TEST(Input, APressAndReleaseQueuedTogetherSpanTwoFrames) {
    hx::Input in;
    in.QueuePointer(EPointerAction::Down, {10, 20});
    in.QueuePointer(EPointerAction::Move, {15, 20});
    in.QueuePointer(EPointerAction::Up, {15, 25});
    // Takes the press but leaves the release for the next sample, although both are already
    // queued.
    in.Sample(1);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, ETouchPhase::Began);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    in.Sample(2);
    EXPECT_EQ(in.GetTouch(0).phase, ETouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(0).position, (hx::Vec2{15, 25}));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    // An ended touch is reported for exactly one frame and is then gone.
    in.Sample(3);
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, HeldTouchIsMovedOrStationary) {
    hx::Input in;
    in.QueuePointer(EPointerAction::Down, {0, 0});
    in.Sample(1);
    // With nothing queued, the finger is still down but has not moved, so it counts as stationary.
    in.Sample(2);
    EXPECT_EQ(in.GetTouch(0).phase, ETouchPhase::Stationary);
    in.QueuePointer(EPointerAction::Move, {3, 4});
    in.Sample(3);
    EXPECT_EQ(in.GetTouch(0).phase, ETouchPhase::Moved);
    // The delta is measured against the previous frame: (3, 4) minus (0, 0).
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (hx::Vec2{3, 4}));
}

TEST(Input, KeysGoDownOncePerPress) {
    hx::Input in;
    in.QueueKey("space", true);
    in.QueueKey("space", false);
    in.Sample(1);
    EXPECT_TRUE(in.GetKeyDown("space"));
    EXPECT_TRUE(in.GetKey("space"));
    // The held-back release arrives now: GetKeyUp is true in the same frame in which GetKey first
    // reads false.
    in.Sample(2);
    EXPECT_FALSE(in.GetKeyDown("space"));
    EXPECT_TRUE(in.GetKeyUp("space"));
    EXPECT_FALSE(in.GetKey("space"));
}

}  // namespace
