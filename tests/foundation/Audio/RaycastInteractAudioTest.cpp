// The keyboard interaction test: E casts a real ray from the camera and the interactable it hits is
// tried; its result is heard at the hit point.
#include "foundation/Audio/RaycastInteractAudio.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"
#include "support/KeyedAudio.h"

using namespace engine;
using testsupport::PlayedKeys;

// An object that answers every try with a set result and counts the tries.
class ScriptedInteractable : public Behaviour, public IInteractable {
public:
    // The default is Success, which is why the tests that leave it alone expect "door_open".
    InteractResult result = InteractResult::Success;
    // Counted even when no sound follows, so a test can tell an object that was not reached from
    // one that was tried in silence.
    int tries = 0;
    InteractResult TryInteract() override {
        ++tries;
        return result;
    }
};

namespace {

// The camera keeps its default rotation and looks along +z from a height of 1.6 m; targets are
// placed on that line so the ray meets them squarely.
class RaycastInteractAudioTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        Assets::ClearCache();
        EngineTest::SetUp();
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition({0, 1.6f, 0});
        camera = cam->AddComponent<Camera>();
        tester = cam->AddComponent<RaycastInteractAudio>();
        tester->cam = camera;
    }
    // A 1 m box whose near face is `distance` metres in front of the camera.
    GameObject* Target(float distance) {
        GameObject* go = GameObject::Create("Target");
        // Half the box depth is added to the distance: for 2 m the centre is at z = 2.5 and the
        // near face at z = 2.
        go->transform().SetPosition({0, 1.6f, distance + 0.5f});
        go->AddComponent<BoxCollider>();
        return go;
    }
    // The key is down for one frame and up for the next. Without the second frame, a following
    // call would look like the same key still held and would not count as a new press.
    void PressE() {
        Input::InjectKey(KeyCode::E, true);
        Step();
        Input::InjectKey(KeyCode::E, false);
        Step();
    }

    Camera* camera = nullptr;
    RaycastInteractAudio* tester = nullptr;
};

TEST_F(RaycastInteractAudioTest, EachResultPlaysItsKeyAtTheHitPoint) {
    testsupport::MakeKeyedAudio({"door_open", "door_locked", "gear_wrong", "ui_deny"});
    // One target serves all five cases; its result is changed before each press.
    auto* target = Target(2.0f)->AddComponent<ScriptedInteractable>();
    // None and Busy share a key, so the table has five results but four different sounds.
    const std::pair<InteractResult, const char*> cases[] = {{InteractResult::Success, "door_open"},
                                                            {InteractResult::Locked, "door_locked"},
                                                            {InteractResult::Wrong, "gear_wrong"},
                                                            {InteractResult::None, "ui_deny"},
                                                            {InteractResult::Busy, "ui_deny"}};
    for (const auto& [result, key] : cases) {
        SCOPED_TRACE(key);
        // Earlier plays are dropped so that the comparison below sees the sound of this press
        // alone.
        AudioSystem::Instance()->ClearRecentPlays();
        target->result = result;
        PressE();
        // This has to be an ASSERT, because the next line calls back() on the list of plays, which
        // must not be empty.
        ASSERT_EQ(PlayedKeys(), std::vector<std::string>{key});
        const Vec3 at = AudioSystem::Instance()->RecentPlays().back().position;
        // The sound belongs on the near face at z = 2, not at the centre of the box at z = 2.5.
        EXPECT_NEAR(at.z, 2.0f, 1e-3f);
        EXPECT_NEAR(at.y, 1.6f, 1e-3f);
    }
    // One try for each press also shows that releasing the key does not trigger a try.
    EXPECT_EQ(target->tries, 5);
}

TEST_F(RaycastInteractAudioTest, HoldingEOnlyTriesOnce) {
    testsupport::MakeKeyedAudio({"door_open"});
    auto* target = Target(1.0f)->AddComponent<ScriptedInteractable>();
    Input::InjectKey(KeyCode::E, true);
    // The key stays down for ten frames, so an implementation that reads the held state would try
    // ten times.
    Step(10);
    Input::InjectKey(KeyCode::E, false);
    Step();
    EXPECT_EQ(target->tries, 1);
}

TEST_F(RaycastInteractAudioTest, NothingPlaysForAPlainObjectOrBeyondReach) {
    testsupport::MakeKeyedAudio({"door_open", "ui_deny"});
    GameObject* wall = Target(1.0f);
    PressE();
    EXPECT_TRUE(PlayedKeys().empty()) << "no interactable on what the ray hit";
    // The wall stands at 1 m on the same line as the next target, so it must be gone at once or it
    // would stop the ray first.
    DestroyImmediate(wall);
    auto* far = Target(3.5f)->AddComponent<ScriptedInteractable>();
    PressE();
    EXPECT_EQ(far->tries, 0) << "3 m reach";
    tester->distance = 4.0f;
    PressE();
    EXPECT_EQ(far->tries, 1);
    // The list was not cleared in between, so a single entry also proves that the two earlier
    // presses were silent.
    EXPECT_EQ(PlayedKeys(), std::vector<std::string>{"door_open"});
}

TEST_F(RaycastInteractAudioTest, WithoutTheServiceTheObjectIsTriedButNothingPlays) {
    auto* target = Target(1.0f)->AddComponent<ScriptedInteractable>();
    PressE();
    EXPECT_EQ(target->tries, 1);
    EXPECT_TRUE(PlayedKeys().empty());
}

}  // namespace
