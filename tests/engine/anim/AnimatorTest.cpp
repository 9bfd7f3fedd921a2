#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Colored.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace {

using hx::Animator;
using hx::GameObject;
using hx::Json;

class Tinted : public hx::Component, public hx::IColored {
public:
    hx::Color GetColor() const override { return color; }
    void SetColor(hx::Color c) override { color = c; }
    hx::Color color = hx::Color::White();
};

// A popup-like controller: shows, idles, hides; a character with a throw and a warning.
const char* kController = R"({
  "defaultState": "popup_show",
  "parameters": [{"name": "Warning", "type": "Bool", "default": false},
                 {"name": "Throw", "type": "Trigger"}],
  "states": [
    {"name": "popup_show", "length": 0.5,
     "motion": [{"property": "Scale", "from": 0, "to": 1},
                {"property": "Position", "target": "Panel", "from": [0, -2], "to": [0, 0]},
                {"property": "Alpha", "target": "Panel", "from": 0, "to": 1, "end": 0.25}],
     "events": [{"name": "ShowAnimationSound", "time": 0},
                {"name": "AfterShowAnimation", "time": 0.5}]},
    {"name": "idle", "length": 1, "loop": true,
     "motion": [{"property": "Rotation", "from": 0, "to": 360}],
     "events": [{"name": "Tick", "time": 0.5}]},
    {"name": "throw", "length": 0.25,
     "motion": [{"property": "Scale", "to": 2, "ease": "OutQuad"}]},
    {"name": "warning", "length": 0.5, "loop": true, "clip": "warn_clip"},
    {"name": "popup_hide", "length": 0.5,
     "motion": [{"property": "Scale", "to": 0, "ease": "InBack"}],
     "events": [{"name": "AfterHideAnimation", "time": 0.5}]}
  ],
  "transitions": [
    {"from": "popup_show", "to": "idle", "hasExitTime": true, "exitTime": 1},
    {"from": "Any State", "to": "throw", "trigger": "Throw"},
    {"from": "throw", "to": "idle", "hasExitTime": true},
    {"from": "idle", "to": "warning", "bool": "Warning", "value": true},
    {"from": "warning", "to": "idle", "bool": "Warning", "value": false, "hasExitTime": true,
     "exitTime": 1}
  ]
})";

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        hx::Log::SetConsole(false);
        root = GameObject::Create("Popup");
        panel = GameObject::Create("Panel", &root->transform());
        tint = panel->AddComponent<Tinted>();
        // The panel gets its place before the animator is configured, because Position tracks are
        // offsets from the resting position: -2 to 0 moves y from 3 to 5, and x stays at 1.
        panel->transform().SetLocalPosition({1, 5, 0});
        animator = root->AddComponent<Animator>();
        json = Json::parse(kController);
        hx::RecordReader r(json, "Templates/Popup.json");
        animator->Configure(r);
        // Listeners are added after Configure, and still hear the event at time 0, because it
        // fires in the first frame and not while configuring.
        for (const char* e :
             {"ShowAnimationSound", "AfterShowAnimation", "Tick", "AfterHideAnimation"})
            animator->AddEventListener(e, [this, e] {
                events.push_back(std::string(e) + "@" + std::to_string(hx::Time::frameCount()));
            });
    }
    // Declared first, so the engine exists before the constructor body creates objects and is
    // destroyed after the other members. The pointers below are plain references to objects living
    // in it.
    hx::Engine engine;
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    Tinted* tint = nullptr;
    Animator* animator = nullptr;
    Json json;
    std::vector<std::string> events;
};

TEST_F(AnimatorTest, TheDefaultStatePlaysItsMotionAndEvents) {
    EXPECT_EQ(animator->currentStateName(), "popup_show");
    EXPECT_FLOAT_EQ(animator->currentStateLength(), 0.5f);
    engine.RunFor(0.25f);  // 15 frames
    EXPECT_NEAR(root->transform().localScale().x, 0.5f, 1e-3);
    EXPECT_NEAR(panel->transform().localPosition().y, 5 - 1, 1e-3);  // offset from its rest
    EXPECT_NEAR(panel->transform().localPosition().x, 1, 1e-3);
    EXPECT_NEAR(tint->color.a, 1, 1e-3);  // the alpha track ends at 0.25 s
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3);
    engine.RunFor(0.25f);
    EXPECT_NEAR(root->transform().localScale().x, 1, 1e-3);
    EXPECT_EQ(events, (std::vector<std::string>{"ShowAnimationSound@1", "AfterShowAnimation@30"}));
    EXPECT_EQ(animator->currentStateName(), "idle");  // by exit time, in the same update
}

