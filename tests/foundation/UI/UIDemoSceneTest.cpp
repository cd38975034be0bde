// The UI demo scene, headless: it loads clean, opens panels through the registry, switches every
// label between Turkish and English and shows the joystick's values.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/Localization/LocalizationManager.h"
#include "foundation/Localization/LocalizedText.h"
#include "foundation/UI/UIFancyPanel.h"
#include "foundation/UI/UIManager.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

// Fixes the window size and the stored language, so that tap positions and expected texts do not
// depend on the machine.
class UIDemoSceneTest : public testsupport::UITest {
protected:
    void SetUp() override {
        // The options have to be filled in before the base SetUp runs. That call goes straight to
        // EngineTest, so the UITest version is not run here.
        options_.windowWidth = 1280;
        options_.windowHeight = 720;
        EngineTest::SetUp();
        // Stored before any test loads the scene, so the first labels already come up in Turkish.
        Prefs::SetString(LocalizationManager::PrefKey, "tr");
    }
    // Returns null both for a missing object and for one without a Text, so a test can assert on
    // it before reading.
    static Text* Label(const char* path) {
        GameObject* go = GameObject::Find(path);
        return go ? go->GetComponent<Text>() : nullptr;
    }
    static Vec2 Centre(const char* path) {
        return RectTransform::Find(*GameObject::Find(path))->worldRect().center();
    }
};

TEST_F(UIDemoSceneTest, LoadsWithoutWarningsAndIsABuildScene) {
    // The player's level opens first; the demo stays reachable by name (--scene UIDemo).
    EXPECT_GE(SceneManager::GetBuildIndexByName("UIDemo"), 0);
    // Opened before the load so that messages logged while the scene wakes are caught as well.
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("UIDemo"));
    Step(2);
    for (const LogLine& l : log.Lines())
        EXPECT_EQ(l.level, LogLevel::Info) << l.text;
    ASSERT_NE(Label("Canvas/Title"), nullptr);
    EXPECT_EQ(Label("Canvas/Title")->text, "Arayüz Denemesi");
    EXPECT_EQ(Label("Canvas/Menu/SettingsButton/Label")->text, "Ayarlar");
}

TEST_F(UIDemoSceneTest, MenuButtonsOpenPanelsAndLanguageTogglesSwitchEveryLabel) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("UIDemo"));
    Step(2);
    Tap(Centre("Canvas/Menu/SettingsButton"));
    // Gives the opening animation time to finish, so the language toggles are in their final place
    // when tapped.
    Step(20);
    auto* settings = GameObject::Find("Canvas/SettingsPanel")->GetComponent<UIEffects::UIFancyPanel>();
    ASSERT_TRUE(settings->IsShown());
    EXPECT_EQ(Label("Canvas/SettingsPanel/Header")->text, "Ayarlar — Işık");

    Tap(Centre("Canvas/SettingsPanel/Languages/English"));
    // No frame passes in between: the tap itself must switch the language.
    EXPECT_EQ(LocalizationManager::Instance->CurrentLanguageCode(), "en");
    // Every label on screen; the ones in panels never opened take their text when they first show.
    std::vector<LocalizedText*> labels = FindObjectsOfType<LocalizedText>();
    // Without a minimum the loop below would pass on an empty list.
    ASSERT_GT(labels.size(), 10u);
    for (LocalizedText* lt : labels) {
        const Text* t = lt->GetComponent<Text>();
        EXPECT_EQ(t->text, LocalizationManager::Instance->Get(lt->key)) << lt->key;
        // Catches a key without a translation, which the comparison above could let through if the
        // key itself came back as the text.
        EXPECT_NE(t->text, lt->key) << "every key has an English text";
    }
    EXPECT_EQ(Label("Canvas/SettingsPanel/Header")->text, "Settings — Light");
    // Choosing English has to release the Turkish toggle, as only one language can be on.
    EXPECT_FALSE(GameObject::Find("Canvas/SettingsPanel/Languages/Turkish")->GetComponent<Toggle>()->isOn);

    Tap(Centre("Canvas/SettingsPanel/Languages/Turkish"));
    EXPECT_EQ(Label("Canvas/Title")->text, "Arayüz Denemesi");

    Tap(Centre("Canvas/Menu/ShopButton"));
    // Long enough for the settings panel to finish hiding, since it is deactivated only at the end
    // of its animation.
    Step(30);
    EXPECT_FALSE(settings->IsShown());
    EXPECT_FALSE(settings->gameObject().activeSelf());
    EXPECT_TRUE(GameObject::Find("Canvas/ShopPanel")->GetComponent<UIEffects::UIFancyPanel>()->IsShown());
    // This label first shows after the language was switched to English and back, so it must pick
    // up the current one, not an earlier one.
    EXPECT_EQ(Label("Canvas/ShopPanel/Scroll View/Viewport/Content/Row4/Title")->text, "İlk yardım çantası");
}

TEST_F(UIDemoSceneTest, JoystickValuesShowLive) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("UIDemo"));
    Step(2);
    auto* stick = GameObject::Find("Canvas/Joystick")->GetComponent<Joystick>();
    const Vec2 centre =
        RectTransform::Find(*GameObject::Find("Canvas/Joystick/Background"))->worldRect().center();
    // The touch lands on the stick's centre first, so the following move alone sets the value.
    Input::InjectTouchDown(1, centre);
    Step();
    Input::InjectTouchMove(1, centre + Vec2(50, 0));
    Step();
    // A move of 50 pixels to the right gives half deflection, and the label shows it with two
    // decimals.
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    EXPECT_EQ(Label("Canvas/JoystickValues")->text, "X 0.50   Y 0.00");
    // Letting go must bring the stick back to zero and the label with it.
    Input::InjectTouchUp(1, centre);
    Step();
    EXPECT_EQ(Label("Canvas/JoystickValues")->text, "X 0.00   Y 0.00");
}

}  // namespace
