// The flashlight, its battery and the pickups: drain on game time, the empty battery switching the
// light off, the HUD's text and colour, recharging from a battery pickup, and the flashlight pickup
// handing the light over switched off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"
#include "support/KeyedAudio.h"
#include "world/Flashlight/BatteryPickup.h"
#include "world/Flashlight/FlashlightBattery.h"
#include "world/Flashlight/FlashlightController.h"
#include "world/Flashlight/FlashlightPickup.h"

using namespace engine;
using testsupport::PlayedKeys;

namespace {

// Counts one key among all plays, so a test can check one sound without fixing the order or number
// of the others.
int Count(const std::vector<std::string>& keys, const std::string& key) {
    return static_cast<int>(std::count(keys.begin(), keys.end(), key));
}

// Builds the light and its battery HUD as two separate objects and leaves both inactive. A test
// can therefore change fields such as initialBatteryPercent first and then wake everything with
// Found, or leave them asleep to test the pickups.
class Flashlight : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Switching gives two sounds: the keyed "flashlight" one registered here and the "click"
        // clip on the light's own AudioSource. They have different names so that tests can tell a
        // press from a forced switch-off.
        testsupport::MakeKeyedAudio({"flashlight"});
        GameObject* lightGo = GameObject::Create("Flashlight");
        lightGo->SetActive(false);
        beam = lightGo->AddComponent<Light>();
        beam->lightType = LightType::Spot;
        click = lightGo->AddComponent<AudioSource>();
        click->clip = testsupport::SineClip("click", 0.1f);
        controller = lightGo->AddComponent<FlashlightController>();
        controller->flashlight = beam;

        hud = GameObject::Create("BatteryHUD");
        hud->SetActive(false);
        battery = hud->AddComponent<FlashlightBattery>();
        battery->flashlight = controller;
        text = GameObject::Create("Text", &hud->transform())->AddComponent<Text>();
        fill = GameObject::Create("Fill", &hud->transform())->AddComponent<Image>();
        slider = GameObject::Create("Slider", &hud->transform())->AddComponent<Slider>();
        battery->batteryText = text;
        // Both fill fields point at the same Image, so the fill amount and the colour are checked
        // on one object.
        battery->fillImage = fill;
        battery->batteryFillImage = fill;
        battery->batterySlider = slider;
    }
    void TearDown() override {
        // The time scale is static and outlives a test; left at 0 by a paused test, it would stop
        // game time in the next one.
        Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }
    // Puts the light in the player's hands as if already collected. The light wakes before the HUD
    // whose battery refers to it, one step lets both start, and the plays are cleared last so
    // start-up sounds are not counted.
    void Found() {
        controller->gameObject().SetActive(true);
        hud->SetActive(true);
        Step();
        AudioSystem::Instance()->ClearRecentPlays();
    }
    // Runs in steps of 0.1 s. Adding 0.5 before the cast rounds to the nearest count, so a product
    // just under a whole number does not lose a step: 49.5 s gives 495.5, cut to 495 steps.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 10.0f + 0.5f), 0.1f); }

    Light* beam = nullptr;
    AudioSource* click = nullptr;
    FlashlightController* controller = nullptr;
    GameObject* hud = nullptr;
    FlashlightBattery* battery = nullptr;
    Text* text = nullptr;
    Image* fill = nullptr;
    Slider* slider = nullptr;
};

TEST_F(Flashlight, StartsOffAndTheButtonSwitchesItWithBothSounds) {
    // Lit beforehand, so the check below proves that starting switches the beam off and not merely
    // that it was never on.
    beam->SetEnabled(true);
    Found();
    EXPECT_FALSE(controller->IsOn());
    EXPECT_FALSE(beam->enabled()) << "every scene starts with the light off";
    controller->ToggleFlashlight();
    Step();
    EXPECT_TRUE(controller->IsOn());
    EXPECT_TRUE(beam->enabled());
    const std::vector<std::string> played = PlayedKeys();
    EXPECT_EQ(Count(played, "flashlight"), 1);
    EXPECT_EQ(Count(played, "click"), 1);
    controller->ToggleFlashlight();
    EXPECT_FALSE(beam->enabled());
}

