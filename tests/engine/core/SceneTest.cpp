/*
 * Loads scene files through SceneManager and checks the objects, field values, events and
 * fallbacks that result. RefHolder and TestProfile are filled by the loader through the field
 * names registered for them, and the tests read the filled members back directly. Awake, Start and
 * the sceneLoaded subscriber append to one shared list, g_events, from which call order is read,
 * so the Scenes fixture empties it before each test. SceneFallback instead builds a temporary
 * content root and its own Engine, because it needs a build list that names absent and unreadable
 * scenes. Immediate loads take effect inside the call, while deferred and async loads need a Step
 * to become visible.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Slow is the default of RefHolder::mode, so a load that left the field out would be caught by the
// test that expects Fast.
enum class Mode : int32_t { Slow = 0, Fast = 1 };

class TestProfile : public DataAsset {
public:
    float chaseSpeed = 1;
    std::vector<std::string> names;
};

// Global because engine callbacks write to it without access to the fixture. It outlives a single
// test, so entries from an earlier test would shift the indexes used below if it were not cleared.
std::vector<std::string> g_events;

// The defaults here differ from the values the WithRefs test expects, which makes a field that was
// silently not filled show up as a failure. The speed default of 1 is also what the BadParts test
// relies on.
class RefHolder : public Behaviour {
public:
    Ref<RefHolder> target;
    Ref<Transform> targetTransform;
    float speed = 1;
    std::string label;
    Color tint = Color::White();
    std::vector<Vec3> points;
    Mode mode = Mode::Slow;
    AssetRef<TestProfile> profile;

    // The order test compares just the "Awake" and "Start" prefixes; the label after them is there
    // to make a failure message readable.
    void Awake() override { g_events.push_back("Awake " + label); }
    void Start() override { g_events.push_back("Start " + label); }
};

}  // namespace

// An explicit specialization must be declared before the first use that would instantiate the
// primary template, so it stands ahead of the registration of the mode field.
template <>
struct engine::EnumNames<Mode> {
    static const std::vector<std::pair<std::string, Mode>>& Get() {
        // Built once on the first call and kept for the life of the process, so the returned
        // reference stays valid for callers that hold on to it.
        static const std::vector<std::pair<std::string, Mode>> names{{"Slow", Mode::Slow},
                                                                     {"Fast", Mode::Fast}};
        return names;
    }
};

// The strings are the names by which the members are reached from outside, for example by
// TrySetFloat(*h, "speed", ...) and in the loader's warnings. Changing one here without changing
// its users breaks the lookup, even though the code still compiles.
ENGINE_COMPONENT(RefHolder) {
    type.Field("target", &RefHolder::target);
    type.Field("targetTransform", &RefHolder::targetTransform);
    type.Field("speed", &RefHolder::speed);
    type.Field("label", &RefHolder::label);
    type.Field("tint", &RefHolder::tint);
    type.Field("points", &RefHolder::points);
    type.Field("mode", &RefHolder::mode);
    type.Field("profile", &RefHolder::profile);
}
ENGINE_DATA_ASSET(TestProfile) {
    type.Field("chaseSpeed", &TestProfile::chaseSpeed);
    type.Field("names", &TestProfile::names);
}

class Scenes : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so that anything recorded while it runs is dropped by the
        // clear that follows.
        EngineTest::SetUp();
        g_events.clear();
        // Keeps an asset loaded by an earlier test from being served again in this one.
        Assets::ClearCache();
    }
};

TEST_F(Scenes, LoadsFileWithReferencesPrefabsAndFieldValues) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("WithRefs"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "WithRefs");
    // The settings block of the file is kept as JSON on the scene and is readable after the load.
    EXPECT_TRUE(SceneManager::GetActiveScene().settings()["fog"]["enabled"].get<bool>());

    GameObject* holderObject = GameObject::Find("Holder");
    // ASSERT is used wherever the pointer is dereferenced next; EXPECT would carry on and crash
    // the whole test program.
    ASSERT_NE(holderObject, nullptr);
    auto* holder = holderObject->GetComponent<RefHolder>();
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(holder->target);
    EXPECT_EQ(holder->target->label, "child");
    // Compares addresses, so the reference must lead to the very Transform in the loaded scene and
    // not to an equal one.
    EXPECT_EQ(holder->targetTransform.Get(), &GameObject::Find("Parent")->transform());
    EXPECT_FLOAT_EQ(holder->speed, 2.5f);
    EXPECT_EQ(holder->label, "çığ");
    // Alpha comes from an 8-bit channel: 128 / 255 is about 0.50196, which the tolerance of 1e-6
    // tells apart from a plain 0.5.
    EXPECT_NEAR(holder->tint.a, 128.0f / 255.0f, 1e-6);
    ASSERT_EQ(holder->points.size(), 2u);
    EXPECT_EQ(holder->points[1], Vec3(4, 5, 6));
    EXPECT_EQ(holder->mode, Mode::Fast);
    ASSERT_TRUE(holder->profile);
    EXPECT_FLOAT_EQ(holder->profile->chaseSpeed, 4.5f);
    EXPECT_EQ(holder->profile->names, (std::vector<std::string>{"a", "b"}));

    // The child is placed relative to its rotated parent: local +Z becomes world +X.
    const Vec3 child = GameObject::Find("Parent/Child")->transform().position();
    EXPECT_NEAR(child.x, 3.0f, 1e-5);
    EXPECT_NEAR(child.z, 0.0f, 1e-5);

    // The prefab instance keeps its own internal reference and takes the scene's override.
    GameObject* door = GameObject::Find("Door");
    ASSERT_NE(door, nullptr);
    auto* crate = door->GetComponent<RefHolder>();
    EXPECT_FLOAT_EQ(crate->speed, 9.0f);
    EXPECT_EQ(door->transform().position(), Vec3(5, 0, 5));
    ASSERT_NE(door->transform().Find("Lid"), nullptr);

    // Inactive objects exist but have not woken.
    EXPECT_EQ(GameObject::Find("Dormant"), nullptr);
    // Passing true includes inactive objects. The two counts can differ only if some RefHolder
    // sits on an inactive object.
    EXPECT_NE(FindObjectsOfType<RefHolder>(true).size(), FindObjectsOfType<RefHolder>().size());
}

TEST_F(Scenes, SceneLoadedIsRaisedAfterAwakeAndBeforeStart) {
    Subscription s = SceneManager::sceneLoaded.Subscribe(
        [](Scene& scene, LoadSceneMode) { g_events.push_back("loaded " + scene.name()); });
    ASSERT_TRUE(SceneManager::LoadSceneNow("WithRefs"));
    ASSERT_FALSE(g_events.empty());
    // The event being last proves that no Start ran inside the load call; the Start entries have
    // to wait for the Step below.
    EXPECT_EQ(g_events.back(), "loaded WithRefs");
    const size_t loaded = g_events.size() - 1;
    // rfind with position 0 looks at the beginning of the string alone, which makes it a
    // starts-with test. With the loaded entry at index n, entries 0 to n-1 must all be Awake
    // calls.
    for (size_t i = 0; i < loaded; ++i)
        EXPECT_EQ(g_events[i].rfind("Awake", 0), 0u) << g_events[i];
    Step();
    EXPECT_EQ(g_events[loaded + 1].rfind("Start", 0), 0u);
}

TEST_F(Scenes, BrokenFileIsReportedWithPositionAndFallsBackToTheMainMenu) {
    LogCapture log;
    // False means that the requested scene was not loaded. A scene is still active afterwards,
    // because the fallback was loaded in its place.
    EXPECT_FALSE(SceneManager::LoadSceneNow("Broken"));
    EXPECT_TRUE(log.ContainsFragment("Scenes/Broken.json: parse error at line 4"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
}

TEST_F(Scenes, MissingSceneAndUnsafeNamesFallBack) {
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadSceneNow("NoSuchScene"));
    EXPECT_TRUE(log.ContainsFragment("Scenes/NoSuchScene.json: file not found"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
    // A name that climbs out of the Scenes folder is turned down like a missing one, and the main
    // menu remains active.
    EXPECT_FALSE(SceneManager::LoadSceneNow("../../etc/passwd"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
}

TEST_F(Scenes, BadEntriesAreSkippedWithWarningsAndTheRestLoads) {
    LogCapture log;
    // Faults inside single entries do not fail the load: the call returns true and each fault is
    // logged as a warning.
    ASSERT_TRUE(SceneManager::LoadSceneNow("BadParts"));
    EXPECT_TRUE(log.ContainsFragment("unknown component type 'NoSuchComponent'"));
    EXPECT_TRUE(log.ContainsFragment("field 'speed' of RefHolder on 'a'"));
    EXPECT_TRUE(log.ContainsFragment("unknown object id 99"));
    EXPECT_TRUE(log.ContainsFragment("duplicate object id"));
    auto* holder = GameObject::Find("a")->GetComponent<RefHolder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_FLOAT_EQ(holder->speed, 1.0f) << "a bad value keeps the default";
    // A reference that could not be resolved stays empty, so code using it must test it first.
    EXPECT_FALSE(holder->target);
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    auto op = SceneManager::LoadSceneAsync("WithRefs");
    // Has to come before the first Step, or the load could activate the scene before the hold is
    // in place.
    op->SetAllowSceneActivation(false);
    float last = op->progress();
    for (int i = 0; i < 10; ++i) {
        Step();
        // Progress may stand still between frames but must never go back.
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    // Ten frames are enough to finish the loading part; progress then rests at 0.9 and the old
    // scene stays active until activation is allowed.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
    bool completed = false;
    Subscription s = op->completed.Subscribe([&] { completed = true; });
    op->SetAllowSceneActivation(true);
    // One frame is enough to activate the scene, raise completed and move progress from 0.9 to 1.
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "WithRefs");
}

TEST_F(Scenes, LoadSceneSwitchesAtTheEndOfTheFrame) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    std::vector<std::string> changes;
    // Subscribed after the first load, so the switch to MainMenu is not in the list and exactly
    // one entry is expected at the end.
    Subscription s = SceneManager::activeSceneChanged.Subscribe(
        [&](Scene& from, Scene& to) { changes.push_back(from.name() + ">" + to.name()); });
    SceneManager::LoadScene("WithRefs");
    // LoadScene merely queues the switch; code running later in the same frame still sees the old
    // scene.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "WithRefs");
    EXPECT_EQ(changes, (std::vector<std::string>{"MainMenu>WithRefs"}));
}

TEST_F(Scenes, InstantiateCopiesAnObjectAndRemapsInternalReferences) {
    GameObject* original = GameObject::Create("orig");
    GameObject* child = GameObject::Create("kid", &original->transform());
    auto* a = original->AddComponent<RefHolder>();
    auto* b = child->AddComponent<RefHolder>();
    // The target lies inside the subtree that is about to be copied, which is the case where the
    // reference has to be remapped.
    a->target = b;
    a->speed = 7;
    GameObject* copy = Instantiate(*original, Vec3(1, 2, 3), math::Identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "orig(Clone)");
    EXPECT_EQ(copy->transform().position(), Vec3(1, 2, 3));
    auto* ca = copy->GetComponent<RefHolder>();
    EXPECT_FLOAT_EQ(ca->speed, 7);
    ASSERT_TRUE(ca->target);
    // The copied reference must lead to the copy's own child. A plain member copy would still
    // point at "kid" under the original.
    EXPECT_EQ(&ca->target->gameObject(), &copy->transform().GetChild(0)->gameObject());
}

TEST_F(Scenes, NamedFloatsAndOperationsByName) {
    auto* h = GameObject::Create("h")->AddComponent<RefHolder>();
    EXPECT_TRUE(TypeRegistry::TrySetFloat(*h, "speed", 4.5f));
    EXPECT_FLOAT_EQ(h->speed, 4.5f);
    // A name that exists with another type and a name that does not exist are both reported by
    // false, without touching the object.
    EXPECT_FALSE(TypeRegistry::TrySetFloat(*h, "label", 1.0f)) << "not a float field";
    EXPECT_FALSE(TypeRegistry::TrySetFloat(*h, "nosuch", 1.0f));
    EXPECT_EQ(TypeRegistry::GetFloat(*h, "speed"), 4.5f);
}

// Without a "MainMenu", a scene that cannot be read falls back to the first scene of the build list
// that is there, never to a name without a file (which left the broken scene's frame black).
class SceneFallback : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "scene-fallback-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and the
        // path may be read from pattern only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ / "Scenes");
        // "Gone" has no file and Broken.json stops in the middle of an array, which makes "Second"
        // the first entry that can be loaded.
        Write("Scenes/BuildSettings.json", R"({"scenes": ["Gone", "Broken", "Second", "Third"]})");
        Write("Scenes/Broken.json", R"({"objects": [)");
        Write("Scenes/Second.json", R"({"objects": [{"id": 1, "name": "SecondRoot"}]})");
        Write("Scenes/Third.json", R"({"objects": []})");
        // The roots are set and the files written before the Engine is built, so it never runs
        // against the normal content.
        Content::SetRoots({root_});
        engine_ = std::make_unique<Engine>(EngineOptions{});
    }
    void TearDown() override {
        // The engine goes first, while its content root still exists. The roots are process-wide
        // and are put back for the tests that follow.
        engine_.reset();
        Content::SetRoots({GAME_CONTENT_DIR, GAME_GENERATED_CONTENT_DIR});
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& relative, const std::string& text) const {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before anything reads it. The parent folder must already exist.
        std::ofstream(root_ / relative) << text;
    }

    std::filesystem::path root_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(SceneFallback, GoesToTheFirstBuildSceneThatExists) {
    // Starting in "Third" makes the fallback visible: had the current scene merely stayed, the
    // name would not become "Second".
    ASSERT_TRUE(SceneManager::LoadSceneNow("Third"));
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadSceneNow("Broken"));
    EXPECT_TRUE(log.Contains("[Scene] falling back to 'Second'"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_NE(GameObject::Find("SecondRoot"), nullptr);

    SceneManager::LoadScene("Gone");
    engine_->Step(1.0f / 60.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second") << "a deferred load falls back the same way";
}

TEST_F(SceneFallback, TheNamedFallbackWinsWhenItsFileExistsAndTheBrokenSceneIsNeverItsOwnFallback) {
    // "Third" comes after "Second" in the build list, so ending there shows that the named
    // fallback is tried before the list.
    SceneManager::SetFallbackScene("Third");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Second"));
    EXPECT_FALSE(SceneManager::LoadSceneNow("Broken"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Third");

    // The fallback now names the scene that fails. It is passed over, and the build list leads to
    // "Second" as in the test above.
    SceneManager::SetFallbackScene("Broken");
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadSceneNow("Broken"));
    EXPECT_TRUE(log.Contains("[Scene] falling back to 'Second'"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
}

TEST_F(SceneFallback, WithNoSceneToFallBackToTheCurrentSceneStays) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Third"));
    // With these two gone, no entry of the build list can be read. "Third" is already loaded and
    // does not need its file any more.
    std::filesystem::remove(root_ / "Scenes/Second.json");
    std::filesystem::remove(root_ / "Scenes/Third.json");
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadSceneNow("Broken"));
    EXPECT_TRUE(log.Contains("[Scene] no scene to fall back to; the current scene stays"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Third");
}