TEST_F(AnimatorTest, LoopingStatesRepeatTheirEventsOncePerPass) {
    // Play comes before the first frame, so popup_show is left before its event at time 0 can
    // fire, and only Tick is recorded.
    animator->Play("idle");
    engine.RunFor(2.5f);
    // The event sits at 0.5 s of a one-second loop, so it fires at 0.5, 1.5 and 2.5 s, which are
    // frames 30, 90 and 150.
    EXPECT_EQ(events, (std::vector<std::string>{"Tick@30", "Tick@90", "Tick@150"}));
    EXPECT_NEAR(root->transform().localRotation(), 180, 0.1f);
    // Normalized time keeps counting whole passes and doesn't wrap to 0.5, while the rotation
    // follows the fraction: half of 360 is 180.
    EXPECT_NEAR(animator->normalizedTime(), 2.5f, 1e-3);
}

TEST_F(AnimatorTest, ATriggerFromAnyStateIsUsedUpByItsTransition) {
    animator->Play("idle");
    engine.Step();
    animator->SetTrigger("Throw");
    EXPECT_TRUE(animator->GetTrigger("Throw"));
    engine.Step();
    EXPECT_EQ(animator->currentStateName(), "throw");
    EXPECT_FALSE(animator->GetTrigger("Throw"));
    engine.RunFor(0.1f);
    EXPECT_GT(root->transform().localScale().x, 1);  // from the scale it had on entry
    // Together with the 0.1 s before, this goes past the throw's length of 0.25 s, so the exit
    // transition has been taken.
    engine.RunFor(0.2f);
    EXPECT_EQ(animator->currentStateName(), "idle");  // back at the throw's end
    // Any State does not re-enter the state it is in unless told to.
    animator->Play("throw");
    animator->SetTrigger("Throw");
    engine.Step();
    EXPECT_EQ(animator->currentStateName(), "throw");
    // One frame of a 0.25 s state is about 0.067. The value shows that time simply ran on from
    // Play and that the trigger didn't start the state again.
    EXPECT_NEAR(animator->normalizedTime(), (1 / 60.0f) / 0.25f, 1e-3);
}

TEST_F(AnimatorTest, BoolTransitionsWithAndWithoutExitTime) {
    animator->Play("idle");
    animator->SetBool("Warning", true);
    engine.Step();
    EXPECT_EQ(animator->currentStateName(), "warning");  // no exit time: at once
    EXPECT_EQ(animator->currentClipName(), "warn_clip");
    animator->SetBool("Warning", false);
    // Half of the 0.5 s loop has passed. The condition is already met, but the transition has an
    // exit time of 1 and must wait; the 0.3 s below carry it over the end.
    engine.RunFor(0.25f);
    EXPECT_EQ(animator->currentStateName(), "warning");  // waits for the end of the loop
    engine.RunFor(0.3f);
    EXPECT_EQ(animator->currentStateName(), "idle");
    EXPECT_FALSE(animator->GetBool("Warning"));
    // Reading a parameter that the controller doesn't declare gives false.
    EXPECT_FALSE(animator->GetBool("Unknown"));
}

