// The look-control settings panel: stored values shown on its widgets, changes stored at once, and
// the open state that stops player movement.
#include "foundation/GameSettings/SettingsUI.h"

#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/GameSettings/GameSettings.h"
#include "player/JoystickController/LookModeApplier.h"
#include "player/JoystickController/PlayerLookMotor.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

// The tests drive the panel through its widgets and its open and close methods, then look at the
// store, the look roots and the static open flag. Make does not create the settings service, so a
// test that needs it calls RequireInstance first.
class SettingsUITest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        canvas->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    }
    void TearDown() override {
        // The flag is static, so a test that ends with the panel open would otherwise pass that
        // state on to the next.
        GameSettings::isSettingsOpen = false;
        UITest::TearDown();
    }
    // The panel's holder (always active) with the widgets in a settings panel that starts hidden,
    // the look stick and the look-mode applier switching swipe and joystick look roots.
    SettingsUI* Make(bool panelOpen = false) {
        RectTransform* holder = MakeRect("Settings", *canvas, {0, 0}, {800, 600});
        // The holder is inactive while everything is built, so the screen is first enabled with
        // its references assigned and sees the finished widgets.
        holder->gameObject().SetActive(false);
        RectTransform* panel = MakeRect("Panel", *holder, {0, 0}, {600, 400});
        // Hidden or shown before the screen is enabled, because the open flag is taken from the
        // panel's state at that moment.
        panel->gameObject().SetActive(panelOpen);
        RectTransform* dropdownRt = MakeRect("Look", *panel, {0, 100}, {200, 30});
        Add<Image>(dropdownRt);
        dropdown = Add<Dropdown>(dropdownRt);
        dropdown->options = {"Swipe", "Joystick"};
        RectTransform* sensRt = MakeRect("Sensitivity", *panel, {0, 0}, {200, 20});
        Add<Image>(sensRt);
        sensitivity = Add<Slider>(sensRt);
        // The same range the settings service keeps, 0.1 to 5, so the slider can show any
        // sensitivity that service would accept.
        sensitivity->minValue = 0.1f;
        sensitivity->maxValue = 5.0f;
        RectTransform* sizeRt = MakeRect("JoystickSize", *panel, {0, -100}, {200, 20});
        Add<Image>(sizeRt);
        size = Add<Slider>(sizeRt);
        size->minValue = 0.5f;
        size->maxValue = 3.0f;
        lookStick = &MakeRect("LookStick", *canvas, {300, -200}, {100, 100})->gameObject();
        swipeRoot = &MakeRect("SwipeRoot", *canvas)->gameObject();
        joystickRoot = &MakeRect("JoystickRoot", *canvas)->gameObject();
        // The applier and its two roots are in place before the holder is activated below, so the
        // first apply already switches them.
        auto* applier = GameObject::Create("Applier")->AddComponent<LookModeApplier>();
        applier->swipeRoot = swipeRoot;
        applier->joystickRoot = joystickRoot;
        ui = Add<SettingsUI>(holder);
        ui->controlTypeDropdown = dropdown;
        ui->sensitivitySlider = sensitivity;
        ui->joystickSizeSlider = size;
        ui->lookJoystickUI = lookStick;
        ui->settingsPanel = &panel->gameObject();
        holder->gameObject().SetActive(true);
        Step();
        return ui;
    }
    PlayerLookMotor* MakeMotor() { return GameObject::Create("Motor")->AddComponent<PlayerLookMotor>(); }

    Canvas* canvas = nullptr;
    Dropdown* dropdown = nullptr;
    Slider* sensitivity = nullptr;
    Slider* size = nullptr;
    // These are references and not plain pointers, so they turn null if the object behind them is
    // destroyed.
    Ref<GameObject> lookStick, swipeRoot, joystickRoot;
    SettingsUI* ui = nullptr;
};

TEST_F(SettingsUITest, EnablingShowsTheStoredValuesWithoutStoringAnything) {
    Prefs::SetInt("control_mode", 1);
    Prefs::SetFloat("look_sens", 9.0f);
    Prefs::SetFloat("joystickScale", 2.5f);
    // The service is created after the values are stored, so it loads them, and before the journal
    // starts, so that only what the screen writes is recorded. An empty journal then shows that
    // filling the widgets does not set off their change handlers.
    GameSettings::RequireInstance();
    PrefsJournal journal;
    Make();
    EXPECT_EQ(dropdown->value, 1);
    EXPECT_FLOAT_EQ(sensitivity->value, 5.0f) << "a stored 9 is shown as the most there is";
    EXPECT_FLOAT_EQ(size->value, 2.5f) << "shown as stored";
    EXPECT_TRUE(lookStick->activeSelf()) << "joystick look shows the look stick";
    EXPECT_FALSE(swipeRoot->activeSelf());
    EXPECT_TRUE(joystickRoot->activeSelf());
    EXPECT_TRUE(journal.Entries().empty());
    EXPECT_FALSE(GameSettings::isSettingsOpen) << "the panel is still hidden";
}

TEST_F(SettingsUITest, TheGearOpensAndTheCloseButtonClosesThePanel) {
    Make();
    // OpenSettings and SaveAndClose act on settingsPanel; Open, Close and Toggle in the next test
    // act on root.
    GameObject* panel = ui->settingsPanel.Get();
    ui->OpenSettings();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(GameSettings::isSettingsOpen);
    ui->SaveAndClose();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(GameSettings::isSettingsOpen);
}

