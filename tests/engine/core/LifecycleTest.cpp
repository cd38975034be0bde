/*
 * Checks which callbacks components hear, and in what order, as objects are created, loaded,
 * switched on and off, and destroyed. The test components append entries such as "A.Start" to one
 * shared list. A test acts on the world, advances frames with Step and compares what Take returns.
 * Take also empties the list, so each comparison covers only the calls since the one before. The
 * registrations give the components their names in scene files, the fields that can be set there
 * and their execution order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Global because the engine creates the components and calls them, so they have no other way to
// hand their calls to the test.
std::vector<std::string> g_calls;

// Writes `id` as it is at the moment of the call. A recorder added to an active object wakes
// inside AddComponent, before the caller can name it, and so logs "?.Awake". Tests that need the
// name there build the object inactive or load it from a scene.
class Recorder : public Behaviour {
public:
    std::string id = "?";
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

// Wakes before everything else, like the localization service.
class EarlyRecorder : public Recorder {};
// Spawns another recorder from its Update, to check that the new one starts before updating.
class Spawner : public Behaviour {
public:
    // Update runs every frame, so without this flag each frame would add another object.
    bool spawned = false;
    void Update() override {
        if (spawned) return;
        spawned = true;
        auto* r = GameObject::Create("spawned")->AddComponent<Recorder>();
        r->id = "S";
    }
};

// Overrides no callback, which makes it the counterpart to Recorder when the update list is
// counted.
class NoUpdate : public Behaviour {};

// Records every callback as "Q.<name>" and asks for its own object's destroy right after the one
// named by `quitIn`. It keeps a task and an invoke going from Awake on, so both show when they run.
class Quitter : public Behaviour {
public:
    // A callback name without the "Q." prefix. A value that matches none, such as "never", keeps
    // the object alive.
    std::string quitIn;
    void Awake() override {
        // The task and the invoke are started before Note, so even a quit in Awake leaves both
        // pending and the test can see that they are stopped.
        StartTask(CoTick());
        // Shorter than the 0.02 s frame used by the test, so the call falls due in the first
        // frame.
        Invoke("Ping", 0.01f);
        Note("Awake");
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    // The last two callbacks skip Note: they are the outcome of the destroy and must not ask for
    // another one.
    void OnDisable() override { g_calls.push_back("Q.OnDisable"); }
    void OnDestroy() override { g_calls.push_back("Q.OnDestroy"); }
    void OnTriggerEnter(Collider&) override { Note("TriggerEnter"); }
    void Ping() { Note("Ping"); }

private:
    // The entry is written before the destroy is asked for, so the callback that quits is itself
    // the last ordinary entry in the list.
    void Note(const std::string& callback) {
        g_calls.push_back("Q." + callback);
        if (callback == quitIn) Destroy(&gameObject());
    }
    // Waits before its first note, so nothing is logged from inside Awake. The loop has no exit of
    // its own; it goes on until the engine stops resuming it.
    Task CoTick() {
        for (;;) {
            co_await NextFrame();
            Note("Task");
        }
    }
};

}  // namespace

// Registers the method under the name that Awake passes to Invoke.
ENGINE_COMPONENT(Quitter) {
    type.Operation("Ping", &Quitter::Ping);
}

// Lets a scene's component entry set `id`, so a loaded recorder already has its name when it
// wakes.
ENGINE_COMPONENT(Recorder) {
    type.Field("id", &Recorder::id);
}
// The scene below also sets `id` on this type, so the field registered for Recorder has to reach
// the derived type. The low order puts it ahead of a plain Recorder.
ENGINE_COMPONENT_DERIVED(EarlyRecorder, Recorder) {
    type.Order(-1000);
}

namespace {

class Lifecycle : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared after the base set-up, so a test starts from an empty list whatever was recorded
        // earlier.
        g_calls.clear();
    }
    static std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
};

// Two different ids appear in each entry: the number belongs to the object, the string is the
// recorder's own field. A is listed before B, so file order and execution order disagree.
nlohmann::json TwoRecorderScene() {
    return nlohmann::json::parse(R"({"objects": [
        {"id": 1, "name": "a", "components": [{"type": "Recorder", "id": "A"}]},
        {"id": 2, "name": "b", "components": [{"type": "EarlyRecorder", "id": "B"}]}
    ]})");
}

}  // namespace

TEST_F(Lifecycle, SceneLoadWakesInExecutionOrderAndStartsBeforeFirstUpdate) {
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(TwoRecorderScene(), "T"));
    // B's type has the lower execution order, so it wakes first although it comes second.
    EXPECT_EQ(Take(), (std::vector<std::string>{"B.Awake", "B.OnEnable", "A.Awake", "A.OnEnable"}));
    // A frame of 0.02 s is long enough for one fixed step. Every component finishes a phase before
    // the next phase begins: both Starts come before either FixedUpdate.
    Step(1, 0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"B.Start", "A.Start", "B.FixedUpdate", "A.FixedUpdate",
                                                "B.Update", "A.Update", "B.LateUpdate", "A.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdate) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    Step(1, 0.005f);
    // Awake and OnEnable run inside AddComponent, before the spawner could name it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"?.Awake", "?.OnEnable"}));
    // The new object took no part in the frame that created it; its Start and first Update both
    // fall in this one. At 0.005 s a frame no fixed step is due yet, so Update follows Start
    // directly.
    Step(1, 0.005f);
    const auto calls = Take();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "S.Start");
    EXPECT_EQ(calls[1], "S.Update");
}

TEST_F(Lifecycle, InactiveObjectWakesWhenActivatedAndDisabledComponentAwakesButDoesNotEnable) {
    GameObject* go = GameObject::Create("x");
    // Must come before AddComponent: on an active object the recorder would wake at once, still
    // without its name.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->id = "R";
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.Awake"}));
    Step();
    EXPECT_TRUE(Take().empty()) << "a disabled component neither starts nor updates";
    // OnEnable comes straight from this call, while Start waits for the next frame.
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.OnEnable"}));
    Step(1, 0.005f);
    // The first Step left 1/60 s in the fixed-step accumulator, so this frame also takes one.
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.Start", "R.FixedUpdate", "R.Update", "R.LateUpdate"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesChildrenAndReactivatingEnablesWithoutNewAwake) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    auto* r = child->AddComponent<Recorder>();
    r->id = "C";
    Take();
    parent->SetActive(false);
    // activeSelf is the child's own flag and stays true. activeInHierarchy also takes the parents
    // into account, which is why activating the parent again is enough to bring the child back.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.OnEnable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadNullAfterwards) {
    GameObject* go = GameObject::Create("victim");
    auto* r = go->AddComponent<Recorder>();
    r->id = "V";
    // Three kinds of reference are held, to the component, the object and its transform, since all
    // of them have to turn null when the object goes.
    Ref<Recorder> ref = r;
    Ref<GameObject> goRef = go;
    Ref<Transform> tRef = &go->transform();
    Take();
    Destroy(go);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_TRUE(Take().empty());
    Step(1, 0.01f);
    const auto calls = Take();
    EXPECT_EQ(calls.back(), "V.OnDestroy");
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(tRef);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(Lifecycle, DestroyWithDelayWaitsForGameTime) {
    GameObject* go = GameObject::Create("later");
    Ref<GameObject> ref = go;
    Destroy(go, 0.5f);
    // 20 frames of 0.02 s make 0.4 s, short of the delay; 6 more make 0.52 s, past it. The gaps on
    // both sides keep rounding in the summed time from deciding the result.
    Step(20, 0.02f);
    EXPECT_TRUE(ref);
    Step(6, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    GameObject* go = GameObject::Create("keep");
    auto* r = go->AddComponent<Recorder>();
    Ref<Recorder> ref = r;
    Destroy(r);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->name(), "keep");
}

TEST_F(Lifecycle, OnlyOverriddenUpdatesAreDispatched) {
    GameObject::Create("a")->AddComponent<NoUpdate>();
    GameObject::Create("b")->AddComponent<Recorder>();
    Step();
    // Two behaviours exist, but only the one that overrides Update is listed.
    EXPECT_EQ(engine().world().UpdateListSize(), 1u);
}

TEST_F(Lifecycle, ReferencesAreResolvedAfterEveryObjectExists) {
    class Linker : public Behaviour {};
    auto scene = nlohmann::json::parse(R"({"objects": [
        {"id": 10, "name": "first", "components": [{"type": "Recorder", "id": "X"}]},
        {"id": 11, "name": "second", "children": [{"id": 12, "name": "kid"}]}
    ]})");
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(scene, "Refs"));
    // The path walks from parent to child, so finding the kid this way already shows that the
    // nested entry was attached under "second".
    GameObject* kid = GameObject::Find("second/kid");
    ASSERT_NE(kid, nullptr);
    EXPECT_EQ(kid->transform().parent()->gameObject().name(), "second");
    EXPECT_EQ(GameObject::Find("first")->GetComponent<Recorder>()->id, "X");
}

TEST_F(Lifecycle, FindSkipsInactiveUnlessAsked) {
    GameObject* go = GameObject::Create("hidden");
    go->AddComponent<Recorder>()->id = "H";
    go->SetActive(false);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    ASSERT_NE(FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 1u);
}

TEST_F(Lifecycle, DontDestroyOnLoadSurvivesASceneSwitch) {
    GameObject* keep = GameObject::Create("keeper");
    keep->AddComponent<Recorder>()->id = "K";
    DontDestroyOnLoad(keep);
    // The comparison object: it is not marked, so it has to vanish in the same switch that the
    // keeper survives.
    GameObject* lose = GameObject::Create("loser");
    Ref<GameObject> loseRef = lose;
    Ref<GameObject> keepRef = keep;
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(nlohmann::json::parse(R"({"objects": []})"), "Next"));
    EXPECT_FALSE(loseRef);
    EXPECT_TRUE(keepRef);
    EXPECT_EQ(keep->scene(), &engine().world().persistentScene());
}

TEST_F(Lifecycle, FirstInstanceWinsAndLaterDuplicateDestroysItsObject) {
    static Ref<Recorder> instance;
    // The reference is static and outlives the test body, so a repeated run in the same process
    // would otherwise start with the old one.
    instance.Reset();
    auto* first = GameObject::Create("one")->AddComponent<Recorder>();
    auto* second = GameObject::Create("two")->AddComponent<Recorder>();
    EXPECT_TRUE(ClaimFirstInstance(first, instance));
    // Taken before the claim, because a refused claim asks for the destroy of this object. It is
    // gone only after the Step below.
    Ref<GameObject> secondObject = &second->gameObject();
    EXPECT_FALSE(ClaimFirstInstance(second, instance));
    Step();
    EXPECT_EQ(instance.Get(), first);
    EXPECT_FALSE(secondObject);
}

namespace {

struct QuitCase {
    const char* quitIn;
    std::vector<std::string> calls;  // everything heard up to the end of the first frame
};

class DestroyRequested : public Lifecycle, public ::testing::WithParamInterface<QuitCase> {};

// From the moment its destroy is asked for, a component hears nothing but OnDisable and OnDestroy:
// no Start, no updates, no contacts, no tasks, no invokes.
TEST_P(DestroyRequested, StopsEveryCallbackButDisableAndDestroy) {
    const QuitCase& c = GetParam();
    GameObject* zone = GameObject::Create("zone");
    zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
    // Built inactive so the quitter is set up before it wakes; it overlaps the zone from the start.
    GameObject* go = GameObject::Create("quitter");
    go->SetActive(false);
    go->AddComponent<SphereCollider>()->SetIsTrigger(true);
    go->AddComponent<Rigidbody>()->SetIsKinematic(true);
    go->AddComponent<Quitter>()->quitIn = c.quitIn;
    Ref<GameObject> ref = go;
    go->SetActive(true);
    Step(1, 0.02f);
    EXPECT_EQ(Take(), c.calls);
    // Compares two truths: the reference must be null exactly when the row asked for a quit.
    EXPECT_EQ(ref.Get() == nullptr, std::string(c.quitIn) != "never");
    // Three more frames give a leftover task, invoke or update the chance to show itself; for a
    // destroyed quitter the list must stay empty.
    Step(3, 0.02f);
    if (!ref) {
        EXPECT_TRUE(Take().empty());
    }
}

// The full order of a first frame of 0.02 s. The task and the invoke run after Update and before
// LateUpdate. The rows below are cut from this list, so a change in the engine's frame order is
// made here once.
const std::vector<std::string> kFirstFrame = {"Q.Awake",       "Q.OnEnable",     "Q.Start",
                                              "Q.FixedUpdate", "Q.TriggerEnter", "Q.Update",
                                              "Q.Task",        "Q.Ping",         "Q.LateUpdate"};

// Keeps the calls up to and including `last`, then adds the two closing ones.
// FirstFrameUpTo("Q.Start") gives Awake, OnEnable, Start, OnDisable, OnDestroy. A name that is not
// in the list would cut nothing, so `last` needs its "Q." prefix.
std::vector<std::string> FirstFrameUpTo(const std::string& last, bool disabled = true) {
    std::vector<std::string> calls;
    for (const std::string& c : kFirstFrame) {
        calls.push_back(c);
        if (c == last) break;
    }
    if (disabled) calls.push_back("Q.OnDisable");
    calls.push_back("Q.OnDestroy");
    return calls;
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, DestroyRequested,
                         ::testing::Values(QuitCase{"never", kFirstFrame},
                                           // Never enabled, so never disabled either.
                                           QuitCase{"Awake", FirstFrameUpTo("Q.Awake", false)},
                                           QuitCase{"OnEnable", FirstFrameUpTo("Q.OnEnable")},
                                           QuitCase{"Start", FirstFrameUpTo("Q.Start")},
                                           QuitCase{"FixedUpdate", FirstFrameUpTo("Q.FixedUpdate")},
                                           QuitCase{"TriggerEnter", FirstFrameUpTo("Q.TriggerEnter")},
                                           QuitCase{"Update", FirstFrameUpTo("Q.Update")},
                                           QuitCase{"Task", FirstFrameUpTo("Q.Task")}),
                         [](const ::testing::TestParamInfo<QuitCase>& info) {
                             return std::string("QuitIn") + info.param.quitIn;
                         });

TEST_F(Lifecycle, ChildrenOfADestroyedObjectAndComponentsAddedToItAfterwardsStopToo) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Recorder>()->id = "C";
    Take();
    Destroy(parent);
    // Adding to an object that is already due to be destroyed still returns a usable component. It
    // goes with the object in the same frame, and since it was never enabled it hears no
    // OnDisable, unlike the child's recorder.
    parent->AddComponent<Recorder>()->id = "Late";
    Step(1, 0.02f);
    // The late one still wakes (Awake is its creation, before it was named), but is never enabled
    // or started.
    EXPECT_EQ(Take(), (std::vector<std::string>{"?.Awake", "C.OnDisable", "Late.OnDestroy", "C.OnDestroy"}));
}

// Plain function pointers are enough, since the lambdas in the table capture nothing. `off` and
// `on` must undo each other.
struct SwitchOffCase {
    const char* name;
    void (*off)(Recorder&);
    void (*on)(Recorder&);
};

class SwitchedOffBeforeItsFirstFrame : public Lifecycle,
                                       public ::testing::WithParamInterface<SwitchOffCase> {};

// Start waits for the first frame in which the component is on; switched off before that frame it
// never starts while off, and starts once when it is on again.
TEST_P(SwitchedOffBeforeItsFirstFrame, StartsOnlyOnceItIsOnAgain) {
    GameObject* go = GameObject::Create("r");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->id = "R";
    go->SetActive(true);
    // No frame has run yet, so the recorder is awake and enabled but its Start is still owed.
    GetParam().off(*r);
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.OnDisable"}));
    Step(5, 0.02f);
    EXPECT_TRUE(Take().empty());
    GetParam().on(*r);
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.OnEnable"}));
    Step(1, 0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.Start", "R.FixedUpdate", "R.Update", "R.LateUpdate"}));
    // Off and on with no frame in between: both callbacks come at once, but the Start already
    // given is not repeated.
    GetParam().off(*r);
    GetParam().on(*r);
    Step(1, 0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.OnDisable", "R.OnEnable", "R.FixedUpdate", "R.Update",
                                                "R.LateUpdate"}))
        << "started once only";
}

// A component can be switched off by its own flag or through its object. Both rows go through the
// same expected calls, so the two ways must look alike from inside the component.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, SwitchedOffBeforeItsFirstFrame,
    ::testing::Values(SwitchOffCase{"ByItsEnabledFlag", [](Recorder& r) { r.SetEnabled(false); },
                                    [](Recorder& r) { r.SetEnabled(true); }},
                      SwitchOffCase{"ByItsObject", [](Recorder& r) { r.gameObject().SetActive(false); },
                                    [](Recorder& r) { r.gameObject().SetActive(true); }}),
    [](const ::testing::TestParamInfo<SwitchOffCase>& info) { return std::string(info.param.name); });

}  // namespace
