// The menu's age prompt, links and video background, on their panels as the menu carries them.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Prefab.h"
#include "engine/core/Prefs.h"
#include "engine/device/Device.h"
#include "engine/device/TestDevice.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "run/Menu/AgeVerificationUI.h"
#include "run/Menu/MenuVideoBackground.h"
#include "run/Menu/OpenExternalLinks.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Swaps in a TestDevice, which records addresses in openedUrls, so that links can be checked
// without leaving the test.
class MenuExtras : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The unique_ptr gives the device away; the raw pointer kept here is just a view of it,
        // good while it stays installed.
        device = Device::Install(std::make_unique<TestDevice>());
    }
    // Brings up a menu panel from its prefab: made active and run for one frame, so that its
    // components have started before the test touches them. The true argument includes inactive
    // children in the search. The result is null if the panel carries no T, hence the ASSERT_NE in
    // the callers.
    template <class T>
    T* Panel(const char* prefab) {
        GameObject* root = Instantiate(*AssetRef<Prefab>::Load(prefab));
        root->SetActive(true);
        Step();
        return root->GetComponentInChildren<T>(true);
    }
    TestDevice* device = nullptr;
};

TEST_F(MenuExtras, TheAgeSliderShowsTheAgeAndAcceptingStoresIt) {
    auto* age = Panel<AgeVerificationUI>("Prefabs/AgePanel");
    ASSERT_NE(age, nullptr);
    EXPECT_EQ(age->ageValueText->text, "18 Yaşında") << "the slider's start value";
    age->ageSlider->SetValue(42);
    EXPECT_EQ(age->ageValueText->text, "42 Yaşında");
    // 18.5 lies midway between 18 and 19 and goes to the even 18; rounding halves up would give
    // 19.
    age->OnAgeChanged(18.5f);
    EXPECT_EQ(age->selectedAge(), 18) << "halves to the even number";
    // Accepting stores the last age reported, 18, although the slider itself was put at 42; the -1
    // default would reveal a missing key.
    age->acceptButton->onClick.Invoke();
    EXPECT_EQ(Prefs::GetInt("PlayerAge", -1), 18);
    age->OpenUserAgreement();
    age->OpenPrivacyPolicy();
    EXPECT_EQ(device->openedUrls, (std::vector<std::string>{"https://kilnhollow.example/kullanicisozlesmesi",
                                                            "https://kilnhollow.example/gizlilik"}));
}

TEST_F(MenuExtras, TheSupportMailNeverCarriesAPlusAndTheStoreFallsBackToItsWebPage) {
    auto* links = Panel<OpenExternalLinks>("Prefabs/LinksPanel");
    ASSERT_NE(links, nullptr);
    // In a mail link a plus is a literal character and not a space, so spaces become %20 and the
    // plus in 1+1 becomes %2B. The ı takes two UTF-8 bytes, C4 B1, and so two escapes.
    links->EmailSupport("Oyun hatası 1+1", "a b");
    ASSERT_EQ(device->openedUrls.size(), 1u);
    EXPECT_EQ(device->openedUrls[0],
              "mailto:destek@kilnhollow.example?subject=Oyun%20hatas%C4%B1%201%2B1&body=a%20b");
    EXPECT_EQ(OpenExternalLinks::EscapeURL(""), "");
    device->openedUrls.clear();
    links->OpenGooglePlay();
    EXPECT_EQ(device->openedUrls, (std::vector<std::string>{"market://details?id=" + Device::identifier(),
                                                            "https://play.google.com/store/apps/details?id=" +
                                                                Device::identifier()}));
    device->openedUrls.clear();
    links->OpenInstagram();
    EXPECT_TRUE(device->openedUrls.empty()) << "an empty address opens nothing";
    links->supportEmail.clear();
    links->UI_EmailSupport();
    EXPECT_TRUE(device->openedUrls.empty());
}

class MenuVideo : public MenuExtras {
protected:
    MenuVideoBackground* MakeVideo(bool withStart) {
        GameObject* go = GameObject::Create("Background");
        // Inactive while it is wired up, so the component finds player, image and clips in place
        // when it wakes.
        go->SetActive(false);
        RectTransform::Of(*go);
        image = go->AddComponent<Image>();
        player = go->AddComponent<VideoPlayer>();
        auto* video = go->AddComponent<MenuVideoBackground>();
        video->rawImage = image;
        video->idleClip = AssetRef<VideoClip>::Load("Video/MenuFog");
        if (withStart) video->startClip = AssetRef<VideoClip>::Load("Video/MenuStart");
        finished = video->onStartVideoFinished.AddListener([this] { ++ends; });
        go->SetActive(true);
        return video;
    }
    Image* image = nullptr;
    VideoPlayer* player = nullptr;
    int ends = 0;
    Subscription finished;
};

TEST_F(MenuVideo, TheLoopPlaysBehindTheMenuAndTheStartClipEndsOnceIntoItsEvent) {
    MenuVideoBackground* video = MakeVideo(true);
    ASSERT_TRUE(video->idleClip);
    Step(10);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(player->isLooping);
    EXPECT_EQ(image->texture, player->texture());
    EXPECT_EQ(image->color.a, 1.0f);
    video->OnPressStart();
    EXPECT_TRUE(video->IsPlayingStartClip());
    Step(2);
    EXPECT_FALSE(player->isLooping);
    // The length is read after the switch to the start clip, because before it the player holds
    // the loop. A clip of 2 s gives 120 + 30 frames, half a second to spare.
    const int frames = static_cast<int>(player->length() * 60) + 30;
    for (int i = 0; i < frames && ends == 0; ++i)
        Step();
    EXPECT_EQ(ends, 1);
    Step(60);
    EXPECT_EQ(ends, 1) << "raised once";
}

TEST_F(MenuVideo, WithoutAStartClipTheEventComesAtOnceAndWithoutTheLoopAnErrorIsLogged) {
    MenuVideoBackground* video = MakeVideo(false);
    LogCapture log;
    video->OnPressStart();
    // No frame has run since the call, so the event was raised inside OnPressStart.
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(log.Contains("[MenuVideo] startClip atanmamış, direkt event tetikleniyor."));
    GameObject* bare = GameObject::Create("Bare");
    bare->AddComponent<MenuVideoBackground>();
    Step();
    EXPECT_TRUE(log.Contains("[MenuVideo] VideoPlayer veya idleClip eksik!"));
}

}  // namespace
