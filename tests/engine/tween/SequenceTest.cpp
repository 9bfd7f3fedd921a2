/*
 * Plays tween sequences on a stepped engine and checks where items sit on the timeline, in what
 * order callbacks fire, and what happens when a sequence is misused, killed or loses a target.
 * TweenFixture supplies the engine, the objects and Run(), which advances by seconds; Frames()
 * advances by single steps and counts them. Mark() makes callbacks that log a name with the
 * current frame, so a test can compare a whole run with one list of strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestSupport.h"

namespace {

using hx::DOTween;
using hx::EEase;
using hx::ELoopType;
using hx::Sequence;
using hx::Transform;
using hx::Tween;

class SequenceTest : public hx::testing::TweenFixture {
protected:
    // Frame number (1-based since the sequence was made) at which each mark was logged.
    std::function<void()> Mark(const std::string& what) {
        // The name is copied, but frame is read through this when the callback fires, so the mark
        // shows the firing frame.
        return [this, what] { marks.push_back(what + "@" + std::to_string(frame)); };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the step, so that a callback in the first step logs 1.
            ++frame;
            engine.Step();
        }
    }
    std::vector<std::string> marks;
    int frame = 0;
};

TEST_F(SequenceTest, AppendJoinAndInsertPlaceTweensOnTheTimeline) {
    Transform& t = Make("Object");
    // The moves take 0 to 1 s and 1 to 1.5 s, the scale shares the first slot, and the rotation
    // runs from 0.25 to 0.75 s without adding to the total of 1.5 s.
    Sequence seq = DOTween::Sequence()
                       .Append(hx::DOMoveX(t, 10, 1).SetEase(EEase::Linear))
                       .Join(hx::DOScale(t, 2.0f, 1).SetEase(EEase::Linear))
                       .Append(hx::DOMoveY(t, 5, 0.5f).SetEase(EEase::Linear))
                       .Insert(0.25f, hx::DOLocalRotate(t, 90, 0.5f).SetEase(EEase::Linear));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    Run(0.5f);
    EXPECT_NEAR(t.position().x, 5, 1e-3);
    EXPECT_NEAR(t.localScale().x, 1.5f, 1e-3);
    EXPECT_NEAR(t.localRotation(), 45, 1e-3);
    EXPECT_EQ(t.position().y, 0);
    Run(0.75f);
    EXPECT_NEAR(t.position().x, 10, 1e-3);
    EXPECT_NEAR(t.localRotation(), 90, 1e-3);
    EXPECT_NEAR(t.position().y, 2.5f, 1e-3);
    Run(0.25f);
    EXPECT_NEAR(t.position().y, 5, 1e-3);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, ChainedTweensStartFromWhereTheOneBeforeEnded) {
    Transform& t = Make("Object");
    // The landing wave: out and back, in two tweens of the same property.
    DOTween::Sequence()
        .AppendInterval(0.1f)
        .Append(hx::DOLocalMove(t, {1, 0, 0}, 0.5f).SetEase(EEase::Linear))
        .Append(hx::DOLocalMove(t, {0, 0, 0}, 0.5f).SetEase(EEase::Linear))
        .Append(hx::DOMoveX(t, 2, 0.5f).SetRelative().SetEase(EEase::Linear));
    // The way out starts at 0.1 s, the way back at 0.6 s and the relative move at 1.1 s, so the
    // first three checks fall 0.25 s into a tween. The way back must take its start value when it
    // begins; taken at build time, it would run from 0 to 0.
    Run(0.35f);
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-3);
    Run(0.5f);
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-3);  // on the way back
    Run(0.5f);
    EXPECT_NEAR(t.localPosition().x, 1, 1e-3);  // the relative move began at 0
    Run(0.5f);
    EXPECT_NEAR(t.localPosition().x, 2, 1e-3);
}

TEST_F(SequenceTest, ABigStepCrossingSeveralTweensAppliesThemInOrder) {
    Transform& t = Make("Object");
    int completes = 0;
    float seenAtComplete = -1;
    DOTween::Sequence()
        .Append(hx::DOMoveX(t, 10, 0.05f))
        .Append(hx::DOMoveX(t, 3, 0.05f))
        .Append(hx::DOMoveX(t, 7, 0.05f))
        .OnComplete([&] {
            ++completes;
            seenAtComplete = t.position().x;
        });
    // The sequence lasts 0.15 s, so this tick crosses all three moves. Applied in order they leave
    // 7, and that value is set before OnComplete runs.
    engine.Tick(0.3f);  // one long frame over the whole sequence
    EXPECT_EQ(t.position().x, 7);
    EXPECT_EQ(seenAtComplete, 7);
    EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, IntervalsAndCallbacksFireInTimelineOrder) {
    Transform& t = Make("Object");
    // 1/60 s frames: 0.25 s is frame 15, 0.5 s frame 30, 1 s frame 60.
    DOTween::Sequence()
        .AppendCallback(Mark("first"))
        .Append(hx::DOMoveX(t, 10, 0.5f).OnComplete(Mark("move done")))
        .AppendCallback(Mark("after move"))
        .AppendInterval(0.5f)
        .AppendCallback(Mark("after interval"))
        .InsertCallback(0.25f, Mark("inserted"))
        .PrependInterval(0.25f)
        .PrependCallback(Mark("prepended"))
        .OnComplete(Mark("complete"));
    // PrependInterval shifts everything placed so far 0.25 s later: "first" moves from 0 to 0.25
    // s, frame 15, and "inserted" from 0.25 to 0.5 s, frame 30. On shared frames the tween's own
    // OnComplete comes before the callback appended after it, and the sequence's OnComplete comes
    // last.
    Frames(100);
    EXPECT_EQ(marks,
              (std::vector<std::string>{"prepended@1", "first@15", "inserted@30", "move done@45",
                                        "after move@45", "after interval@75", "complete@75"}));
}

TEST_F(SequenceTest, JoinFollowsTheStartOfTheLastItem) {
    Transform& t = Make("Object");
    Transform& u = Make("Other");
    // The last item is the interval, which starts at 0.5 s, so the joined tween starts there too
    // and not with the first move.
    DOTween::Sequence()
        .Append(hx::DOMoveX(t, 1, 0.5f))
        .AppendInterval(0.5f)
        .Join(hx::DOMoveX(u, 1, 0.25f).OnStart(Mark("joined")));
    Frames(60);
    EXPECT_EQ(marks, std::vector<std::string>{"joined@30"});
}

TEST_F(SequenceTest, NestedSequencesAndSequenceLoops) {
    Transform& t = Make("Object");
    Sequence inner = DOTween::Sequence()
                         .Append(hx::DOMoveX(t, 10, 0.5f).SetEase(EEase::Linear))
                         .Append(hx::DOMoveX(t, 0, 0.5f).SetEase(EEase::Linear))
                         .AppendCallback(Mark("inner end"));
    Sequence outer = DOTween::Sequence()
                         .Append(inner)
                         .Append(hx::DOScale(t, 2.0f, 0.5f).SetEase(EEase::Linear))
                         .SetLoops(2, ELoopType::Restart)
                         .OnStepComplete(Mark("loop"))
                         .OnComplete(Mark("complete"));
    EXPECT_TRUE(inner.IsNested());
    // One loop is 1 s of inner plus 0.5 s of scaling, and two loops make 3 s.
    EXPECT_FLOAT_EQ(outer.Duration(), 3);
    Frames(15);  // 0.25
    EXPECT_NEAR(t.position().x, 5, 1e-3);
    Frames(60);  // 1.25: scaling
    EXPECT_NEAR(t.localScale().x, 1.5f, 1e-3);
    Frames(30);  // 1.75: second loop, scale back at its start, moving again
    EXPECT_NEAR(t.localScale().x, 1, 1e-3);
    EXPECT_NEAR(t.position().x, 5, 1e-3);
    Frames(100);
    EXPECT_NEAR(t.localScale().x, 2, 1e-3);
    // A loop lasts 90 frames and inner ends 60 frames into it, hence 60 and 90 + 60 = 150. On
    // frame 180 the step callback comes before the complete one.
    EXPECT_EQ(marks, (std::vector<std::string>{"inner end@60", "loop@90", "inner end@150",
                                               "loop@180", "complete@180"}));
}

TEST_F(SequenceTest, YoyoSequencesPlayBackwards) {
    Transform& t = Make("Object");
    DOTween::Sequence()
        .Append(hx::DOMoveX(t, 10, 0.5f).SetEase(EEase::Linear))
        .Append(hx::DOMoveY(t, 10, 0.5f).SetEase(EEase::Linear))
        .SetLoops(2, ELoopType::Yoyo);
    // One pass is 1 s, so 1.25 s maps back to 0.75 s on the timeline, halfway through the y move;
    // 1.75 s maps to 0.25 s, halfway through the x move.
    Run(1.25f);  // a quarter back: y half way down
    EXPECT_NEAR(t.position().x, 10, 1e-3);
    EXPECT_NEAR(t.position().y, 5, 1e-3);
    Run(0.5f);  // three quarters back: x half way
    EXPECT_NEAR(t.position().x, 5, 1e-3);
    EXPECT_NEAR(t.position().y, 0, 1e-3);
    Run(0.5f);
    EXPECT_NEAR(t.position().x, 0, 1e-3);
}

TEST_F(SequenceTest, IncrementalSequencesBuildOnTheLastLoop) {
    Transform& t = Make("Object");
    // The coin's turn: by 360 degrees, five times over.
    DOTween::Sequence()
        .Append(hx::DOLocalRotateBy(t, 360, 1).SetEase(EEase::Linear))
        .SetLoops(5, ELoopType::Incremental);
    Run(2.5f);
    // Two full turns and half of the third: 720 + 180 = 900. The angle is not wrapped at 360.
    EXPECT_NEAR(t.localRotation(), 900, 1e-2);
    Run(3);
    EXPECT_NEAR(t.localRotation(), 1800, 1e-2);
}

TEST_F(SequenceTest, ItemsAddedAfterTheStartAreRefused) {
    Transform& t = Make("Object");
    Sequence seq = DOTween::Sequence().Append(hx::DOMoveX(t, 1, 1));
    Run(0.1f);
    hx::Log::StartCapture();
    Tween late = hx::DOMoveY(t, 1, 0.2f);
    // This append and the next are each refused with one log entry, and late stays a free tween.
    seq.Append(late);
    seq.Append(seq);
    auto log = hx::Log::StopCapture();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(late.IsNested());
    Run(0.3f);
    EXPECT_NEAR(t.position().y, 1, 1e-3);  // it played on its own
}

TEST_F(SequenceTest, ATweenJoinsOneSequenceOnly) {
    Transform& t = Make("Object");
    Tween move = hx::DOMoveX(t, 1, 1);
    Sequence a = DOTween::Sequence().Append(move);
    hx::Log::StartCapture();
    Sequence b = DOTween::Sequence().Append(move);
    a.Append(a);
    Sequence c = DOTween::Sequence().Append(a);
    a.Append(c);  // would make a cycle
    // The refusals are move into b, because it already belongs to a, then a into itself, and c
    // into a, because c contains a. Adding a to c is accepted.
    EXPECT_EQ(hx::Log::StopCapture().size(), 3u);
    EXPECT_FLOAT_EQ(b.Duration(), 0);
    Run(1.1f);
    EXPECT_NEAR(t.position().x, 1, 1e-3);
}

TEST_F(SequenceTest, KillingASequenceFromItsOwnCallbackStopsIt) {
    Transform& t = Make("Object");
    // Declared first because the callback captures it by reference and must see the handle that is
    // assigned once the chain is built.
    Sequence seq;
    seq = DOTween::Sequence()
              .Append(hx::DOMoveX(t, 1, 0.2f))
              .AppendCallback([&] { seq.Kill(); })
              .Append(hx::DOMoveX(t, 5, 0.2f))
              .AppendCallback(Mark("never"));
    Run(1);
    EXPECT_EQ(t.position().x, 1);
    EXPECT_TRUE(marks.empty());
    // The kill also removes the move that was never reached, so nothing is left alive.
    EXPECT_EQ(tweens.liveTweens(), 0);
    EXPECT_EQ(tweens.liveSequences(), 0);
}

TEST_F(SequenceTest, ADestroyedTargetInsideASequenceIsSkippedAndTheRestRuns) {
    Transform& gone = Make("Gone");
    Transform& kept = Make("Kept");
    int goneCalls = 0;
    DOTween::Sequence()
        .Append(hx::DOMoveX(gone, 10, 0.5f).OnComplete([&] { ++goneCalls; }))
        .Join(hx::DOMoveX(kept, 10, 0.5f).SetEase(EEase::Linear))
        .AppendCallback(Mark("end"));
    Run(0.25f);
    hx::GameObject::Destroy(&gone.gameObject());
    Frames(60);
    // A tween whose target is gone reports no completion, while the joined move and the end
    // callback still run.
    EXPECT_EQ(goneCalls, 0);
    EXPECT_NEAR(kept.position().x, 10, 1e-3);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(tweens.liveSequences(), 0);
}

TEST_F(SequenceTest, ASequenceOnRealTimeCarriesItsTweens) {
    Transform& t = Make("Object");
    DOTween::Sequence().Append(hx::DOMoveX(t, 10, 1).SetEase(EEase::Linear)).SetUpdate(true);
    // With scaled time at zero, any progress shows that SetUpdate(true) on the sequence also
    // governs the move inside it.
    hx::Time::SetTimeScale(0);
    Run(0.5f);
    EXPECT_NEAR(t.position().x, 5, 1e-3);
}

}  // namespace
