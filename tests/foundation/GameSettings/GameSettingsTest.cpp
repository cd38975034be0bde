/*
 * Checks how the control mode and look sensitivity are read from the preferences store, brought
 * into range, written back and applied to the look input. Stored values pass through
 * LoadFromPrefs, live in a single service created on first need, and reach listeners through the
 * applied event. The tests share the static open flag and that one service, so the fixture resets
 * the flag after each case. Where a test counts writes or events, it matters whether the journal
 * or the subscription starts before or after the service is created, since creation itself applies
 * the settings once.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Prefs.h"
#include "foundation/GameSettings/GameSettings.h"
#include "player/JoystickController/LookModeApplier.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

using namespace engine;

class Settings : public testsupport::EngineTest {
protected:
    // The flag is static and outlives the engine of a single test, so a test that sets it would
    // otherwise leave settings marked open for the next.
    void TearDown() override {
        GameSettings::isSettingsOpen = false;
        EngineTest::TearDown();
    }
    static int AutoObjects() {
        int n = 0;
        // The comparison adds 0 or 1 for each object, so a second automatic service would show up
        // as 2.
        ForEachObject([&](GameObject& go) { n += go.name() == "GameSettings(Auto)"; }, true);
        return n;
    }
};

// One stored state and what loading it must give. The two has-flags keep a missing key apart from
// a stored 0: without a stored sensitivity the result is 1, while a stored 0 is raised to 0.1.
struct StoredCase {
    const char* name;
    bool hasControl;
    int control;
    bool hasSens;
    float sens;
    ControlMode expectedMode;
    float expectedSens;
};

class StoredValues : public Settings, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredValues, LoadAsTheStoreSays) {
    const StoredCase& c = GetParam();
    if (c.hasControl) Prefs::SetInt("control_mode", c.control);
    if (c.hasSens) Prefs::SetFloat("look_sens", c.sens);
    // Both are left without a value on purpose: LoadFromPrefs has to write each of them, even when
    // nothing is stored.
    ControlMode mode;
    float sens;
    GameSettings::LoadFromPrefs(mode, sens);
    EXPECT_EQ(mode, c.expectedMode);
    EXPECT_FLOAT_EQ(sens, c.expectedSens);
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, StoredValues,
    ::testing::Values(StoredCase{"NothingStored", false, 0, false, 0, ControlMode::Swipe, 1.0f},
                      StoredCase{"ModeTwoAndSensZero", true, 2, true, 0.0f, ControlMode::Joystick, 0.1f},
                      StoredCase{"NegativeModeAndSensTooHigh", true, -1, true, 9.0f, ControlMode::Swipe,
                                 5.0f},
                      StoredCase{"JoystickAndGoodSens", true, 1, true, 2.5f, ControlMode::Joystick, 2.5f},
                      StoredCase{"SensNotANumber", true, 0, true, NAN, ControlMode::Swipe, 1.0f}),
    testsupport::CaseName());

TEST_F(Settings, EverySaveWritesBothKeysInOrderThenFlushesOnce) {
    Prefs::SetInt("control_mode", 2);
    GameSettings& s = GameSettings::RequireInstance();
    // The journal starts after the service exists, so it records nothing but the writes of the one
    // change below.
    PrefsJournal journal;
    s.SetSensitivity(7.0f);
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"set control_mode", "set look_sens", "save"}));
    EXPECT_FLOAT_EQ(Prefs::GetFloat("look_sens"), 5.0f);
    EXPECT_EQ(Prefs::GetInt("control_mode"), 1) << "a stored 2 reads as Joystick and is written back as 1";
}

TEST_F(Settings, InMemoryChangeWithoutSaveOrApplyLeavesTheStoreAndTheLookInput) {
    int applied = 0;
    // Subscribed before the service exists, so the apply done on creation is counted too.
    Subscription counting = GameSettings::OnSettingsApplied.Subscribe([&] { ++applied; });
    GameSettings& s = GameSettings::RequireInstance();
    EXPECT_EQ(applied, 1) << "creation applies once";
    PrefsJournal journal;
    // The two false arguments switch off storing and applying. The new mode is then visible
    // through CurrentControl alone, until ApplyNow raises the event.
    s.SetControlMode(ControlMode::Joystick, false, false);
    EXPECT_EQ(s.CurrentControl(), ControlMode::Joystick);
    EXPECT_TRUE(journal.Entries().empty());
    EXPECT_FALSE(Prefs::HasKey("control_mode"));
    EXPECT_EQ(applied, 1);
    s.ApplyNow();
    EXPECT_EQ(applied, 2);
}

TEST_F(Settings, FacadeCreatesOneAutomaticObjectThatSurvivesSceneChanges) {
    GameSettings::isSettingsOpen = true;
    EXPECT_EQ(AutoObjects(), 0) << "the open flag never creates the service";
    // The first read creates the automatic object; the second must find it again, which the count
    // of 1 below confirms.
    EXPECT_FLOAT_EQ(GameSettings::lookSensitivity(), 1.0f);
    EXPECT_FLOAT_EQ(GameSettings::lookSensitivity(), 1.0f);
    EXPECT_EQ(AutoObjects(), 1);
    // Loading an empty scene replaces the current one, so whatever is still there afterwards was
    // kept across the change.
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(nlohmann::json::parse(R"({"objects": []})"), "Other"));
    EXPECT_EQ(AutoObjects(), 1);
    EXPECT_TRUE(GameSettings::isSettingsOpen) << "the flag keeps its value across scene changes";
    GameSettings::SetLookControl(LookControlType::Joystick);
    EXPECT_EQ(Prefs::GetInt("control_mode"), 1);
}

TEST_F(Settings, AppliedEventIsRaisedAtTheEndOfEveryApply) {
    int raised = 0;
    Subscription sub = GameSettings::OnSettingsApplied.Subscribe([&] { ++raised; });
    // The static setter creates the service first, which applies once, and then applies the new
    // value, giving 2.
    GameSettings::SetLookSensitivity(2.0f);
    EXPECT_EQ(raised, 2) << "once when created, once for the change";
}

TEST_F(Settings, SceneCopyLosesToTheAutomaticInstance) {
    GameSettings& autoInstance = GameSettings::RequireInstance();
    GameObject* sceneObject = GameObject::Create("SceneSettings");
    auto* copy = sceneObject->AddComponent<GameSettings>();
    (void)copy;
    // The reference turns false once its object is destroyed, which is how the test sees that the
    // whole scene object went, not just the component.
    Ref<GameObject> ref = sceneObject;
    Step();
    EXPECT_EQ(GameSettings::Instance.Get(), &autoInstance);
    EXPECT_FALSE(ref);
}

// Repaired: applying the settings reached only an applier that had woken at least once, so a look
// panel inactive since its scene loaded kept the wrong look input.
TEST_F(Settings, ApplyingReachesALookModeApplierThatHasNeverWoken) {
    GameObject* holder = GameObject::Create("LookInputs");
    // Deactivated before the component is added, so the applier never wakes during this test;
    // applying has to find it on an inactive object.
    holder->SetActive(false);
    auto* applier = holder->AddComponent<LookModeApplier>();
    GameObject* swipe = GameObject::Create("SwipeRoot");
    GameObject* joystick = GameObject::Create("JoystickRoot");
    joystick->SetActive(false);
    applier->swipeRoot = swipe;
    applier->joystickRoot = joystick;
    Step();
    GameSettings::SetLookControl(LookControlType::Joystick);
    EXPECT_TRUE(joystick->activeSelf());
    EXPECT_FALSE(swipe->activeSelf());
    // Switching back shows that both roots are set on each apply: the joystick root starts out
    // inactive, so the first change alone would not prove that it can be turned off.
    GameSettings::SetLookControl(LookControlType::Swipe);
    EXPECT_FALSE(joystick->activeSelf());
    EXPECT_TRUE(swipe->activeSelf());
}