TEST_F(AnimatorTest, PlayStartsAStateFromItsStart) {
    engine.RunFor(0.2f);
    animator->Play("popup_hide");
    EXPECT_EQ(animator->normalizedTime(), 0);
    // Read right after Play: starting popup_hide leaves the scale where popup_show had brought it,
    // and its track, which has no "from", runs from there to 0.
    float before = root->transform().localScale().x;
    engine.RunFor(0.5f);
    EXPECT_NEAR(root->transform().localScale().x, 0, 1e-3);
    // 12 frames of popup_show and 30 of popup_hide make frame 42. The replay below adds another 30
    // and ends on 72.
    EXPECT_EQ(events.back(), "AfterHideAnimation@42");
    EXPECT_GT(before, 0);
    animator->Play("popup_hide");  // again: from the start, events again
    engine.RunFor(0.5f);
    EXPECT_EQ(events.back(), "AfterHideAnimation@72");
    hx::Log::StartCapture();
    // An unknown name logs one line and leaves the current state alone.
    animator->Play("nope");
    EXPECT_EQ(hx::Log::StopCapture().size(), 1u);
    EXPECT_EQ(animator->currentStateName(), "popup_hide");
}

TEST_F(AnimatorTest, UnscaledAnimatorsPlayOverAPausedGame) {
    // This object has no Panel child, so two of the three tracks find no target here; the Scale
    // track on the object itself plays regardless.
    GameObject* other = GameObject::Create("Other");
    auto* a = other->AddComponent<Animator>();
    hx::RecordReader r(json, "Templates/Popup.json");
    a->Configure(r);
    a->SetUpdateMode(hx::EAnimatorUpdateMode::UnscaledTime);
    hx::Time::SetTimeScale(0);
    engine.RunFor(0.25f);
    EXPECT_NEAR(other->transform().localScale().x, 0.5f, 1e-3);
    // The start value of popup_show has been applied, but without game time the scale never leaves
    // 0.
    EXPECT_EQ(root->transform().localScale().x, 0);  // the game-time one stands
}

TEST_F(AnimatorTest, SpeedScalesTheStateAndListenersOfDeadOwnersAreDropped) {
    GameObject* listener = GameObject::Create("Listener");
    int calls = 0;
    animator->AddEventListener(
        "AfterShowAnimation", [&] { ++calls; }, listener);
    // The owner passed with the listener is destroyed before the event is due, so the callback
    // must not run.
    GameObject::Destroy(listener);
    animator->SetSpeed(2);
    engine.RunFor(0.25f);
    EXPECT_EQ(animator->currentStateName(), "idle");
    EXPECT_EQ(calls, 0);
    // At double speed the 0.5 s state takes 0.25 s, which is 15 frames. ClipLength still reports
    // the length from the recipe, and 0 for a name it doesn't know.
    EXPECT_EQ(events.back(), "AfterShowAnimation@15");
    EXPECT_FLOAT_EQ(animator->ClipLength("popup_show"), 0.5f);
    EXPECT_FLOAT_EQ(animator->ClipLength("none"), 0);
}

TEST_F(AnimatorTest, AListenerMayChangeTheStateMidEvents) {
    // The fixture's own listener for this event was added earlier and records it first; this one
    // then leaves the state while its events are being handed out. Nothing more from popup_show
    // may follow.
    animator->AddEventListener("ShowAnimationSound", [this] { animator->Play("popup_hide"); });
    engine.Step();
    EXPECT_EQ(animator->currentStateName(), "popup_hide");
    EXPECT_EQ(events, std::vector<std::string>{"ShowAnimationSound@1"});
}

// Holds its state at the start by setting the animator's speed to 0, and lets it go once the delay
// has run out. This works only because OnStateUpdate is still called, with a dt that the speed
// doesn't scale. The delay is used up as it counts and isn't refilled on a new entry.
struct Counting : hx::AnimatorStateBehaviour {
    float delay = 0;
    std::vector<std::string>* log = nullptr;
    void Configure(const hx::RecordReader& r) override { r.Field("delay", delay); }
    void OnStateEnter(Animator& a) override {
        if (log) log->push_back("enter");
        a.SetSpeed(0);  // waits, as a delayed start does
    }
    void OnStateUpdate(Animator& a, float dt) override {
        delay -= dt;
        if (delay <= 0) a.SetSpeed(1);
    }
    void OnStateExit(Animator&) override {
        if (log) log->push_back("exit");
    }
};

