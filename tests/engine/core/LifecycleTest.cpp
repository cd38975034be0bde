#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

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
    bool spawned = false;
    void Update() override {
        if (spawned) return;
        spawned = true;
        auto* r = GameObject::Create("spawned")->AddComponent<Recorder>();
        r->id = "S";
    }
};

class NoUpdate : public Behaviour {};

}  // namespace

ENGINE_COMPONENT(Recorder) {
    type.Field("id", &Recorder::id);
}
ENGINE_COMPONENT_DERIVED(EarlyRecorder, Recorder) {
    type.Order(-1000);
}

namespace {

class Lifecycle : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
    static std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
};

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
    Step(1, 0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"B.Start", "A.Start", "B.FixedUpdate", "A.FixedUpdate",
                                                "B.Update", "A.Update", "B.LateUpdate", "A.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdate) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    Step(1, 0.005f);
    // Awake and OnEnable run inside AddComponent, before the spawner could name it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"?.Awake", "?.OnEnable"}));
    Step(1, 0.005f);
    const auto calls = Take();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "S.Start");
    EXPECT_EQ(calls[1], "S.Update");
}

TEST_F(Lifecycle, InactiveObjectWakesWhenActivatedAndDisabledComponentAwakesButDoesNotEnable) {
    GameObject* go = GameObject::Create("x");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->id = "R";
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.Awake"}));
    Step();
    EXPECT_TRUE(Take().empty()) << "a disabled component neither starts nor updates";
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
    EXPECT_EQ(engine().world().UpdateListSize(), 1u);
}

TEST_F(Lifecycle, ReferencesAreResolvedAfterEveryObjectExists) {
    class Linker : public Behaviour {};
    auto scene = nlohmann::json::parse(R"({"objects": [
        {"id": 10, "name": "first", "components": [{"type": "Recorder", "id": "X"}]},
        {"id": 11, "name": "second", "children": [{"id": 12, "name": "kid"}]}
    ]})");
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(scene, "Refs"));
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
    instance.Reset();
    auto* first = GameObject::Create("one")->AddComponent<Recorder>();
    auto* second = GameObject::Create("two")->AddComponent<Recorder>();
    EXPECT_TRUE(ClaimFirstInstance(first, instance));
    Ref<GameObject> secondObject = &second->gameObject();
    EXPECT_FALSE(ClaimFirstInstance(second, instance));
    Step();
    EXPECT_EQ(instance.Get(), first);
    EXPECT_FALSE(secondObject);
}
