// The settings screen of the test level as the game ships it: the gear opens it over the HUD and
// stops the player, its widgets set and store the volumes, quality and look settings, and what one
// launch stores (in a real preferences file) the next launch shows and plays.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Core.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/GameSettings/GameSettings.h"
#include "foundation/GameSettings/SettingsManager.h"
#include "foundation/Localization/LocalizationManager.h"
#include "player/JoystickController/JoystickManager.h"
#include "player/JoystickController/PlayerLookMotor.h"
#include "player/Player/FPSCharacterController.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// GameObject::Find passes over inactive objects, so a null result for this path is how the tests
// tell that the panel is closed.
constexpr const char* kPanel = "SettingsScreen/SettingsPanel";
// Ends in a slash because Widget, Tap and Label append a path relative to the window straight onto
// it.
constexpr const char* kWindow = "SettingsScreen/SettingsPanel/Window/";

// Runs the level against a real preferences file of its own, so that a test can change settings
// through the widgets, call Relaunch and read them back from the new engine. The directory and
// options_ stay the same across a relaunch, while body and mixer are looked up again by Load.
// Pointers a test took from the old engine, widgets included, must not be used after it.
class PlayerLevelSettings : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files.
        // Clearing the directory first removes what an earlier process with the same id may have
        // left, so a test starts with nothing stored.
        dir = std::filesystem::temp_directory_path() / ("level-settings-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        // Relaunch builds its engine from the same options_, which is what makes the second launch
        // read what the first one stored.
        options_.prefsFile = dir / "prefs.db";
        options_.windowWidth = 1280;
        options_.windowHeight = 720;
        EngineTest::SetUp();
        // Earlier tests in this process may have changed the cached mixer. The reset has to come
        // before Load, or it would wipe the volumes that the level applies from the preferences.
        FreshMixer();
        Load();
    }
    void TearDown() override {
        // The flag is static and outlives the engine. Several tests end with the panel still open,
        // and without this line the next test would start with a player who can't move.
        GameSettings::isSettingsOpen = false;
        mixer = AssetRef<AudioMixer>();
        EngineTest::TearDown();
        // Comes last, once the base class has shut down the engine that works on the preferences
        // file in here.
        std::filesystem::remove_all(dir);
    }
    // The assertions leave only this function when they fail, not the test that called it. A new
    // scene has new objects, so body is looked up again at each load.
    void Load() {
        ASSERT_TRUE(SceneManager::LoadSceneNow("PlayerTest"));
        body = FindObjectOfType<FPSCharacterController>();
        ASSERT_NE(body, nullptr);
        mixer = AssetRef<AudioMixer>::Load("Mixers/Main");
        StepPhysics(3);
    }
    // The game closed and started again on the same preferences file.
    void Relaunch() {
        // The order matters: the mixer reference goes first, then the engine, then the parameters
        // are reset while no engine is running. Relaunch leaves GameSettings::isSettingsOpen as it
        // is, so the tests press CloseButton before relaunching from an open panel.
        mixer = AssetRef<AudioMixer>();
        // Assigning the new engine directly would construct it while the old one was still alive.
        engine_.reset();
        // With the mixer back at its designer values, a volume found after the relaunch must come
        // from the preferences file and not from the previous run.
        FreshMixer();
        engine_ = std::make_unique<Engine>(options_);
        Load();
    }
    void StepPhysics(int frames = 1) { Step(frames, Time::fixedDeltaTime()); }
    // The mixer's parameters live in the cached asset, which outlives an engine: put them back to
    // their designer values, as a new process would find them.
    static void FreshMixer() { AssetRef<AudioMixer>::Load("Mixers/Main")->ResetParameters(); }

    // Works while the panel is open, since Find misses hidden objects. It uses EXPECT because
    // ASSERT can't be used in a function that returns a value; a wrong path is reported by name
    // and gives null.
    template <class T>
    static T* Widget(const std::string& path) {
        GameObject* go = GameObject::Find(kWindow + path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The gear sits outside the panel, so it can be found while the panel is hidden. Press is
    // called directly, without going through touch input as Tap does.
    static void PressGear() {
        GameObject::Find("SettingsScreen/GearButton")->GetComponent<Button>()->Press();
    }
    // A finger down and up again on the middle of a widget of the window, as a player taps it.
    void Tap(const std::string& path) {
        GameObject* go = GameObject::Find(kWindow + path);
        ASSERT_NE(go, nullptr) << path;
        const Vec2 at = RectTransform::Find(*go)->worldRect().center();
        // Down and up get a frame each, so that the UI sees a press and then a release. When Tap
        // returns, the release has been processed and the test can check its effect at once.
        Input::InjectTouchDown(1, at);
        StepPhysics();
        Input::InjectTouchUp(1, at);
        StepPhysics();
    }
    // Returns a copy, so a text read before a language change keeps its old wording.
    static std::string Label(const std::string& path) {
        GameObject* go = GameObject::Find(kWindow + path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<Text>()->text : std::string();
    }
    // 999 dB is far from any level checked here, so a missing mixer parameter fails the comparison
    // instead of passing as 0 dB.
    float Db(const char* param) const { return mixer->GetFloat(param).value_or(999.0f); }

    std::filesystem::path dir;
    FPSCharacterController* body = nullptr;
    AssetRef<AudioMixer> mixer;
};

TEST_F(PlayerLevelSettings, TheGearOpensThePanelAndThePlayerStandsStillUntilItCloses) {
    EXPECT_EQ(GameObject::Find(kPanel), nullptr) << "hidden at start";
    PressGear();
    ASSERT_NE(GameObject::Find(kPanel), nullptr);
    EXPECT_TRUE(GameSettings::isSettingsOpen);
    const Vec3 before = body->GetComponent<Rigidbody>()->position();
    // W stays down while the panel closes, so the walk that follows shows that the same held key
    // works again without a new press.
    Input::InjectKey(KeyCode::W, true);
    StepPhysics(30);
    EXPECT_NEAR(glm::distance(body->GetComponent<Rigidbody>()->position(), before), 0.0f, 0.01f);
    Widget<Button>("CloseButton")->Press();
    EXPECT_EQ(GameObject::Find(kPanel), nullptr);
    EXPECT_FALSE(GameSettings::isSettingsOpen);
    StepPhysics(30);
    Input::InjectKey(KeyCode::W, false);
    StepPhysics();
    // Thirty steps of 0.02 s at 4.5 m/s make about 2.7 m; asking for 1 m leaves room for a slower
    // start.
    EXPECT_GT(body->GetComponent<Rigidbody>()->position().z, before.z + 1.0f) << "walks again";
}

TEST_F(PlayerLevelSettings, FirstOpeningShowsTheDefaultsAndTheLabelsInTheGamesLanguage) {
    PressGear();
    StepPhysics();
    EXPECT_FLOAT_EQ(Widget<Slider>("MusicSlider")->value, 0.75f);
    EXPECT_FLOAT_EQ(Widget<Slider>("EffectsSlider")->value, 0.75f);
    // The slider's 0.75 becomes decibels as 20 x log10(0.75) = -2.4988.
    EXPECT_NEAR(Db("Music"), -2.4988f, 1e-3f);
    EXPECT_NEAR(Db("SFX"), -2.4988f, 1e-3f);
    EXPECT_TRUE(Widget<Toggle>("Quality/High")->isOn);
    EXPECT_FALSE(Widget<Toggle>("Quality/Low")->isOn);
    EXPECT_EQ(Widget<Dropdown>("LookControl")->value, 0);
    EXPECT_FLOAT_EQ(Widget<Slider>("SensitivitySlider")->value, 1.0f);
    EXPECT_FLOAT_EQ(Widget<Slider>("LookStickSizeSlider")->value, 1.0f);
    for (const char* label :
         {"Title", "MusicLabel", "EffectsLabel", "GraphicsLabel", "LookLabel", "SensitivityLabel",
          "LookStickSizeLabel", "StickLayoutLabel", "StickLayout/Swipe/Label", "StickLayout/Fixed/Label",
          "StickLayout/Floating/Label", "LanguageLabel", "CloseButton/Label"}) {
        const std::string& text = Widget<Text>(label)->text;
        EXPECT_FALSE(text.empty()) << label;
        // A label without a translation would show its key, which contains "settings.", so finding
        // that prefix means raw text reached the screen.
        EXPECT_EQ(text.find("settings."), std::string::npos) << label << ": " << text;
    }
    const std::vector<std::string>& options = Widget<Dropdown>("LookControl")->options;
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].find("settings."), std::string::npos);
}

