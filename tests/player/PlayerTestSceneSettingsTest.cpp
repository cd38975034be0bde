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
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/GameSettings/GameSettings.h"
#include "foundation/GameSettings/SettingsManager.h"
#include "player/JoystickController/PlayerLookMotor.h"
#include "player/Player/FPSCharacterController.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr const char* kPanel = "SettingsScreen/SettingsPanel";
constexpr const char* kWindow = "SettingsScreen/SettingsPanel/Window/";

class PlayerLevelSettings : public testsupport::EngineTest {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("level-settings-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        options_.prefsFile = dir / "prefs.db";
        options_.windowWidth = 1280;
        options_.windowHeight = 720;
        EngineTest::SetUp();
        FreshMixer();
        Load();
    }
    void TearDown() override {
        GameSettings::isSettingsOpen = false;
        mixer = AssetRef<AudioMixer>();
        EngineTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    void Load() {
        ASSERT_TRUE(SceneManager::LoadSceneNow("PlayerTest"));
        body = FindObjectOfType<FPSCharacterController>();
        ASSERT_NE(body, nullptr);
        mixer = AssetRef<AudioMixer>::Load("Mixers/Main");
        StepPhysics(3);
    }
    // The game closed and started again on the same preferences file.
    void Relaunch() {
        mixer = AssetRef<AudioMixer>();
        engine_.reset();
        FreshMixer();
        engine_ = std::make_unique<Engine>(options_);
        Load();
    }
    void StepPhysics(int frames = 1) { Step(frames, Time::fixedDeltaTime()); }
    // The mixer's parameters live in the cached asset, which outlives an engine: put them back to
    // their designer values, as a new process would find them.
    static void FreshMixer() { AssetRef<AudioMixer>::Load("Mixers/Main")->ResetParameters(); }

    template <class T>
    static T* Widget(const std::string& path) {
        GameObject* go = GameObject::Find(kWindow + path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<T>() : nullptr;
    }
    static void PressGear() {
        GameObject::Find("SettingsScreen/GearButton")->GetComponent<Button>()->Press();
    }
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
    Input::InjectKey(KeyCode::W, true);
    StepPhysics(30);
    EXPECT_NEAR(glm::distance(body->GetComponent<Rigidbody>()->position(), before), 0.0f, 0.01f);
    Widget<Button>("CloseButton")->Press();
    EXPECT_EQ(GameObject::Find(kPanel), nullptr);
    EXPECT_FALSE(GameSettings::isSettingsOpen);
    StepPhysics(30);
    Input::InjectKey(KeyCode::W, false);
    StepPhysics();
    EXPECT_GT(body->GetComponent<Rigidbody>()->position().z, before.z + 1.0f) << "walks again";
}

TEST_F(PlayerLevelSettings, FirstOpeningShowsTheDefaultsAndTheLabelsInTheGamesLanguage) {
    PressGear();
    StepPhysics();
    EXPECT_FLOAT_EQ(Widget<Slider>("MusicSlider")->value, 0.75f);
    EXPECT_FLOAT_EQ(Widget<Slider>("EffectsSlider")->value, 0.75f);
    EXPECT_NEAR(Db("Music"), -2.4988f, 1e-3f);
    EXPECT_NEAR(Db("SFX"), -2.4988f, 1e-3f);
    EXPECT_TRUE(Widget<Toggle>("Quality/High")->isOn);
    EXPECT_FALSE(Widget<Toggle>("Quality/Low")->isOn);
    EXPECT_EQ(Widget<Dropdown>("LookControl")->value, 0);
    EXPECT_FLOAT_EQ(Widget<Slider>("SensitivitySlider")->value, 1.0f);
    EXPECT_FLOAT_EQ(Widget<Slider>("LookStickSizeSlider")->value, 1.0f);
    for (const char* label : {"Title", "MusicLabel", "EffectsLabel", "GraphicsLabel", "LookLabel",
                              "SensitivityLabel", "LookStickSizeLabel", "CloseButton/Label"}) {
        const std::string& text = Widget<Text>(label)->text;
        EXPECT_FALSE(text.empty()) << label;
        EXPECT_EQ(text.find("settings."), std::string::npos) << label << ": " << text;
    }
    const std::vector<std::string>& options = Widget<Dropdown>("LookControl")->options;
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].find("settings."), std::string::npos);
}

TEST_F(PlayerLevelSettings, ChangesAreKeptAcrossARelaunch) {
    PressGear();
    StepPhysics();
    Widget<Slider>("MusicSlider")->SetValue(0.3f);
    Widget<Slider>("EffectsSlider")->SetValue(0.6f);
    Widget<Toggle>("Quality/Low")->SetIsOn(true);
    Widget<Dropdown>("LookControl")->SetValue(1);
    Widget<Slider>("SensitivitySlider")->SetValue(2.0f);
    Widget<Slider>("LookStickSizeSlider")->SetValue(1.5f);
    EXPECT_NEAR(Db("Music"), 20.0f * std::log10(0.3f), 1e-4f);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_FLOAT_EQ(FindObjectOfType<PlayerLookMotor>()->_sens, 2.0f);
    EXPECT_NE(GameObject::Find("PlayerHUD/JoystickLook"), nullptr) << "the look stick is shown";
    Widget<Button>("CloseButton")->Press();

    Relaunch();
    EXPECT_NEAR(Db("Music"), 20.0f * std::log10(0.3f), 1e-4f);
    EXPECT_NEAR(Db("SFX"), 20.0f * std::log10(0.6f), 1e-4f);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_FLOAT_EQ(QualitySettings::renderScale(), 0.5f);
    EXPECT_EQ(GameSettings::Instance->currentControl, ControlMode::Joystick);
    EXPECT_NE(GameObject::Find("PlayerHUD/JoystickLook"), nullptr);
    GameObject* stick = GameObject::Find("PlayerHUD/JoystickLook/LookStick");
    ASSERT_NE(stick, nullptr);
    EXPECT_FLOAT_EQ(stick->transform().localScale().x, 1.5f) << "the stored size";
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

// Repaired: a stored level the device lacks (from another build's table) reached the engine as is.
TEST_F(PlayerLevelSettings, AStoredQualityLevelOutOfRangePlaysAtTheNearestLevel) {
    Prefs::SetInt(SettingsManager::GRAPHICS_KEY, 12);
    Prefs::Save();
    Relaunch();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    PressGear();
    StepPhysics();
    EXPECT_TRUE(Widget<Toggle>("Quality/High")->isOn);
    EXPECT_EQ(Prefs::GetInt(SettingsManager::GRAPHICS_KEY), 12) << "left as stored until the player chooses";
}

}  // namespace