TEST(AnimatorBehaviourTest, RecipeBehavioursAreBuiltByTypeAndToldOfTheirState) {
    hx::Engine engine;
    hx::Log::SetConsole(false);
    // The type has to be registered before Configure reads the recipe, which names it as a string.
    hx::AnimatorStateBehaviours::Register<Counting>("Counting");
    Json j = Json::parse(R"({"states": [
        {"name": "a", "length": 0.5, "motion": [{"property": "Scale", "from": 0, "to": 1}],
         "behaviours": [{"type": "Counting", "delay": 0.25}]},
        {"name": "b"}],
      "transitions": [{"from": "a", "to": "b", "hasExitTime": true}]})");
    GameObject* go = GameObject::Create("Star");
    auto* animator = go->AddComponent<Animator>();
    hx::RecordReader r(j, "Templates/Star.json");
    animator->Configure(r);
    ASSERT_EQ(animator->GetBehaviours("a").size(), 1u);
    auto* b = static_cast<Counting*>(animator->GetBehaviours("a")[0]);
    std::vector<std::string> log;
    // The log is attached after Configure, so the first entry into the default state goes
    // unrecorded and the list begins with an exit.
    b->log = &log;
    animator->Play("a");
    engine.RunFor(0.25f);
    EXPECT_EQ(go->transform().localScale().x, 0);  // still waiting
    // The 0.25 s delay is over by now, and 0.5 s is enough to play the state to its end and take
    // the exit transition.
    engine.RunFor(0.5f);
    EXPECT_EQ(animator->currentStateName(), "b");
    // Play left the state entered when the controller was set, and entered it again.
    EXPECT_EQ(log, (std::vector<std::string>{"exit", "enter", "exit"}));
}

TEST(AnimatorRecipeTest, TemplatesBuildAnimatorsAndBadRecipesSayWhy) {
    hx::Engine engine;
    hx::Log::SetConsole(false);
    struct Bad {
        const char* json;
        const char* expected;
    };
    // Each recipe is valid JSON with a single mistake in it, and the message has to name that
    // mistake.
    const Bad cases[] = {
        {R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "zz"}]})",
         "unknown state \"zz\""},
        {R"({"states": [{"name": "a"}, {"name": "a"}]})", "two states named"},
        {R"({"states": [{"name": "a"}], "defaultState": "b"})", "unknown default state"},
        {R"({"states": [{"name": "a", "motion": [{"property": "Wobble", "to": 1}]}]})",
         "unknown value \"Wobble\""},
        {R"({"states": [{"name": "a", "length": -1}]})", "must not be negative"},
        {R"({"states": [{"name": "a", "motion": [{"property": "Scale"}]}]})", "to' is missing"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.json);
        Json j = Json::parse(c.json);
        GameObject* go = GameObject::Create("Bad");
        auto* a = go->AddComponent<Animator>();
        // Capture covers only the reading of the recipe, so the count of one means that one
        // mistake gives one message.
        hx::Log::StartCapture();
        hx::RecordReader r(j, "Templates/Bad.json");
        a->Configure(r);
        auto log = hx::Log::StopCapture();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].text.find(c.expected), std::string::npos) << log[0].text;
        EXPECT_TRUE(a->currentStateName().empty());  // nothing half-built
        // An animator left without states must still get through a frame.
        engine.Step();
    }
    engine.templates().RegisterComponent<Animator>("Animator");
    // A builder makes the template in code: it is given the new root and adds to it. The JSON and
    // its reader are locals that end with the call, so the animator must not hold on to them.
    engine.templates().RegisterBuilder("Spinner", [](GameObject& root) {
        Json j = Json::parse(R"({"states": [{"name": "spin", "length": 1, "loop": true,
                                "motion": [{"property": "Rotation", "from": 0, "to": 90}]}]})");
        hx::RecordReader r(j, "Spinner");
        root.AddComponent<Animator>()->Configure(r);
    });
    GameObject* spinner = engine.templates().Instantiate("Spinner");
    ASSERT_NE(spinner, nullptr);
    engine.RunFor(0.5f);
    // Half of the one-second turn from 0 to 90 degrees.
    EXPECT_NEAR(spinner->transform().localRotation(), 45, 0.1f);
}

}  // namespace