// Sets values that all differ from the defaults, so that a setting falling back to its default
// after the relaunch can't pass. The test never calls Prefs::Save itself: storing is left to the
// screen.
TEST_F(PlayerLevelSettings, ChangesAreKeptAcrossARelaunch) {
    PressGear();
    StepPhysics();
    Widget<Slider>("MusicSlider")->SetValue(0.3f);
    Widget<Slider>("EffectsSlider")->SetValue(0.6f);
    Widget<Toggle>("Quality/Low")->SetIsOn(true);
    Widget<Dropdown>("LookControl")->SetValue(1);
    Widget<Slider>("SensitivitySlider")->SetValue(2.0f);
    Widget<Slider>("LookStickSizeSlider")->SetValue(1.5f);
    // No frame has run since SetValue, so this also checks that the change is applied at once. A
    // value of 0.3 gives about -10.46 dB.
    EXPECT_NEAR(Db("Music"), 20.0f * std::log10(0.3f), 1e-4f);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_FLOAT_EQ(FindObjectOfType<PlayerLookMotor>()->_sens, 2.0f);
    EXPECT_NE(GameObject::Find("PlayerHUD/JoystickLook"), nullptr) << "the look stick is shown";
    Widget<Button>("CloseButton")->Press();

    Relaunch();
    // Relaunch has reset the mixer, and the panel hasn't been opened yet: the stored volumes must
    // be applied by loading the level, not by showing the sliders.
    EXPECT_NEAR(Db("Music"), 20.0f * std::log10(0.3f), 1e-4f);
    EXPECT_NEAR(Db("SFX"), 20.0f * std::log10(0.6f), 1e-4f);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_FLOAT_EQ(QualitySettings::renderScale(), 0.5f);
    EXPECT_EQ(GameSettings::Instance->currentControl, ControlMode::Joystick);
    EXPECT_NE(GameObject::Find("PlayerHUD/JoystickLook"), nullptr);
    GameObject* stick = GameObject::Find("PlayerHUD/JoystickLook/LookStick");
    ASSERT_NE(stick, nullptr);
    EXPECT_FLOAT_EQ(stick->transform().localScale().x, 1.5f) << "the stored size";
    // The settings are in force by now; opening the panel checks separately that the widgets show
    // the stored values and not their defaults.
    PressGear();
    StepPhysics();
    EXPECT_FLOAT_EQ(Widget<Slider>("MusicSlider")->value, 0.3f);
    EXPECT_FLOAT_EQ(Widget<Slider>("EffectsSlider")->value, 0.6f);
    EXPECT_TRUE(Widget<Toggle>("Quality/Low")->isOn);
    EXPECT_FALSE(Widget<Toggle>("Quality/High")->isOn);
    EXPECT_EQ(Widget<Dropdown>("LookControl")->value, 1);
    EXPECT_FLOAT_EQ(Widget<Slider>("SensitivitySlider")->value, 2.0f);
    EXPECT_FLOAT_EQ(Widget<Slider>("LookStickSizeSlider")->value, 1.5f);
}