// The drain is 1 point a second: 50 s leaves 50, the paused 20 s take nothing, 49.5 s more leave
// about 0.5, and the last second uses that up. The charge must then read exactly 0, not go below
// it.
TEST_F(Flashlight, AFullBatteryLastsAHundredSecondsOfGameTime) {
    Found();
    controller->ToggleFlashlight();
    StepSeconds(50);
    EXPECT_NEAR(battery->CurrentBattery(), 50, 0.2f);
    Time::SetTimeScale(0);
    StepSeconds(20);
    EXPECT_NEAR(battery->CurrentBattery(), 50, 0.2f) << "no drain while paused";
    Time::SetTimeScale(1);
    StepSeconds(49.5f);
    EXPECT_TRUE(controller->IsOn());
    StepSeconds(1);
    EXPECT_FLOAT_EQ(battery->CurrentBattery(), 0);
    EXPECT_FALSE(controller->IsOn());
    EXPECT_FALSE(beam->enabled());
    EXPECT_EQ(text->text, "Pil: 0%");
}

TEST_F(Flashlight, NoDrainWhileOffOrWhileTheHudIsInactive) {
    Found();
    StepSeconds(10);
    EXPECT_FLOAT_EQ(battery->CurrentBattery(), 100);
    controller->ToggleFlashlight();
    // The battery component sits on the HUD object, so with that inactive its update does not run
    // and a lit flashlight costs nothing.
    hud->SetActive(false);
    StepSeconds(10);
    EXPECT_FLOAT_EQ(battery->CurrentBattery(), 100);
}

TEST_F(Flashlight, SwitchingOnWhenEmptyGoesOffAgainWithAClick) {
    // Set before Found, because the battery takes its charge from this value when it starts.
    battery->initialBatteryPercent = 0;
    Found();
    controller->ToggleFlashlight();
    // The toggle does not look at the charge; it is the next step that finds the battery empty and
    // forces the light off. Clearing the plays in between drops the sounds of switching on, so the
    // single click counted below belongs to the forced switch-off.
    EXPECT_TRUE(beam->enabled()) << "the light comes on";
    AudioSystem::Instance()->ClearRecentPlays();
    Step();
    EXPECT_FALSE(controller->IsOn());
    const std::vector<std::string> played = PlayedKeys();
    EXPECT_EQ(Count(played, "click"), 1);
    EXPECT_EQ(Count(played, "flashlight"), 0) << "forced off without the switch sound";
}

struct HudCase {
    const char* name;
    float charge;  // of 100
    const char* text;
    bool red;
};

// Combines the Flashlight fixture with a parameter, so each row gets a freshly built HUD.
class BatteryHud : public Flashlight, public ::testing::WithParamInterface<HudCase> {};

TEST_P(BatteryHud, TextFillAndColour) {
    const HudCase& c = GetParam();
    Found();
    // The charge is written straight into the field and drawn by RefreshUI with no step after it,
    // so no drain can shift the value away from the row's.
    battery->currentBattery = c.charge;
    battery->RefreshUI();
    EXPECT_EQ(text->text, c.text);
    EXPECT_FLOAT_EQ(fill->fillAmount, c.charge / 100.0f);
    EXPECT_FLOAT_EQ(slider->value, c.charge / 100.0f);
    EXPECT_EQ(fill->color, c.red ? Color(1, 0, 0, 1) : Color(1, 1, 1, 1));
}

// Halves round to the even number: 50.5 shows 50 and 12.5 shows 12, but 13.5 shows 14. The colour
// goes by the unrounded charge, which is why 50.5 and 50 share a text while only the second is
// red.
const HudCase kHudCases[] = {
    {"Full", 100, "Pil: 100%", false},
    {"JustAboveHalf", 50.5f, "Pil: 50%", false},
    {"ExactlyHalfIsRed", 50, "Pil: 50%", true},
    {"TwelveAndAHalfRoundsToEven", 12.5f, "Pil: 12%", true},
    {"ThirteenAndAHalfRoundsUp", 13.5f, "Pil: 14%", true},
    {"Empty", 0, "Pil: 0%", true},
};

