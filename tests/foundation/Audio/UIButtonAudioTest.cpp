// The two button sound components: the keyed service's click adapter and the sound bank's button
// sound, driven by real taps and a keyboard submit through the event system.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/Audio/AudioManager.h"
#include "foundation/Audio/SoundManager.h"
#include "foundation/Audio/UIButtonAudio.h"
#include "foundation/Audio/UIButtonSound.h"
#include "support/AudioMeasure.h"
#include "support/UIFixture.h"

using namespace engine;
using testsupport::SineClip;

namespace {

// Each test builds the service or services it needs on top of this fixture, because two of the
// cases depend on one being absent. The two services share the key "ui_click" but hold clips with
// different names, so the name of a played clip tells which service answered.
class UIButtonAudioTest : public testsupport::UITest {
protected:
    void SetUp() override {
        Assets::ClearCache();
        UITest::SetUp();
        canvas_ = MakeCanvas();
        // Constant pixel size keeps canvas units equal to screen pixels, so the tap coordinates in
        // the tests can be worked out from the rects.
        canvas_->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    }

    void MakeKeyedService() {
        GameObject* go = GameObject::Create("Audio");
        // The object stays inactive until its sound list is filled, so the service wakes with
        // "ui_click" already defined.
        go->SetActive(false);
        auto* m = go->AddComponent<AudioManager>();
        AudioManager::AudioDef d;
        d.key = "ui_click";
        d.clip = SineClip("keyed_click", 0.1f);
        m->ui.push_back(d);
        go->SetActive(true);
    }

    SoundManager* MakeBankService() {
        auto bank = std::make_shared<SoundBank>();
        SoundBank::Entry e;
        e.key = "ui_click";
        e.clips.emplace_back(SineClip("bank_click", 0.1f));
        // Without a cooldown, plays that follow one another within a few frames all count; two
        // tests expect a second play of this clip almost at once.
        e.cooldown = 0;
        bank->entries.push_back(e);
        // The bank goes into the asset cache first, because the Load below finds it there under
        // the same path.
        Assets::Put("Audio/ButtonBank", bank);
        GameObject* go = GameObject::Create("Sound");
        go->SetActive(false);
        auto* s = go->AddComponent<SoundManager>();
        s->bank = AssetRef<SoundBank>::Load("Audio/ButtonBank");
        s->mixer = AssetRef<AudioMixer>::Load("Mixers/Main");
        go->SetActive(true);
        return s;
    }

    RectTransform* MakeButton() {
        RectTransform* rt = MakeRect("Button", *canvas_, {0, 0}, {100, 100});
        Add<Image>(rt);
        Add<Button>(rt);
        return rt;
    }

    // Counts recorded plays by clip name. The records also hold other clips' plays, so the size of
    // the list would not do when both services are present.
    int Played(std::string_view clip) const {
        int n = 0;
        for (const AudioPlayRecord& r : AudioSystem::Instance()->RecentPlays())
            n += r.clip->name() == clip ? 1 : 0;
        return n;
    }

    Canvas* canvas_ = nullptr;
};

TEST_F(UIButtonAudioTest, KeyedClickAdapterPlaysOnEveryClickIn2D) {
    MakeKeyedService();
    RectTransform* rt = MakeButton();
    Add<UIButtonAudio>(rt);
    Tap({400, 300});
    Tap({400, 300});
    EXPECT_EQ(Played("keyed_click"), 2);
    EXPECT_FLOAT_EQ(AudioSystem::Instance()->RecentPlays().back().spatialBlend, 0.0f);
    // The button is 100 x 100 around (400, 300), so it covers 350 to 450 across and 250 to 350
    // down; this tap misses it and the count stays at 2.
    Tap({20, 20});  // beside the button
    EXPECT_EQ(Played("keyed_click"), 2);
}

TEST_F(UIButtonAudioTest, KeyedClickAdapterWithoutAButtonOrServiceDoesNothing) {
    RectTransform* rt = MakeRect("Plain", *canvas_, {0, 0}, {100, 100});
    Add<Image>(rt);
    Add<UIButtonAudio>(rt);
    RectTransform* button = MakeButton();
    // Moved 200 to the right, the button is centred at (600, 300). The first tap below hits the
    // rect that has the adapter but no Button, the second a real button with no service to answer
    // it.
    button->transform().SetLocalPosition(Vec3(200, 0, 0));
    Add<UIButtonAudio>(button);
    Tap({400, 300});
    Tap({600, 300});
    EXPECT_TRUE(AudioSystem::Instance()->RecentPlays().empty());
}

TEST_F(UIButtonAudioTest, BankButtonSoundPlaysAndLogsOnClickAndSubmit) {
    SoundManager* s = MakeBankService();
    // Drops whatever was recorded while the service was set up, so the counts below start from
    // zero.
    AudioSystem::Instance()->ClearRecentPlays();
    RectTransform* rt = MakeButton();
    Add<UIButtonSound>(rt);
    LogCapture log;
    Tap({400, 300});
    EXPECT_TRUE(log.Contains("[UIButtonSound] Click -> ui_click"));
    EXPECT_EQ(Played("bank_click"), 1);
    EXPECT_FALSE(s->IsDucking()) << "an interface play";
    // The Return key submits the selected object, so the button has to be selected before the key
    // goes down. The step between press and release lets the event system see the key held.
    rt->GetComponent<Button>()->Select();
    Input::InjectKey(KeyCode::Return, true);
    Step();
    Input::InjectKey(KeyCode::Return, false);
    EXPECT_TRUE(log.Contains("[UIButtonSound] Submit -> ui_click"));
    EXPECT_EQ(Played("bank_click"), 2);
}

// The sound's two options are independent: playOnPointerDown adds a play at the press, and turning
// useUISend off makes it an effect play, which ducks the music where the interface play of the
// previous test did not.
TEST_F(UIButtonAudioTest, BankButtonSoundOnPointerDownAndAsAnEffect) {
    SoundManager* s = MakeBankService();
    AudioSystem::Instance()->ClearRecentPlays();
    RectTransform* rt = MakeButton();
    auto* sound = Add<UIButtonSound>(rt);
    sound->playOnPointerDown = true;
    sound->useUISend = false;
    Input::InjectTouchDown(1, {400, 300});
    Step();
    EXPECT_EQ(Played("bank_click"), 1);
    EXPECT_TRUE(s->IsDucking()) << "an effect play ducks the music";
    Input::InjectTouchUp(1, {400, 300});
    Step();
    // The release completes a click, which plays as well: one play for the press and one for the
    // click make 2.
    EXPECT_EQ(Played("bank_click"), 2);
}

TEST_F(UIButtonAudioTest, ButtonWithBothComponentsPlaysBothServicesClicks) {
    MakeKeyedService();
    MakeBankService();
    AudioSystem::Instance()->ClearRecentPlays();
    RectTransform* rt = MakeButton();
    Add<UIButtonAudio>(rt);
    Add<UIButtonSound>(rt);
    Tap({400, 300});
    EXPECT_EQ(Played("keyed_click"), 1);
    EXPECT_EQ(Played("bank_click"), 1);
}

}  // namespace
