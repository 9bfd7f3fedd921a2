/*
 * Tests at which point of a frame a coroutine resumes, and what ends it. PhaseLog writes the frame
 * phases into the same list as the routines, so their interleaving can be compared as one
 * sequence. A routine belongs to the component that started it, runs at once up to its first wait,
 * and is then resumed by engine steps of 1/60 s. Disabling or destroying the owner, or stopping
 * the routine, ends it. Most tests step once first, so that the owner's Start is out of the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

using hx::Engine;
using hx::GameObject;
using hx::Routine;

// Logs each frame phase, so routine resumptions can be placed between them.
class PhaseLog : public hx::Component {
public:
    std::vector<std::string>* log = nullptr;
    void FixedUpdate() override { log->push_back("fixed"); }
    void Update() override { log->push_back("update"); }
    void LateUpdate() override { log->push_back("late"); }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        hx::Log::SetConsole(false);
        owner = GameObject::Create("Owner")->AddComponent<PhaseLog>();
        owner->log = &log;
    }
    Engine engine;
    std::vector<std::string> log;
    PhaseLog* owner = nullptr;
};

// The label is taken by value because it is needed after the caller's temporary string is gone;
// the coroutine frame keeps the copy. The log is only a reference and must outlive the routine.
Routine Mark(std::vector<std::string>& log, std::string what) {
    log.push_back(what + ":start");
    co_await hx::NextFrame();
    log.push_back(what + ":next");
    co_await hx::EndOfFrame();
    log.push_back(what + ":eof");
    co_await hx::FixedStep();
    log.push_back(what + ":fixed");
}

TEST_F(RoutineTest, WaitsResumeAtTheirPhaseOfTheFrame) {
    engine.Step();  // Start has run
    log.clear();
    owner->StartCoroutine(Mark(log, "r"));
    EXPECT_EQ(log, (std::vector<std::string>{"r:start"}));  // runs at once up to its first wait
    log.clear();
    engine.Step();  // t = 2/60: one fixed step
    // NextFrame resumes after Update but before LateUpdate, and EndOfFrame after LateUpdate. The
    // FixedStep wait begins after this frame's fixed step, so it has to wait for the one in the
    // next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"fixed", "update", "r:next", "late", "r:eof"}));
    log.clear();
    engine.Step();  // t = 3/60: 0.05 > 0.04, the second fixed step
    EXPECT_EQ(log, (std::vector<std::string>{"fixed", "r:fixed", "update", "late"}));
}

Routine WaitSeconds(std::vector<float>& at, float seconds, bool real) {
    if (real) {
        co_await hx::WaitForSecondsRealtime(seconds);
    } else {
        co_await hx::WaitForSeconds(seconds);
    }
    // Records game time for both kinds of wait, whichever clock ended the wait.
    at.push_back(hx::Time::time());
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    std::vector<float> scaled, real;
    engine.Step();
    owner->StartCoroutine(WaitSeconds(scaled, 0.5f, false));
    owner->StartCoroutine(WaitSeconds(real, 0.5f, true));
    // At half speed, 0.6 s of running is 0.3 s of game time, enough for the real wait only. A
    // further 0.5 s brings the total to 0.55 s, which passes the scaled wait of 0.5 s.
    hx::Time::SetTimeScale(0.5f);
    engine.RunFor(0.6f);
    EXPECT_TRUE(scaled.empty());  // only 0.3 s of game time has passed
    ASSERT_EQ(real.size(), 1u);
    engine.RunFor(0.5f);
    ASSERT_EQ(scaled.size(), 1u);
    EXPECT_GE(scaled[0], hx::Time::time() - 0.5f);
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child:start");
    co_await hx::NextFrame();
    log.push_back("child:end");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent:start");
    // The child starts at once inside the parent's turn, and the parent goes on only when the
    // child has ended.
    co_await Child(log);
    log.push_back("parent:after");
    co_await Routine{};  // awaiting an empty routine does not wait
    log.push_back("parent:end");
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentWhenItEnds) {
    engine.Step();
    log.clear();
    owner->StartCoroutine(Parent(log));
    engine.Step();
    // Both start lines come from StartCoroutine, before the step. When the child ends, the parent
    // continues in the same resumption, so nesting costs no extra frame.
    std::vector<std::string> expected{"parent:start", "child:start",  "fixed",      "update",
                                      "child:end",    "parent:after", "parent:end", "late"};
    EXPECT_EQ(log, expected);
}

// Counts before it waits, so ticks is 1 right after the start and grows by one per frame: after n
// steps it is n + 1.
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await hx::NextFrame();
    }
}

TEST_F(RoutineTest, DisablingOrDestroyingTheOwnerStopsItsRoutines) {
    int a = 0, b = 0;
    engine.Step();
    owner->StartCoroutine(Forever(a));
    auto* other = GameObject::Create("Other")->AddComponent<PhaseLog>();
    other->log = &log;
    other->StartCoroutine(Forever(b));
    engine.Step(2);
    // One tick at the start plus two frames gives 3. Routine b stands at 3 as well and gains one
    // more in the frame that destroys its owner.
    EXPECT_EQ(a, 3);
    owner->SetEnabled(false);
    GameObject::Destroy(&other->gameObject());
    engine.Step();  // the object lives to the end of this frame, so its routine runs once more
    EXPECT_EQ(b, 4);
    engine.Step(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    // Stopped routines must also leave the scheduler and not merely stop counting.
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopOneLeavesTheOthersAndAHandleReportsTheEnd) {
    int a = 0, b = 0;
    engine.Step();
    auto ha = owner->StartCoroutine(Forever(a));
    auto hb = owner->StartCoroutine(Forever(b));
    owner->StopCoroutine(ha);
    EXPECT_FALSE(ha.IsRunning());
    engine.Step(2);
    // Only the tick from the start remains for a, while b has 1 + 2 = 3.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    owner->StopAllCoroutines();
    EXPECT_FALSE(hb.IsRunning());
}

Routine StopsItself(hx::Component* self, int& after) {
    co_await hx::NextFrame();
    self->StopAllCoroutines();
    ++after;  // runs to the next suspension point, then the frame is freed
    co_await hx::NextFrame();
    ++after;
}

TEST_F(RoutineTest, ARoutineMayStopItsOwnOwnersRoutines) {
    int after = 0;
    engine.Step();
    owner->StartCoroutine(StopsItself(owner, after));
    // Three steps leave room for the second increment, so a result of 1 shows that the routine was
    // not resumed after it stopped itself.
    engine.Step(3);
    EXPECT_EQ(after, 1);
}

Routine UntilFlag(bool& flag, int& done) {
    // The flag is captured by reference, so the routine sees the change the test makes later. The
    // flag must therefore outlive the routine.
    co_await hx::WaitUntil([&] { return flag; });
    ++done;
}

Routine AwaitHandle(hx::RoutineHandle h, int& done) {
    co_await h;
    ++done;
}

TEST_F(RoutineTest, ConditionsAndOtherRoutinesCanBeAwaited) {
    bool flag = false;
    int untilDone = 0, handleDone = 0;
    engine.Step();
    auto h = owner->StartCoroutine(UntilFlag(flag, untilDone));
    owner->StartCoroutine(AwaitHandle(h, handleDone));
    engine.Step(3);
    EXPECT_EQ(untilDone + handleDone, 0);
    flag = true;
    // Two frames leave time for the condition to be noticed and for the routine waiting on the
    // first one to follow.
    engine.Step(2);
    EXPECT_EQ(untilDone, 1);
    EXPECT_EQ(handleDone, 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveOwnerWarnsAndDoesNothing) {
    int ticks = 0;
    owner->gameObject().SetActive(false);
    hx::Log::StartCapture();
    auto h = owner->StartCoroutine(Forever(ticks));
    // This local log hides the fixture's list of the same name, so the checks below look at
    // captured log entries.
    auto log = hx::Log::StopCapture();
    EXPECT_FALSE(h.IsRunning());
    // Not even the part before the first wait runs, which would have made ticks 1.
    EXPECT_EQ(ticks, 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].level, hx::ELogLevel::Warning);
}

}  // namespace
