/*
 * Drives tweens frame by frame and compares the transforms, colours and captured variables they
 * write with values worked out by hand. A test makes objects with Make, starts tweens through the
 * shortcut functions or DOTween, chains settings on the returned handle, then advances the engine
 * with Run or Step before it asserts. Settings go on before the first update, because a tween
 * starts there and reads its start value then. Callbacks report by writing to locals captured by
 * reference, so those locals must outlive the last update that can fire them. Most expected
 * numbers use a linear ease, where progress equals elapsed time divided by duration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TweenTestSupport.h"

namespace {

using hx::Color;
using hx::DOTween;
using hx::EEase;
using hx::ELoopType;
using hx::ERotateMode;
using hx::GameObject;
using hx::Transform;
using hx::Tween;
using hx::Vec2;
using hx::Vec3;
using hx::testing::Tinted;

// GoogleTest builds a new fixture object for each TEST_F, so engine, tween manager and live tweens
// are not carried from one test to the next.
class TweenTest : public hx::testing::TweenFixture {};

// Each kind of tween, linear over 1 s: the value half way and at the end.
TEST_F(TweenTest, EachKindReachesItsValuesOnTime) {
    // make builds the tween and read reduces the result to one float. Several readers add two
    // components, so that a tween which disturbs the one it should leave alone also fails.
    struct Case {
        std::string name;
        std::function<Tween(Transform&, Tinted&)> make;
        std::function<float(Transform&, Tinted&)> read;
        float half;
        float end;
    };
    // These live outside the table because the To cases capture them by reference; the loop below
    // resets them before each case.
    float value = 2;
    Vec2 vec2{0, 0};
    const std::vector<Case> cases = {
        {"DOMove in a moved parent",
         [](Transform& t, Tinted&) {
             // The parent stands at x = 10, so world x = 20 is local x = 10, and half way the
             // local value is 5.
             return hx::DOMove(t, {20, 0, 0}, 1);
         },
         [](Transform& t, Tinted&) { return t.localPosition().x; }, 5, 10},
        {"DOLocalMove",
         [](Transform& t, Tinted&) {
             // Local values ignore the parent's offset: y runs from 0 to -4 and passes -2.
             return hx::DOLocalMove(t, {0, -4, 0}, 1);
         },
         [](Transform& t, Tinted&) { return t.localPosition().y; }, -2, -4},
        {"DOMoveX", [](Transform& t, Tinted&) { return hx::DOMoveX(t, 12, 1); },
         [](Transform& t, Tinted&) { return t.position().x; }, 11, 12},
        {"DOMoveY keeps x", [](Transform& t, Tinted&) { return hx::DOMoveY(t, 2, 1); },
         [](Transform& t, Tinted&) { return t.position().y + t.position().x; }, 11, 12},
        {"DOLocalMoveX", [](Transform& t, Tinted&) { return hx::DOLocalMoveX(t, 3, 1); },
         [](Transform& t, Tinted&) { return t.localPosition().x; }, 1.5f, 3},
        {"DOLocalMoveY", [](Transform& t, Tinted&) { return hx::DOLocalMoveY(t, 3, 1); },
         [](Transform& t, Tinted&) { return t.localPosition().y; }, 1.5f, 3},
        {"DOScale uniform", [](Transform& t, Tinted&) { return hx::DOScale(t, 2.0f, 1); },
         [](Transform& t, Tinted&) { return t.localScale().z; }, 1.5f, 2},
        {"DOScale vector",
         [](Transform& t, Tinted&) {
             // The scale starts at 1 on each axis, so y alone changes here, from 1 to 0.
             return hx::DOScale(t, Vec3{1, 0, 1}, 1);
         },
         [](Transform& t, Tinted&) { return t.localScale().y; }, 0.5f, 0},
        {"DOScaleX", [](Transform& t, Tinted&) { return hx::DOScaleX(t, 3, 1); },
         [](Transform& t, Tinted&) { return t.localScale().x + t.localScale().y; }, 3, 4},
        {"DOScaleY", [](Transform& t, Tinted&) { return hx::DOScaleY(t, 0, 1); },
         [](Transform& t, Tinted&) { return t.localScale().y; }, 0.5f, 0},
        {"DORotate takes the short way",
         [](Transform& t, Tinted&) { return hx::DORotate(t, 270, 1); },
         [](Transform& t, Tinted&) { return t.rotation(); }, -45, -90},
        {"DORotate beyond 360",
         [](Transform& t, Tinted&) {
             // This mode keeps whole turns: the angle runs from 0 straight to -1000. In the case
             // above, without it, 270 is reached as -90.
             return hx::DORotate(t, -1000, 1, ERotateMode::FastBeyond360);
         },
         [](Transform& t, Tinted&) { return t.rotation(); }, -500, -1000},
        {"DOLocalRotate",
         [](Transform& t, Tinted&) {
             return hx::DOLocalRotate(t, 1000, 1, ERotateMode::FastBeyond360);
         },
         [](Transform& t, Tinted&) { return t.localRotation(); }, 500, 1000},
        {"DORotateBy",
         [](Transform& t, Tinted&) {
             // The start angle is set before the tween is made, so the turn is added to it: 10 +
             // 720 = 730 at the end and 10 + 360 = 370 half way.
             t.SetLocalRotation(10);
             return hx::DORotateBy(t, 720, 1);
         },
         [](Transform& t, Tinted&) { return t.rotation(); }, 370, 730},
        {"DOFade", [](Transform&, Tinted& s) { return hx::DOFade(s, 0, 1); },
         [](Transform&, Tinted& s) { return s.color.a + s.color.r; }, 1.5f, 1},
        {"DOColor",
         [](Transform&, Tinted& s) {
             // From white, green falls 1 to 0 and alpha 1 to 0.5. Half way they are 0.5 and 0.75,
             // which add up to 1.25.
             return hx::DOColor(s, Color{0, 0, 0, 0.5f}, 1);
         },
         [](Transform&, Tinted& s) { return s.color.g + s.color.a; }, 1.25f, 0.5f},
        {"To float",
         [&](Transform&, Tinted&) {
             // The getter supplies the start, here 2, and the setter receives the values in
             // between: 3 half way to 4.
             return DOTween::To([&] { return value; }, [&](float v) { value = v; }, 4.0f, 1);
         },
         [&](Transform&, Tinted&) { return value; }, 3, 4},
        {"To Vec2",
         [&](Transform&, Tinted&) {
             // Half way the vector is (2, 4), which sums to 6; the end (4, 8) sums to 12.
             return DOTween::To([&] { return vec2; }, [&](Vec2 v) { vec2 = v; }, Vec2{4, 8}, 1);
         },
         [&](Transform&, Tinted&) { return vec2.x + vec2.y; }, 6, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier To cases leave their end values behind, so the start values are restored here.
        value = 2;
        vec2 = {};
        Transform& parent = Make("Parent");
        parent.SetPosition({10, 0, 0});
        Transform& t = Make("Object", &parent);
        auto* tint = t.gameObject().AddComponent<Tinted>();
        // The ease is set for the whole table at once. The default ease would already be at 0.75
        // half way and miss the half values.
        Tween tw = c.make(t, *tint).SetEase(EEase::Linear);
        Run(0.5f);
        EXPECT_NEAR(c.read(t, *tint), c.half, 1e-3);
        Run(0.5f);
        EXPECT_NEAR(c.read(t, *tint), c.end, 1e-3);
        EXPECT_FALSE(tw.IsActive());  // completed and auto-killed
        GameObject::Destroy(&parent.gameObject());
        // Destruction takes effect as a frame ends, so this step clears the old objects before the
        // next case makes its own.
        engine.Step();
    }
}

TEST_F(TweenTest, EaseShapesTheProgress) {
    Transform& t = Make("Object");
    hx::DOMoveX(t, 10, 1).SetEase(EEase::InQuad);
    Transform& u = Make("Other");
    hx::DOMoveX(u, 10, 1);  // the default ease is OutQuad
    Transform& w = Make("Curved");
    // A curve can stand in for a named ease. Its keys climb from 0 to 1 in the first half and then
    // hold 1.
    hx::DOMoveX(w, 10, 1).SetEase(
        hx::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}}));
    Run(0.5f);
    // At progress 0.5, InQuad gives 0.5² = 0.25, so x = 2.5. OutQuad gives 1 - 0.5² = 0.75, so x =
    // 7.5.
    EXPECT_NEAR(t.position().x, 2.5f, 1e-3);
    EXPECT_NEAR(u.position().x, 7.5f, 1e-3);
    EXPECT_NEAR(w.position().x, 10, 1e-3);  // the curve reaches 1 half way
}

TEST_F(TweenTest, PunchOscillatesAndSettlesOnTheStart) {
    Transform& once = Make("Once");
    Transform& springy = Make("Springy");
    Transform& stiff = Make("Stiff");
    // After the punch vector come duration, vibrato and elasticity. The three objects differ in
    // the last two alone, so the differences in their motion come from those.
    hx::DOPunchScale(once, {0.2f, 0.2f, 0.2f}, 1, 1, 1).SetEase(EEase::Linear);
    hx::DOPunchScale(springy, {0.2f, 0.2f, 0.2f}, 1, 10, 1).SetEase(EEase::Linear);
    hx::DOPunchScale(stiff, {0.2f, 0.2f, 0.2f}, 1, 10, 0).SetEase(EEase::Linear);
    // The extremes begin at the resting scale 1, so a minimum that stays at 1 means the scale did
    // not dip below its start.
    float springyMin = 1, springyMax = 1, stiffMin = 1;
    float onceAtHalf = 0;
    // The swings have to be sampled frame by frame, since a single Run would show just the settled
    // end. Sixty frames make up the 1 s duration.
    for (int frame = 1; frame <= 60; ++frame) {
        engine.Step();
        springyMin = std::min(springyMin, springy.localScale().x);
        springyMax = std::max(springyMax, springy.localScale().x);
        stiffMin = std::min(stiffMin, stiff.localScale().x);
        // Frame 30 is 0.5 s, the peak of a single swing: 1 + 0.2 = 1.2.
        if (frame == 30) onceAtHalf = once.localScale().x;
    }
    EXPECT_NEAR(onceAtHalf, 1.2f, 1e-3);  // one swing: out to the punch and back
    EXPECT_NEAR(springyMax, 1.2f, 1e-3);
    EXPECT_LT(springyMin, 0.9f);        // elastic: swings past the start
    EXPECT_NEAR(stiffMin, 1.0f, 1e-4);  // no elasticity: never below the start
    // The last frame must restore the start scale itself, without a remainder of the oscillation.
    for (Transform* t : {&once, &springy, &stiff}) EXPECT_FLOAT_EQ(t->localScale().x, 1);
}

TEST_F(TweenTest, StartsAtTheNextUpdateAndReadsStartValuesWhenItStarts) {
    Transform& t = Make("Object");
    std::vector<std::string> log;
    // The callback records the position so that a second start would show up as a second log
    // entry.
    Tween tw = hx::DOMoveX(t, 10, 1).SetEase(EEase::Linear).SetDelay(0.5f).OnStart([&] {
        log.push_back("start at " + std::to_string(t.position().x));
    });
    EXPECT_EQ(t.position().x, 0);  // nothing happens before the first update
    Run(0.25f);
    EXPECT_TRUE(log.empty());
    t.SetPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    // This uses up the rest of the 0.5 s delay, so the tween starts and takes x = 4 as its start
    // value.
    Run(0.25f);
    ASSERT_EQ(log.size(), 1u);
    Run(0.5f);
    // Half way from 4 to 10 is 7. Had the start been read at creation, x would be 5.
    EXPECT_NEAR(t.position().x, 7, 1e-3);
    // One second has passed in total, but the elapsed time leaves out the 0.5 s delay; Duration
    // likewise reports 1 without it.
    EXPECT_NEAR(tw.Elapsed(), 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(tw.Duration(), 1);
    EXPECT_FLOAT_EQ(tw.Delay(), 0.5f);
    Run(1);
    EXPECT_EQ(log.size(), 1u);  // OnStart once
}

TEST_F(TweenTest, OnCompleteFiresOnceAfterTheFinalValue) {
    Transform& t = Make("Object");
    std::vector<float> seen;
    int kills = 0;
    // Reading the position inside the callback shows that the final value is written first.
    // Collecting the readings in a vector also reveals a repeated call.
    hx::DOMoveX(t, 10, 0.5f).OnComplete([&] { seen.push_back(t.position().x); }).OnKill([&] {
        ++kills;
    });
    // Running 1.5 s past the end gives a repeated callback time to appear.
    Run(2);
    EXPECT_EQ(seen, std::vector<float>{10});
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, ATweenMadeInACallbackStartsFromWhereTheFirstEnded) {
    Transform& t = Make("Object");
    Tween second;
    // The new tween is added while the manager is still updating the first. It has to start from
    // 10, which the first has written by then.
    hx::DOMoveX(t, 10, 0.5f).SetEase(EEase::Linear).OnComplete([&] {
        second = hx::DOMoveX(t, 20, 0.5f).SetEase(EEase::Linear);
    });
    Run(0.5f);
    EXPECT_NEAR(t.position().x, 10, 1e-3);
    ASSERT_TRUE(second.IsActive());
    EXPECT_FLOAT_EQ(second.Elapsed(), 0);  // made during the update: not advanced in it
    Run(0.25f);
    // Half of the second tween's 0.5 s has passed, so x is midway between 10 and 20.
    EXPECT_NEAR(t.position().x, 15, 1e-3);
}

TEST_F(TweenTest, FromAndRelativeEnds) {
    Transform& from = Make("From");
    Transform& rel = Make("Relative");
    Transform& fromRel = Make("FromRelative");
    from.SetPosition({1, 0, 0});
    rel.SetPosition({2, 0, 0});
    fromRel.SetPosition({2, 0, 0});
    // From swaps the ends: the given 10 becomes the start and the current x = 1 becomes the end.
    hx::DOMoveX(from, 10, 1).From().SetEase(EEase::Linear);
    // A relative end is added to the start value: 2 + 3 = 5.
    hx::DOMoveX(rel, 3, 1).SetRelative().SetEase(EEase::Linear);
    // With true the start is relative as well: it begins at 2 + 3 = 5 and returns to 2.
    hx::DOMoveX(fromRel, 3, 1).From(true).SetEase(EEase::Linear);
    engine.Step();
    // One frame has already moved it by 9 / 60 = 0.15, to 9.85, hence the wide tolerance.
    EXPECT_NEAR(from.position().x, 10, 0.2f);  // jumps to the from value
    Run(1);
    EXPECT_NEAR(from.position().x, 1, 1e-3);
    EXPECT_NEAR(rel.position().x, 5, 1e-3);
    EXPECT_NEAR(fromRel.position().x, 2, 1e-3);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        ELoopType type;
        int loops;
        float at1_5;
        float at2_25;
        float end;
    };
    // At 1.5 s the second loop is half done: Restart and Yoyo both read 5, while Incremental
    // builds on the first loop and reads 10 + 5 = 15. At 2.25 s the third loop is a quarter done,
    // giving 2.5 or 20 + 2.5 = 22.5.
    const Case cases[] = {
        {ELoopType::Restart, 3, 5, 2.5f, 10},
        {ELoopType::Yoyo, 3, 5, 2.5f, 10},  // 0→10, 10→0, 0→10
        {ELoopType::Yoyo, 2, 5, 0, 0},
        {ELoopType::Incremental, 3, 15, 22.5f, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(hx::EnumName(c.type)) + " x" + std::to_string(c.loops));
        Transform& t = Make("Object");
        int steps = 0, completes = 0;
        Tween tw = hx::DOMoveX(t, 10, 1)
                       .SetEase(EEase::Linear)
                       .SetLoops(c.loops, c.type)
                       .OnStepComplete([&] { ++steps; })
                       .OnComplete([&] { ++completes; });
        // By default the duration covers the loops together; passing false gives the length of a
        // single loop.
        EXPECT_FLOAT_EQ(tw.Duration(), static_cast<float>(c.loops));
        EXPECT_FLOAT_EQ(tw.Duration(false), 1);
        Run(1.5f);
        EXPECT_NEAR(t.position().x, c.at1_5, 1e-3);
        EXPECT_EQ(steps, 1);
        Run(0.75f);
        // A two-loop tween has already ended at 2 s, so it has no third loop to sample.
        if (c.loops > 2) {
            EXPECT_NEAR(t.position().x, c.at2_25, 1e-3);
        }
        Run(1);
        EXPECT_NEAR(t.position().x, c.end, 1e-3);
        // The last loop reports a step too, so the step count equals the loop count while
        // OnComplete fires once.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(tw.IsActive());
        GameObject::Destroy(&t.gameObject());
    }
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilled) {
    Transform& t = Make("Object");
    int completes = 0, kills = 0;
    // The first 1.5 is the target scale and the second is the length of one loop in seconds.
    Tween pulse = hx::DOScale(t, 1.5f, 1.5f)
                      .SetLoops(-1, ELoopType::Yoyo)
                      .SetEase(EEase::InOutSine)
                      .OnComplete([&] { ++completes; })
                      .OnKill([&] { ++kills; });
    EXPECT_TRUE(std::isinf(pulse.Duration()));
    Run(30);
    EXPECT_TRUE(pulse.IsPlaying());
    EXPECT_GE(t.localScale().x, 1);
    EXPECT_LE(t.localScale().x, 1.5f);
    // 30 s divided by 1.5 s per loop gives 20 finished loops.
    EXPECT_EQ(pulse.CompletedLoops(), 20);
    pulse.Kill();
    // A plain Kill leaves the value where it is and calls OnKill without OnComplete. The scale is
    // kept here to show that later frames no longer change it.
    float kept = t.localScale().x;
    Run(1);
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_EQ(t.localScale().x, kept);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, RealTimeTweensRunWhileGameTimeStands) {
    Transform& game = Make("Game");
    Transform& real = Make("Real");
    hx::DOMoveX(game, 10, 1).SetEase(EEase::Linear);
    // Passing true makes this tween follow real time, so the time scale does not affect it.
    hx::DOMoveX(real, 10, 1).SetEase(EEase::Linear).SetUpdate(true);
    int gameCalls = 0, realCalls = 0;
    DOTween::DelayedCall(0.5f, [&] { ++realCalls; });  // real time by default
    DOTween::DelayedCall(
        0.5f, [&] { ++gameCalls; }, false);
    // The scale is zero before the first update, so the game-time tween and call gain no time at
    // all.
    hx::Time::SetTimeScale(0);
    Run(0.5f);
    EXPECT_EQ(game.position().x, 0);
    EXPECT_NEAR(real.position().x, 5, 1e-3);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(gameCalls, 0);
    engine.SetPaused(true);  // a paused game clock stops game time too
    // The scale goes back to 1 while paused, so that the pause alone is what holds game time.
    hx::Time::SetTimeScale(1);
    Run(0.25f);
    EXPECT_EQ(game.position().x, 0);
    EXPECT_NEAR(real.position().x, 7.5f, 1e-3);
    engine.SetPaused(false);
    Run(0.5f);
    // Game time has run for just these 0.5 s, which brings x to 5 and makes the game-time call
    // due.
    EXPECT_NEAR(game.position().x, 5, 1e-3);
    EXPECT_EQ(gameCalls, 1);
}

TEST_F(TweenTest, ControlPauseRestartRewindCompleteGoto) {
    Transform& t = Make("Object");
    int completes = 0;
    // Without auto-kill the tween survives its completion, which the Restart below depends on.
    Tween tw = hx::DOMoveX(t, 10, 1).SetEase(EEase::Linear).SetAutoKill(false).OnComplete([&] {
        ++completes;
    });
    Run(0.5f);
    tw.Pause();
    // The paused half second must not count: after Play, a further 0.25 s gives 7.5.
    Run(0.5f);
    EXPECT_NEAR(t.position().x, 5, 1e-3);
    EXPECT_FALSE(tw.IsPlaying());
    tw.Play();
    Run(0.25f);
    EXPECT_NEAR(t.position().x, 7.5f, 1e-3);
    tw.Complete();
    // No frame runs between the call and the check, so Complete must write the end value at once.
    // Restart, Goto, Rewind and Kill(true) are checked in the same way below.
    EXPECT_EQ(t.position().x, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(tw.IsActive());  // auto-kill off: it stays for a restart
    EXPECT_TRUE(tw.IsComplete());
    tw.Restart();
    EXPECT_EQ(t.position().x, 0);
    Run(0.5f);
    EXPECT_NEAR(t.position().x, 5, 1e-3);
    tw.Goto(0.8f);
    EXPECT_NEAR(t.position().x, 8, 1e-3);
    tw.Rewind();
    EXPECT_EQ(t.position().x, 0);
    Run(0.5f);
    EXPECT_EQ(t.position().x, 0);  // rewound tweens wait paused
    tw.Kill(true);                 // complete, then kill
    EXPECT_EQ(t.position().x, 10);
    // Restart made the tween able to complete again: one count is from Complete, the other from
    // Kill(true).
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, HandlesOfEndedTweensAreHarmless) {
    Transform& t = Make("Object");
    int kills = 0;
    Tween tw = hx::DOMoveX(t, 10, 0.1f).OnKill([&] { ++kills; });
    Tween copy = tw;
    EXPECT_TRUE(tw == copy);
    tw.Kill();
    tw.Kill();
    // The copy refers to the same tween, so asking it to complete after the kill must neither move
    // the object nor fire OnKill again.
    copy.Kill(true);
    EXPECT_EQ(kills, 1);
    Run(1);
    EXPECT_EQ(t.position().x, 0);
    // Every call on a dead or empty handle does nothing.
    for (Tween h : {tw, Tween{}}) {
        // FAIL in the callback turns a completion by any of the following calls into a test
        // failure.
        h.SetEase(EEase::InBack).SetLoops(3).OnComplete([] { FAIL(); });
        h.Play();
        h.Restart();
        h.Complete();
        h.Goto(0.5f);
        h.Append(hx::DOMoveY(t, 1, 1));
        EXPECT_FALSE(h.IsActive());
        EXPECT_FALSE(h.IsPlaying());
        EXPECT_EQ(h.Elapsed(), 0);
    }
    Run(1);  // the tween given to Append above was never nested: it plays
    EXPECT_NEAR(t.position().y, 1, 1e-3);
}

TEST_F(TweenTest, AHandleOutlivingItsEngineIsHarmless) {
    Tween kept;
    {
        // The inner scope destroys this engine and its tween manager while the handle lives on.
        hx::Engine other;
        other.AddSubsystem<hx::TweenManager>();
        Transform& t = GameObject::Create("Object")->transform();
        // FAIL here demands silence twice: when the engine is torn down and when the stale handle
        // is killed afterwards.
        kept = hx::DOMoveX(t, 10, 1).OnKill([] { FAIL(); });
        other.Step();
    }
    EXPECT_FALSE(kept.IsActive());
    kept.Kill(true);
}

TEST_F(TweenTest, KillTweensOfATargetStopsOnlyThatTarget) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    auto* tint = a.gameObject().AddComponent<Tinted>();
    std::vector<std::string> log;
    hx::DOMoveX(a, 10, 1).SetEase(EEase::Linear);
    hx::DOScale(a, 2.0f, 1).OnKill([&] { log.push_back("scale killed"); });
    hx::DOFade(*tint, 0, 1).SetEase(EEase::Linear);
    hx::DOMoveX(b, 10, 1).SetEase(EEase::Linear);
    // Join runs b's tween alongside a's inside one sequence, so killing a's part can be told apart
    // from stopping the whole sequence.
    hx::Sequence seq = DOTween::Sequence()
                           .Append(hx::DOMoveY(a, 10, 1).SetEase(EEase::Linear))
                           .Join(hx::DOMoveY(b, 10, 1).SetEase(EEase::Linear))
                           .OnComplete([&] { log.push_back("sequence complete"); });
    Run(0.5f);
    // The fade is not counted, because its target is the component and not the transform.
    EXPECT_EQ(tweens.KillTweensOf(&a), 3);  // two tweens and the nested one
    EXPECT_EQ(log, std::vector<std::string>{"scale killed"});
    // The fade is found through the component, though made through its IColored face.
    EXPECT_TRUE(tweens.IsTweening(tint));
    EXPECT_EQ(hx::DOKill(static_cast<hx::IColored&>(*tint)), 1);
    EXPECT_FALSE(tweens.IsTweening(tint));
    // This passes the 1 s mark, so b's tweens and the sequence finish while a stays at its
    // half-way values.
    Run(0.6f);
    EXPECT_NEAR(a.position().x, 5, 1e-3);
    EXPECT_NEAR(a.position().y, 5, 1e-3);  // disabled inside the sequence
    EXPECT_NEAR(b.position().x, 10, 1e-3);
    EXPECT_NEAR(b.position().y, 10, 1e-3);  // the rest of the sequence ran on
    EXPECT_EQ(log.back(), "sequence complete");
    EXPECT_EQ(tweens.KillTweensOf(&a), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    Transform& t = Make("Object");
    int completes = 0;
    hx::DOMoveX(t, 10, 1).OnComplete([&] { ++completes; });
    // A tween without a last loop has no overall end to jump to, which makes it the special case
    // for a completing kill.
    hx::DOScale(t, 3.0f, 1).SetLoops(-1, ELoopType::Yoyo);
    Run(0.2f);
    // Both tweens target the transform. Passing true writes their end values before they go.
    EXPECT_EQ(tweens.KillTweensOf(&t, true), 2);
    EXPECT_EQ(t.position().x, 10);
    EXPECT_EQ(t.localScale().x, 3);  // an endless tween ends its loop under way
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillByIdAndByObject) {
    Transform& t = Make("Object");
    Transform& child = Make("Child", &t);
    auto* tint = t.gameObject().AddComponent<Tinted>();
    hx::DOMoveX(t, 10, 1).SetId("move");
    hx::DOFade(*tint, 0, 1);
    hx::DOMoveX(child, 10, 1);
    float value = 0;
    // To works through its two lambdas and is given no object, so SetTarget supplies the link that
    // lets it be found by object.
    DOTween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1)
        .SetTarget(&t.gameObject());
    EXPECT_EQ(DOTween::KillById("move"), 1);
    EXPECT_EQ(tweens.KillTweensOnObject(t.gameObject()), 2);  // the fade and the To
    Run(1);
    // The kills came before the first update, so the start values are untouched.
    EXPECT_EQ(t.position().x, 0);
    EXPECT_EQ(value, 0);
    EXPECT_NEAR(child.localPosition().x, 10, 1e-3);  // children are not the object
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweensQuietly) {
    Transform& t = Make("Object");
    auto* tint = t.gameObject().AddComponent<Tinted>();
    int calls = 0;
    Tween move = hx::DOMoveX(t, 10, 1).OnUpdate([&] { ++calls; });
    Tween fade = hx::DOFade(*tint, 0, 1).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    hx::Component* owner = t.gameObject().AddComponent<Tinted>();
    float value = 0;
    // This tween writes a plain float, so the link is what ties its life to a component of the
    // doomed object.
    Tween linked = DOTween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1)
                       .SetLink(owner)
                       .OnComplete([&] { ++calls; });
    Run(0.5f);
    GameObject::Destroy(&t.gameObject());
    engine.Step();  // torn down at the end of this frame
    // The baseline is taken after the step because OnUpdate may still count in that frame. From
    // here on nothing may be called, OnKill included.
    int before = calls;
    float valueThen = value;
    Run(1);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(value, valueThen);
    EXPECT_EQ(tweens.liveTweens(), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringTheUpdate) {
    Transform& t = Make("Object");
    std::vector<Tween> made;
    Tween later = hx::DOMoveY(t, 10, 1);
    Tween self;
    int updates = 0;
    // The callback captures self by reference. It first runs in an update, when the assignment has
    // long been done.
    self = hx::DOMoveX(t, 10, 1).OnUpdate([&] {
        ++updates;
        later.Kill();  // a tween after this one in the list
        self.Kill();   // itself, mid-update
        // Adding many tweens from inside a callback puts the manager's list under growth while an
        // update is in progress.
        for (int i = 0; i < 50; ++i) made.push_back(hx::DOScale(t, 2.0f, 0.1f));
        DOTween::KillAll();  // kills what was just made, and more
    });
    Run(0.5f);
    // The tween killed itself in its first update, so the callback cannot run a second time.
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(later.IsActive());
    for (Tween& m : made) EXPECT_FALSE(m.IsActive());
    // The new scale tweens were killed before their own first update and wrote nothing.
    EXPECT_EQ(t.localScale().x, 1);
    EXPECT_EQ(tweens.liveTweens(), 0);
}

TEST_F(TweenTest, AnExceptionInACallbackIsLoggedAndTheTweenGoesOn) {
    Transform& t = Make("Object");
    hx::Log::StartCapture();
    int completes = 0;
    // The exception is thrown on start, so completing later shows that the update loop and this
    // tween both survived it.
    hx::DOMoveX(t, 10, 0.2f).OnStart([] { throw std::runtime_error("boom"); }).OnComplete([&] {
        ++completes;
    });
    Run(0.5f);
    auto log = hx::Log::StopCapture();
    // Exactly one entry is expected, and the assert guards the index that follows.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].text.find("boom"), std::string::npos);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, CapacityGrowsWithAWarningAndRefusesNothing) {
    // Room for two tweens and one sequence; the two limits are counted separately.
    tweens.SetCapacity(2, 1);
    Transform& t = Make("Object");
    hx::Log::StartCapture();
    int completes = 0;
    // The third tween exceeds the limit of 2 and causes the first warning, yet it is still
    // created.
    for (int i = 0; i < 3; ++i) hx::DOMoveX(t, 1, 0.1f).OnComplete([&] { ++completes; });
    DOTween::Sequence().AppendInterval(0.1f).OnComplete([&] { ++completes; });
    // The second sequence exceeds the limit of 1 and causes the second warning.
    DOTween::Sequence().AppendInterval(0.1f).OnComplete([&] { ++completes; });
    auto log = hx::Log::StopCapture();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].level, hx::ELogLevel::Warning);
    EXPECT_NE(log[0].text.find("more than 2 tweens"), std::string::npos) << log[0].text;
    EXPECT_NE(log[1].text.find("more than 1 sequences"), std::string::npos) << log[1].text;
    EXPECT_EQ(tweens.tweenCapacity(), 3);
    EXPECT_EQ(tweens.liveTweens(), 3);
    EXPECT_EQ(tweens.liveSequences(), 2);
    Run(0.5f);
    // The three tweens and two sequences complete, including those that went over the limit.
    EXPECT_EQ(completes, 5);
    EXPECT_EQ(tweens.liveTweens(), 0);
    // The game's own figure leaves room for a busy frame without a warning.
    tweens.SetCapacity(1250, 512);
    hx::Log::StartCapture();
    // This fills the capacity exactly, so reaching the limit gives no warning; going past it does.
    for (int i = 0; i < 1250; ++i) hx::DOMoveX(t, 1, 0.1f);
    EXPECT_TRUE(hx::Log::StopCapture().empty());
}

TEST_F(TweenTest, WithoutATweenManagerCallsLogAndDoNothing) {
    // This engine gets no TweenManager, unlike the fixture's own.
    hx::Engine bare;
    hx::Log::StartCapture();
    Transform& t = GameObject::Create("Object")->transform();
    Tween tw = hx::DOMoveX(t, 1, 1).OnComplete([] { FAIL(); });
    bare.Step(10);
    auto log = hx::Log::StopCapture();
    EXPECT_FALSE(tw.IsActive());
    // The later calls may log as well, so the test wants at least one entry and checks the first.
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].text.find("no tween manager"), std::string::npos);
}

}  // namespace
