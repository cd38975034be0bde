/*
 * Checks which of two sets of look controls is shown for the swipe and joystick modes. The fixture
 * gives an applier a root object and a script list per mode; the tests then set the mode through
 * stored preferences, settings calls or ApplyNow and read back what is active and enabled. The
 * settings service and the applier's instance are static, so whether they exist before Build
 * matters to the outcome.
 */
#include "player/JoystickController/LookModeApplier.h"

#include <gtest/gtest.h>

#include "player/JoystickController/LookSwipeInput.h"
#include "tests/player/PlayerRig.h"

using namespace engine;
using namespace playertest;

namespace {

class LookMode : public PlayerTest {
protected:
    void Build(bool awake = true) {
        swipeRoot = GameObject::Create("SwipeLook");
        joystickRoot = GameObject::Create("JoystickLook");
        swipeScript = GameObject::Create("SwipeScript")->AddComponent<LookSwipeInput>();
        // Also a LookSwipeInput, since the tests read nothing but its enabled flag.
        joystickScript = GameObject::Create("JoystickScript")->AddComponent<LookSwipeInput>();
        GameObject* go = GameObject::Create("LookModeApplier");
        go->SetActive(false);
        applier = go->AddComponent<LookModeApplier>();
        applier->swipeRoot = swipeRoot;
        applier->joystickRoot = joystickRoot;
        applier->swipeScripts = {swipeScript};
        // The null entry makes sure an empty slot does not stop the list from being applied.
        applier->joystickScripts = {joystickScript, nullptr};
        if (awake) go->SetActive(true);
    }
    GameObject* swipeRoot = nullptr;
    GameObject* joystickRoot = nullptr;
    LookSwipeInput* swipeScript = nullptr;
    LookSwipeInput* joystickScript = nullptr;
    LookModeApplier* applier = nullptr;
};

TEST_F(LookMode, SceneStartShowsTheStoredMode) {
    // Written before the service is created, so that it starts from the stored value.
    Prefs::SetInt(GameSettings::PREF_CONTROL, 1);
    GameSettings::RequireInstance();
    Build();
    Step();
    EXPECT_FALSE(swipeRoot->activeSelf());
    EXPECT_TRUE(joystickRoot->activeSelf());
    EXPECT_FALSE(swipeScript->enabled());
    EXPECT_TRUE(joystickScript->enabled());
}

TEST_F(LookMode, SwitchingInTheSettingsSwapsTheRootsAtOnce) {
    GameSettings& settings = GameSettings::RequireInstance();
    Build();
    Step();
    ASSERT_TRUE(swipeRoot->activeSelf());
    settings.SetControlMode(ControlMode::Joystick, false, true);
    EXPECT_FALSE(swipeRoot->activeSelf());
    EXPECT_TRUE(joystickRoot->activeSelf());
    // Like the instance call above, the static call has to take effect without a Step.
    GameSettings::SetLookControl(LookControlType::Swipe);
    EXPECT_TRUE(swipeRoot->activeSelf());
    EXPECT_FALSE(joystickRoot->activeSelf());
    EXPECT_TRUE(swipeScript->enabled());
    EXPECT_FALSE(joystickScript->enabled());
}

TEST_F(LookMode, WithoutSettingsTheSwipeControlsShowAndNoSettingsAreCreated) {
    Build();
    Step();
    LookModeApplier::ApplyNow();
    EXPECT_TRUE(swipeRoot->activeSelf());
    EXPECT_FALSE(joystickRoot->activeSelf());
    EXPECT_FALSE(GameSettings::Instance) << "applying never creates the settings service";
}

TEST_F(LookMode, ApplyNowFindsAnApplierOnAnInactiveObject) {
    Build(false);
    // Clearing the instance forces ApplyNow to search, and the search has to reach inactive
    // objects.
    LookModeApplier::_instance = nullptr;
    // Sets the field directly, so the swap can be put down to ApplyNow and not to a settings call.
    GameSettings::RequireInstance().currentControl = ControlMode::Joystick;
    LookModeApplier::ApplyNow();
    EXPECT_EQ(LookModeApplier::_instance.Get(), applier);
    EXPECT_FALSE(swipeRoot->activeSelf());
}

}  // namespace