TEST_F(PlayerLevelSettings, TappingAStickLayoutShowsItAtOnceStoresItAndTheNextLaunchKeepsIt) {
    PressGear();
    StepPhysics();
    EXPECT_TRUE(Widget<Toggle>("StickLayout/Swipe")->isOn) << "nothing stored: the swipe layout";
    EXPECT_NE(GameObject::Find("PlayerHUD/Joystick_Swipe"), nullptr);
    Tap("StickLayout/Fixed");
    EXPECT_EQ(JoystickManager::Instance->CurrentMode, JoystickMode::Fixed);
    // The default of -1 stands for no layout, so a missing entry can't be taken for the stored
    // Fixed, which is 1.
    EXPECT_EQ(Prefs::GetInt(JoystickManager::PrefKey, -1), 1);
    EXPECT_FALSE(Prefs::HasUnsavedChanges()) << "stored at once";
    EXPECT_EQ(GameObject::Find("PlayerHUD/Joystick_Swipe"), nullptr);
    EXPECT_NE(GameObject::Find("PlayerHUD/Joystick_Fixed"), nullptr);
    EXPECT_TRUE(Widget<Toggle>("StickLayout/Fixed")->isOn);
    EXPECT_FALSE(Widget<Toggle>("StickLayout/Swipe")->isOn);
    Tap("StickLayout/Floating");
    EXPECT_NE(GameObject::Find("PlayerHUD/Joystick_Floating"), nullptr);
    // A toggle on its own would switch off at a second tap, which would leave no layout chosen.
    Tap("StickLayout/Floating");
    EXPECT_TRUE(Widget<Toggle>("StickLayout/Floating")->isOn) << "tapping the chosen layout again keeps it";
    EXPECT_EQ(JoystickManager::Instance->CurrentMode, JoystickMode::Floating);
    Widget<Button>("CloseButton")->Press();

    Relaunch();
    EXPECT_NE(GameObject::Find("PlayerHUD/Joystick_Floating"), nullptr);
    PressGear();
    StepPhysics();
    EXPECT_TRUE(Widget<Toggle>("StickLayout/Floating")->isOn);
    EXPECT_FALSE(Widget<Toggle>("StickLayout/Fixed")->isOn);
}

