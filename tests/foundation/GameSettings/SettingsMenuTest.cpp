// The volume sliders of the settings screen, dragged as the player would, over the real mixer.
#include "foundation/GameSettings/SettingsMenu.h"

#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "foundation/GameSettings/SettingsManager.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

constexpr float kDb075 = -2.4987640f;  // 20 log10(0.75)

// Real touches move the sliders, the menu passes their values to the service, and the service sets
// the mixer and the store. A test may leave the service out to see what the menu does alone.
class SettingsMenuTest : public testsupport::UITest {
protected:
    void SetUp() override {
        Assets::ClearCache();
        UITest::SetUp();
        mixer = AssetRef<AudioMixer>::Load("Mixers/Main");
        canvas = MakeCanvas();
        canvas->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    }
    SettingsManager* MakeService() {
        GameObject* go = GameObject::Create("SettingsManager");
        go->SetActive(false);
        auto* s = go->AddComponent<SettingsManager>();
        s->audioMixer = mixer;
        go->SetActive(true);
        return s;
    }
    // A 200 x 20 slider centred at (400, y) on the 800 x 600 screen.
    Slider* MakeSlider(const char* name, float y, Component& parent) {
        // Rect positions are offsets from the centre of the screen, so a y of 400 becomes 100 and
        // a y of 200 becomes -100.
        RectTransform* rt = MakeRect(name, parent, {0, y - 300}, {200, 20});
        Add<Image>(rt);
        return Add<Slider>(rt);
    }
    SettingsMenu* MakeMenu() {
        RectTransform* panel = MakeRect("Panel", *canvas, {0, 0}, {800, 600});
        // The panel is hidden until the menu has both sliders, because the menu fills them and
        // starts listening when it is enabled.
        panel->gameObject().SetActive(false);
        music = MakeSlider("Music", 400, *panel);
        sfx = MakeSlider("Sfx", 200, *panel);
        auto* menu = Add<SettingsMenu>(panel);
        menu->musicSlider = music;
        menu->sfxSlider = sfx;
        panel->gameObject().SetActive(true);
        return menu;
    }
    // Presses the music slider and drags past its left end (its minimum).
    void DragMusicToTheLeftEnd() {
        // The slider spans 300 to 500, so the press at 420 lands on it, and the release at 200 is
        // 100 pixels beyond its left end, where the value is held at 0. Each touch gets its own
        // step so that the event system sees press, move and release in turn.
        Input::InjectTouchDown(1, {420, 400});
        Step();
        Input::InjectTouchMove(1, {200, 400});
        Step();
        Input::InjectTouchUp(1, {200, 400});
        Step();
    }
    float Db(const char* param) const { return mixer->GetFloat(param).value_or(999.0f); }

    AssetRef<AudioMixer> mixer;
    Canvas* canvas = nullptr;
    Slider* music = nullptr;
    Slider* sfx = nullptr;
};

// Showing the menu writes the defaults to the store, whereas the service alone leaves the store
// empty on a first launch.
TEST_F(SettingsMenuTest, FirstLaunchShowsThreeQuartersAndStoresThem) {
    MakeService();
    MakeMenu();
    Step();
    EXPECT_FLOAT_EQ(music->value, 0.75f);
    EXPECT_FLOAT_EQ(sfx->value, 0.75f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(SettingsManager::MUSIC_KEY, -1), 0.75f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(SettingsManager::SFX_KEY, -1), 0.75f);
    EXPECT_NEAR(Db("Music"), kDb075, 1e-4f);
    EXPECT_NEAR(Db("SFX"), kDb075, 1e-4f);
}

TEST_F(SettingsMenuTest, DraggingTheMusicSliderToZeroSilencesAndStoresZero) {
    SettingsManager* s = MakeService();
    MakeMenu();
    Step();
    DragMusicToTheLeftEnd();
    EXPECT_FLOAT_EQ(music->value, 0.0f);
    EXPECT_FLOAT_EQ(Db("Music"), -80.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(SettingsManager::MUSIC_KEY, -1), 0.0f);
    EXPECT_NEAR(Db("SFX"), kDb075, 1e-4f) << "the other slider is untouched";
    // Unmuting reads the stored volume again, so a dragged zero has to stay silent and not return
    // to the default.
    s->MuteMusic(false);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(SettingsManager::MUSIC_KEY, -1), 0.0f);
    EXPECT_FLOAT_EQ(Db("Music"), -80.0f);
    // The slider starts at 300 and is 200 wide, so 450 gives (450 - 300) / 200 = 0.75; the
    // tolerance leaves room for how the slider maps a touch to a value.
    Tap({450, 200});  // three quarters along the effects slider
    EXPECT_NEAR(sfx->value, 0.75f, 0.01f);
    EXPECT_NEAR(Prefs::GetFloat(SettingsManager::SFX_KEY, -1), sfx->value, 1e-6f);
}

TEST_F(SettingsMenuTest, ReopeningShowsWhatIsStored) {
    SettingsManager* s = MakeService();
    SettingsMenu* menu = MakeMenu();
    Step();
    menu->gameObject().SetActive(false);
    // Changed while the menu is hidden, so the slider can show 0.2 only by reading the store
    // again. No step follows the reactivation: the refresh happens as the menu is enabled.
    s->SetMusicVolume(0.2f);
    menu->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(music->value, 0.2f);
}

TEST_F(SettingsMenuTest, WithoutTheServiceTheSlidersShowTheStoreAndChangeNothing) {
    Prefs::SetFloat(SettingsManager::MUSIC_KEY, 0.4f);
    MakeMenu();
    Step();
    EXPECT_FLOAT_EQ(music->value, 0.4f);
    EXPECT_FLOAT_EQ(sfx->value, 0.75f);
    // The slider itself still moves, but with no service behind it the stored 0.4 stays and the
    // mixer keeps the 0 dB it was loaded with.
    DragMusicToTheLeftEnd();
    EXPECT_FLOAT_EQ(music->value, 0.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(SettingsManager::MUSIC_KEY), 0.4f);
    EXPECT_FLOAT_EQ(Db("Music"), 0.0f);
}

TEST_F(SettingsMenuTest, ADestroyedMenuNoLongerDrivesTheService) {
    MakeService();
    SettingsMenu* menu = MakeMenu();
    Step();
    // Just the menu component is destroyed, so the sliders live on and can still change. The step
    // lets the removal take effect; after it the menu's listener must be gone, and the store keeps
    // the 0.75 written when the menu opened.
    Destroy(menu);
    Step();
    music->SetValue(0.1f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(SettingsManager::MUSIC_KEY), 0.75f);
}

}  // namespace