TEST_F(SettingsUITest, OpenCloseAndToggleDriveTheRootPanel) {
    Make();
    ui->Toggle();  // no root: closes
    EXPECT_FALSE(GameSettings::isSettingsOpen);
    GameObject* root = &MakeRect("Root", *canvas)->gameObject();
    root->SetActive(false);
    // With a root set, Toggle goes by whether that object is active: hidden opens, shown closes.
    // The flag has to follow it each way.
    ui->root = root;
    ui->Toggle();
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(GameSettings::isSettingsOpen);
    ui->Toggle();
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(GameSettings::isSettingsOpen);
    ui->Open();
    ui->Close();
    EXPECT_FALSE(root->activeSelf());
}

// The flag must clear on both ways of being disabled, the component switched off and its object
// deactivated. If it stayed set, player movement would remain blocked with no panel on screen to
// close.
TEST_F(SettingsUITest, EnabledWithItsPanelShownMarksSettingsOpenDisablingClearsIt) {
    Make(true);
    ui->SetEnabled(false);
    EXPECT_FALSE(GameSettings::isSettingsOpen);
    ui->SetEnabled(true);
    EXPECT_TRUE(GameSettings::isSettingsOpen);
    ui->gameObject().SetActive(false);
    EXPECT_FALSE(GameSettings::isSettingsOpen) << "player movement resumes";
}

TEST_F(SettingsUITest, SensitivityThenControlTypeKeepsTheSensitivity) {
    GameSettings::RequireInstance();
    // The motor has to exist before the screen is enabled, since enabling is what hands it the
    // slider's value.
    PlayerLookMotor* motor = MakeMotor();
    Make();
    EXPECT_FLOAT_EQ(motor->_sens, 1.0f) << "enabling gives the slider's value to the motor";
    // One change has to reach three places: the store, the service's own copy and the motor.
    sensitivity->SetValue(3.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("look_sens"), 3.0f);
    EXPECT_FLOAT_EQ(GameSettings::Instance->lookSens, 3.0f);
    EXPECT_FLOAT_EQ(motor->_sens, 3.0f);
    // The service saves both keys together, so changing the control type also writes its copy of
    // the sensitivity. Had the slider left that copy at 1, this save would overwrite the stored 3.
    dropdown->SetValue(1);
    EXPECT_EQ(GameSettings::Instance->currentControl, ControlMode::Joystick);
    EXPECT_EQ(Prefs::GetInt("control_mode"), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("look_sens"), 3.0f);
    EXPECT_TRUE(lookStick->activeSelf());
    EXPECT_TRUE(joystickRoot->activeSelf());
    // Back to swipe, to see the stick and the roots switch in the other direction too.
    dropdown->SetValue(0);
    EXPECT_FALSE(lookStick->activeSelf());
    EXPECT_TRUE(swipeRoot->activeSelf());
}

TEST_F(SettingsUITest, SensitivityIsClampedAndStoredEvenWithoutTheSettingsService) {
    Make();
    // Confirms that enabling the screen did not create the service; the checks below would
    // otherwise test the other path.
    ASSERT_FALSE(GameSettings::Instance);
    PrefsJournal journal;
    ui->ChangeSensitivity(0.01f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("look_sens"), 0.1f);
    // A single key is written here, because the screen stores the sensitivity itself; a save
    // through the service would write control_mode as well.
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"set look_sens", "save"}));
    // Without the service the dropdown only re-applies the look mode: swipe.
    dropdown->SetValue(1);
    EXPECT_FALSE(Prefs::HasKey("control_mode"));
    EXPECT_FALSE(lookStick->activeSelf());
    EXPECT_FALSE(GameSettings::Instance) << "nothing creates the service";
}

// Unlike the sensitivity, the size passes through no clamp of its own; 2.25 lies within the
// slider's 0.5 to 3, so the slider leaves it alone too.
TEST_F(SettingsUITest, JoystickSizeIsStoredAsGiven) {
    Make();
    PrefsJournal journal;
    size->SetValue(2.25f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("joystickScale"), 2.25f);
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"set joystickScale", "save"}));
}

// Repaired: a screen added its listeners beside those another screen had put on the same widgets, so
// one change ran both; each screen's own listeners replace the run-time ones when it is enabled.
TEST_F(SettingsUITest, WidgetsSharedWithAnotherScreenRunOneHandler) {
    GameSettings::RequireInstance();
    Make();
    GameObject* copyGo = GameObject::Create("SettingsCopy");
    copyGo->SetActive(false);
    // The copy shares the three widgets and has no panel or look stick, so this also runs a screen
    // with those references empty. It is enabled after the first screen, so its listeners are the
    // ones that remain.
    auto* copy = copyGo->AddComponent<SettingsUI>();
    copy->controlTypeDropdown = dropdown;
    copy->sensitivitySlider = sensitivity;
    copy->joystickSizeSlider = size;
    copyGo->SetActive(true);
    PrefsJournal journal;
    dropdown->SetValue(1);
    // One handler gives one group of writes; with both screens listening the three entries would
    // appear twice.
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"set control_mode", "set look_sens", "save"}));
    journal.Clear();
    size->SetValue(2.0f);
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"set joystickScale", "save"}));
    // The sliders and the dropdown keep a single listener each after two screens were enabled, so
    // enabling replaces listeners and does not pile them up.
    EXPECT_EQ(dropdown->onValueChanged.ListenerCount(), 1u);
    EXPECT_EQ(sensitivity->onValueChanged.ListenerCount(), 1u);
}

TEST_F(SettingsUITest, ADisabledPanelNoLongerListens) {
    Make();
    // The widgets stay active and still take new values. The keys were never stored before this,
    // so their absence proves that neither change reached the screen's handlers.
    ui->SetEnabled(false);
    size->SetValue(2.0f);
    sensitivity->SetValue(4.0f);
    EXPECT_FALSE(Prefs::HasKey("joystickScale"));
    EXPECT_FALSE(Prefs::HasKey("look_sens"));
}

}  // namespace