TEST_F(PlayerLevelSettings, TappingALanguageRewritesTheScreenAndTheNextLaunchSpeaksIt) {
    // SetUp has already launched the level once, so the language is stored and the level launched
    // again. This fixes the starting language whatever the default is.
    Prefs::SetString(LocalizationManager::PrefKey, "tr");
    Prefs::Save();
    Relaunch();
    PressGear();
    StepPhysics();
    EXPECT_TRUE(Widget<Toggle>("Language/Turkish")->isOn);
    EXPECT_FALSE(Widget<Toggle>("Language/English")->isOn);
    EXPECT_EQ(Label("Title"), "Ayarlar");
    EXPECT_EQ(Label("StickLayoutLabel"), "Hareket çubuğu");
    EXPECT_EQ(Label("LanguageLabel"), "Dil");

    Tap("Language/English");
    EXPECT_EQ(LocalizationManager::Instance->CurrentLanguageCode(), "en");
    EXPECT_EQ(Prefs::GetString(LocalizationManager::PrefKey), "en");
    EXPECT_FALSE(Prefs::HasUnsavedChanges()) << "stored at once";
    EXPECT_FALSE(Widget<Toggle>("Language/Turkish")->isOn);
    EXPECT_TRUE(Widget<Toggle>("Language/English")->isOn);
    EXPECT_EQ(Label("Title"), "Settings");
    EXPECT_EQ(Label("StickLayoutLabel"), "Movement stick");
    EXPECT_EQ(Label("StickLayout/Floating/Label"), "Floating");
    // The dropdown keeps its options as plain strings, separate from the labels, so they have to
    // be rewritten as well when the language changes.
    EXPECT_EQ(Widget<Dropdown>("LookControl")->options[0], "Swipe") << "the look control's options too";
    Widget<Button>("CloseButton")->Press();

    Relaunch();
    PressGear();
    StepPhysics();
    EXPECT_EQ(Label("Title"), "Settings");
    EXPECT_TRUE(Widget<Toggle>("Language/English")->isOn);
    // Switches the other way too, from a launch that began in English, so both directions are
    // covered.
    Tap("Language/Turkish");
    EXPECT_EQ(Label("Title"), "Ayarlar");
    EXPECT_EQ(Label("StickLayout/Swipe/Label"), "Kaydırma");
    EXPECT_EQ(Prefs::GetString(LocalizationManager::PrefKey), "tr");
}

// Repaired: a stored level the device lacks (from another build's table) reached the engine as is.
TEST_F(PlayerLevelSettings, AStoredQualityLevelOutOfRangePlaysAtTheNearestLevel) {
    Prefs::SetInt(SettingsManager::GRAPHICS_KEY, 12);
    Prefs::Save();
    Relaunch();
    // The levels end at 2, so the stored 12 is brought down to 2, the level that the High toggle
    // shows.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    PressGear();
    StepPhysics();
    EXPECT_TRUE(Widget<Toggle>("Quality/High")->isOn);
    EXPECT_EQ(Prefs::GetInt(SettingsManager::GRAPHICS_KEY), 12) << "left as stored until the player chooses";
}

}  // namespace
