/*
 * Tests the order in which the engine calls its components, and what becomes of objects as they
 * are switched off, destroyed or carried across scenes. Recorder and a few smaller components
 * append "name.Call" to the vector behind g_calls; the tests advance frames with Engine::Step and
 * compare that list. GameObject::Create and the lookups take no engine argument and work on the
 * one that is alive, which the fixture owns. The last part tests the service store without an
 * engine and logs destructor calls through g_gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

using hx::Component;
using hx::Engine;
using hx::GameObject;

// Points at the running fixture's list and is null once TearDown has run. Components reach it as a
// global because the engine calls them without any link to the fixture.
std::vector<std::string>* g_calls = nullptr;

// Records every lifecycle call it receives, tagged with its object's name.
class Recorder : public Component {
public:
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const char* what) {
        // The fixture's engine is destroyed after TearDown, so a callback made during that
        // destruction finds null here and must be dropped.
        if (g_calls) g_calls->push_back(name() + "." + what);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls = &calls;
        hx::Log::SetConsole(false);
    }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    // Declared after calls, so it is destroyed first, while the vector still exists.
    Engine engine;
};

TEST_F(LifecycleTest, CallsRunInLifecycleOrderAcrossOneFrame) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    // On an active object AddComponent runs Awake and OnEnable before it returns; Start waits for
    // the next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    calls.clear();
    engine.Step();  // 1/60 s: no fixed step is due yet (0.02 s)
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Start", "A.Update", "A.LateUpdate"}));
    calls.clear();
    engine.Step();  // 2/60 s > 0.02 s: one fixed step, before Update
    EXPECT_EQ(calls, (std::vector<std::string>{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    calls.clear();
    GameObject::Destroy(go);
    EXPECT_TRUE(go->IsPendingDestroy());
    engine.Step(1);
    // Looks at the last two entries only, so the test leaves open whether a pending object still
    // gets its Update in that frame.
    EXPECT_EQ(calls.back(), "A.OnDestroy");
    EXPECT_EQ(calls[calls.size() - 2], "A.OnDisable");
}

// Awake is owed until the object and its parents are active, and is then paid once: the second
// activation brings OnEnable without another Awake.
TEST_F(LifecycleTest, InactiveObjectsAwakeOnlyWhenFirstActivated) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    // The child is itself active; it is the inactive parent that holds its Awake back.
    GameObject* child = GameObject::Create("C", &parent->transform());
    child->AddComponent<Recorder>();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    calls.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"C.OnDisable", "C.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButNeverUpdates) {
    GameObject* go = GameObject::Create("A");
    GameObject* holder = GameObject::Create("H");
    // The holder must be inactive while the component is added. On an active object AddComponent
    // would have run OnEnable before SetEnabled(false) could prevent it.
    holder->SetActive(false);
    auto* r = holder->AddComponent<Recorder>();
    r->SetEnabled(false);
    // Activation wakes a disabled component too, but withholds OnEnable, Start and the frame
    // calls.
    holder->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"H.Awake"}));
    engine.Step(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"H.Awake"}));
    r->SetEnabled(true);
    engine.Step();
    // Entry 0 is still H.Awake. Start was held back through the earlier steps and comes now, after
    // the first OnEnable.
    EXPECT_EQ(calls[1], "H.OnEnable");
    EXPECT_EQ(calls[2], "H.Start");
    (void)go;
}

TEST_F(LifecycleTest, HandlesReadEmptyOnlyAfterTheFrameEnds) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    hx::Ref<GameObject> goRef(go);
    hx::Ref<Recorder> compRef(r);
    hx::Ref<hx::Transform> childRef(&GameObject::Create("Child", &go->transform())->transform());
    GameObject::Destroy(go);
    EXPECT_TRUE(goRef);  // still there until the end of the frame
    engine.Step();
    EXPECT_FALSE(goRef);
    // Neither the component nor the child was passed to Destroy; both go because their object
    // does.
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(childRef);  // children go with their parent
    // A handle whose target is gone compares equal to nullptr, although nobody reset it.
    EXPECT_TRUE(goRef == nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    GameObject::Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);  // hidden from lookups at once
    engine.Step();
    EXPECT_TRUE(hx::IsAlive(go));
    EXPECT_EQ(go->components().size(), 1u);  // the transform
}

TEST_F(LifecycleTest, DestroyInsideOnDestroyIsCarriedOutInTheSameFrame) {
    // Asks for another destruction while the engine is already carrying out pending ones, so the
    // work grows as it is being done.
    struct Chain : Component {
        GameObject* next = nullptr;
        void OnDestroy() override { GameObject::Destroy(next); }
    };
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->AddComponent<Chain>()->next = b;
    hx::Ref<GameObject> rb(b);
    GameObject::Destroy(a);
    // One Step has to finish both: A's OnDestroy requests B's destruction, and B must be gone
    // before the step returns.
    engine.Step();
    EXPECT_FALSE(rb);
}

// A path names each level from the root down, while a bare name also finds a nested object.
// Transform::Find starts below its own transform, so its path leaves out "No_Main".
TEST_F(LifecycleTest, FindsComponentsAndObjectsByPath) {
    GameObject* root = GameObject::Create("No_Main");
    GameObject* info = GameObject::Create("Info", &root->transform());
    GameObject* amount = GameObject::Create("Amount", &info->transform());
    amount->AddComponent<Recorder>();
    EXPECT_EQ(GameObject::Find("No_Main/Info/Amount"), amount);
    EXPECT_EQ(GameObject::Find("Amount"), amount);
    EXPECT_EQ(root->transform().Find("Info/Amount"), &amount->transform());
    // Amount stays active itself, but an inactive parent is enough to hide it from the lookups.
    // Passing true to FindObjectOfType includes such objects.
    info->SetActive(false);
    EXPECT_EQ(GameObject::Find("No_Main/Info/Amount"), nullptr);
    EXPECT_EQ(hx::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(hx::FindObjectOfType<Recorder>(true), nullptr);
}

// LoadScene("one") has built its objects without a Step, since InOne is found before the first
// one. The asynchronous load leaves the old scene standing until the next Step.
TEST_F(LifecycleTest, SceneLoadReplacesTheSceneOnALaterFrameAndKeepsSurvivors) {
    engine.scenes().Register("one", [] { GameObject::Create("InOne"); });
    engine.scenes().Register("two", [] { GameObject::Create("InTwo"); });
    engine.scenes().LoadScene("one");
    GameObject* keeper = GameObject::Create("Keeper");
    // Without this call the keeper would belong to scene "one" and go with it.
    GameObject::DontDestroyOnLoad(keeper);
    auto op = engine.scenes().LoadSceneAsync("two");
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(GameObject::Find("InOne"), nullptr);
    engine.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.scenes().GetActiveScene().name, "two");
    EXPECT_EQ(GameObject::Find("InOne"), nullptr);
    EXPECT_NE(GameObject::Find("InTwo"), nullptr);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
}

TEST_F(LifecycleTest, AnExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created first, so its Update throws before the recorder's turn in the same phase. Finding
    // A.Update afterwards shows that the exception ended one call and not the phase.
    GameObject::Create("T")->AddComponent<Thrower>();
    GameObject::Create("A")->AddComponent<Recorder>();
    hx::Log::StartCapture();
    engine.Step();
    auto log = hx::Log::StopCapture();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].text.find("boom"), std::string::npos);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "A.Update"), calls.end());
}

// Overrides only Update; its subclass adds LateUpdate; a data holder overrides no phase.
struct OnlyUpdates : Component {
    void Update() override {
        if (g_calls) g_calls->push_back(name() + ".Update");
    }
};
struct AlsoLate : OnlyUpdates {
    void LateUpdate() override {
        if (g_calls) g_calls->push_back(name() + ".LateUpdate");
    }
};
struct DataHolder : Component {
    int value = 0;
};

TEST_F(LifecycleTest, AComponentIsListedOnlyInThePhasesItsTypeOverrides) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<DataHolder>();
    go->AddComponent<OnlyUpdates>();
    go->AddComponent<AlsoLate>();
    go->AddComponent<Recorder>();
    EXPECT_EQ(hx::PhasesOverriddenBy<DataHolder>(), 0);
    // The result is a bit mask, and the Update that AlsoLate inherits from OnlyUpdates counts as
    // overridden.
    EXPECT_EQ(hx::PhasesOverriddenBy<AlsoLate>(),
              hx::PhaseBit(hx::EPhase::Update) | hx::PhaseBit(hx::EPhase::LateUpdate));
    EXPECT_EQ(engine.PhaseListSize(hx::EPhase::FixedUpdate), 1);  // the recorder
    // OnlyUpdates, AlsoLate and Recorder make three; LateUpdate has two, as OnlyUpdates lacks it,
    // and DataHolder is in neither list.
    EXPECT_EQ(engine.PhaseListSize(hx::EPhase::Update), 3);
    EXPECT_EQ(engine.PhaseListSize(hx::EPhase::LateUpdate), 2);
    EXPECT_EQ(engine.PhaseListSize(hx::EPhase::ApplicationFocus), 0);

    // Objects that do nothing each frame (a field of pinned balls) leave the lists as they are.
    for (int i = 0; i < 100; ++i) GameObject::Create("Idle")->AddComponent<DataHolder>();
    EXPECT_EQ(engine.PhaseListSize(hx::EPhase::Update), 3);
    GameObject::Destroy(go);
    engine.Step();
    EXPECT_EQ(engine.PhaseListSize(hx::EPhase::Update), 0);
    EXPECT_EQ(engine.PhaseListSize(hx::EPhase::LateUpdate), 0);
}

TEST_F(LifecycleTest, EachPhaseRunsInCreationOrderWhileComponentsComeAndGo) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<AlsoLate>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<OnlyUpdates>();
    GameObject* c = GameObject::Create("C");
    c->AddComponent<AlsoLate>();
    // A component added later to the first object still runs after the others.
    a->AddComponent<OnlyUpdates>();
    engine.Step();
    // Each phase finishes for every component before the next begins. The second "A.Update" comes
    // from the component added last, so the order is by component and not by object.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Update", "B.Update", "C.Update", "A.Update",
                                               "A.LateUpdate", "C.LateUpdate"}));
    calls.clear();
    GameObject::Destroy(b);
    // C is off for one frame and returns after D was made, yet the final list has C before D: a
    // component that is switched on again regains the place its creation gave it.
    c->SetActive(false);
    engine.Step();
    GameObject::Create("D")->AddComponent<AlsoLate>();
    c->SetActive(true);
    calls.clear();
    engine.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Update", "C.Update", "A.Update", "D.Update",
                                               "A.LateUpdate", "C.LateUpdate", "D.LateUpdate"}));
}

TEST(EngineContext, TwoEnginesInTurnShareNothing) {
    {
        // The inner block ends the first engine's life before the second is built, so anything the
        // second finds would have survived in shared state.
        Engine first;
        GameObject::Create("Leftover");
        first.services().Set(std::make_shared<int>(7));
    }
    Engine second;
    EXPECT_EQ(GameObject::Find("Leftover"), nullptr);
    EXPECT_EQ(second.services().Get<int>(), nullptr);
}

}  // namespace

namespace {

// Services whose destructors reach for others while the engine goes away, as game singletons
// do (a boost resource unsubscribing from the event bus).
struct LateService {
    int value = 0;
};
// Used by the destructors below without a null check, so it must stay set until the last Newcomer
// and Leaver are gone.
std::vector<std::string>* g_gone = nullptr;
struct Newcomer {
    ~Newcomer() { g_gone->push_back("newcomer"); }
};
struct Leaver {
    ~Leaver() {
        g_gone->push_back("leaver");
        // Many new services, so the store grows while it is being emptied.
        hx::ServiceStore* store = owner;
        // The store must still accept and find services while Leaver's own entry is being removed
        // from it.
        store->Set(std::make_shared<Newcomer>());
        // The stored number is not checked; the point is that Set and Get both work in the middle
        // of the emptying.
        store->Set(std::make_shared<LateService>())->value = store->Get<Newcomer>() ? 1 : 0;
    }
    // Must be set before the store is destroyed, as the destructor uses it unchecked. The store
    // owns the Leaver, so this points back without owning.
    hx::ServiceStore* owner = nullptr;
};

TEST(ServiceStore, ADestructorThatCreatesServicesWhileTheStoreEmptiesIsSafeAndTheyGoToo) {
    std::vector<std::string> gone;
    g_gone = &gone;
    {
        hx::ServiceStore store;
        store.Set(std::make_shared<Leaver>())->owner = &store;
    }
    // The newcomer was created during the emptying and is still destroyed before the store's life
    // ends, so one pass over the original entries would not be enough.
    EXPECT_EQ(gone, (std::vector<std::string>{"leaver", "newcomer"}));
    g_gone = nullptr;
}

}  // namespace