INSTANTIATE_TEST_SUITE_P(Charges, BatteryHud, ::testing::ValuesIn(kHudCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Flashlight, BatteryStartsAtItsInitialPercentClamped) {
    const struct { float initial, expected; } cases[] = {{40, 40}, {150, 100}, {-20, 0}};
    for (const auto& c : cases) {
        battery->initialBatteryPercent = c.initial;
        // Start is called by hand on the sleeping HUD, so each pass sets the charge afresh from
        // its own initial value: 150 is cut to 100 and -20 raised to 0.
        battery->Start();
        EXPECT_FLOAT_EQ(battery->CurrentBattery(), c.expected) << c.initial;
    }
    // A capacity of zero must give 0 percent, not the result of dividing by it.
    battery->maxBattery = 0;
    EXPECT_FLOAT_EQ(battery->BatteryPercent(), 0);
}

TEST_F(Flashlight, ABatteryPickupRechargesClampedAndIsUsedUpEvenWhenFull) {
    Found();
    GameObject* pickupGo = GameObject::Create("Battery");
    auto* pickup = pickupGo->AddComponent<BatteryPickup>();
    pickup->pickupSound = testsupport::SineClip("battery_pick", 0.2f);
    pickup->Collect();
    // Lets the pickup's removal take effect before it is looked up by name.
    Step();
    EXPECT_FLOAT_EQ(battery->CurrentBattery(), 100);
    EXPECT_EQ(GameObject::Find("Battery"), nullptr) << "taken even at full charge";
    EXPECT_EQ(Count(PlayedKeys(), "battery_pick"), 1);

    // 10 becomes 35, so a pickup with its default settings adds 25 points. The charge and the text
    // are both read without a step, so Collect must refresh the HUD itself.
    battery->currentBattery = 10;
    GameObject::Create("Battery2")->AddComponent<BatteryPickup>()->Collect();
    EXPECT_FLOAT_EQ(battery->CurrentBattery(), 35);
    EXPECT_EQ(text->text, "Pil: 35%");
}

// Found is not called, so the only battery is on an inactive HUD; the pickup finds nothing to
// charge and must not be used up.
TEST_F(Flashlight, ABatteryPickupStaysWithoutAnActiveBattery) {
    GameObject* pickupGo = GameObject::Create("Battery");
    pickupGo->AddComponent<BatteryPickup>()->Collect();
    Step();
    EXPECT_EQ(GameObject::Find("Battery"), pickupGo);
}

// Found is left out on purpose: Collect itself has to wake the light, the button and the HUD, and
// the battery then starts at its full initial charge.
TEST_F(Flashlight, ThePickupHandsTheLightOverOffAndShowsItsHud) {
    GameObject* button = GameObject::Create("FlashlightButton");
    button->SetActive(false);
    GameObject* pickupGo = GameObject::Create("FlashlightPickup");
    auto* pickup = pickupGo->AddComponent<FlashlightPickup>();
    pickup->playerFlashlightController = controller;
    pickup->flashlightUIButtonRoot = button;
    pickup->batteryUIPanelRoot = hud;
    pickup->Collect();
    Step();
    EXPECT_TRUE(controller->gameObject().activeSelf());
    EXPECT_FALSE(controller->IsOn());
    EXPECT_FALSE(beam->enabled());
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_FALSE(pickupGo->activeSelf()) << "hidden, not destroyed";
    // Find passes over inactive objects, so a null here does not mean the object is gone; the line
    // above still reads it through its pointer.
    EXPECT_EQ(GameObject::Find("FlashlightPickup"), nullptr);
    EXPECT_FLOAT_EQ(battery->CurrentBattery(), 100);
    EXPECT_EQ(text->text, "Pil: 100%");
}

}  // namespace
