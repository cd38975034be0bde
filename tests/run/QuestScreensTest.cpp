// The quest and hint interface, the stand-in ad card, the statistics panel and the menu over its
// video, drawn by the real GL ES renderer under SDL's offscreen video driver. The PNGs are kept in
// the build tree for a look.
#include <gtest/gtest.h>

#include "engine/ads/Ads.h"
#include "engine/ads/DesktopAds.h"
#include "engine/core/Core.h"
#include "engine/media/VideoPlayer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "run/Hint/HintPromptUI.h"
#include "run/Hint/HintSystem.h"
#include "run/Hint/HintToastUI.h"
#include "run/Quest/QuestSystem.h"
#include "run/Quest/QuestUIAnimator.h"
#include "support/WindowShots.h"
#include "tests/run/RunFlowFixture.h"

using namespace engine;

namespace {

using testsupport::CountPixels;
using testsupport::PixelAt;
using testsupport::ScreenRect;

class QuestScreens : public runtest::RunFlowTest {
protected:
    void SetUp() override {
        // Changes the options the engine is built from, so it must run before the base SetUp,
        // which creates the engine.
        testsupport::UseShotWindow(options);
        RunFlowTest::SetUp();
        RenderSystem* render = engine_->GetSystem<RenderSystem>();
        // A fatal failure in SetUp keeps the test body from running, so no capture is attempted
        // without a readable framebuffer.
        ASSERT_TRUE(render && render->renderer().HasPixels()) << "no GL ES 3.0 context";
    }
    // Draws one more frame, keeps it as a PNG and returns it.
    std::shared_ptr<Texture> Capture(const char* name) {
        return testsupport::CaptureFrame(
            *engine_, [this] { Step(); }, std::string("quests_") + name + ".png");
    }
    // Both filters take channels from 0 to 1. Yellow needs blue below 0.3 and Light needs it above
    // 0.6, so no pixel passes as both.
    static bool Light(const Color& c) { return c.r > 0.6f && c.g > 0.6f && c.b > 0.6f; }
    static bool Yellow(const Color& c) { return c.r > 0.7f && c.g > 0.6f && c.b < 0.3f; }
    // Converts to frames of the fixture's 1/60 s step. Adding a half before the cast rounds to the
    // nearest frame, so a product just below a whole number does not lose one: 1.5 s gives 90
    // frames.
    void RunFor(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(QuestScreens, TheMenuOverItsVideoTheStatisticsTheQuestBannerTheHintOfferTheAdCardAndTheToast) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    Step(12);
    auto* video = GameObject::Find("MenuCanvas/Background")->GetComponent<VideoPlayer>();
    ASSERT_TRUE(video->isPlaying());
    std::shared_ptr<Texture> menu = Capture("menu_video");
    ASSERT_TRUE(menu);
    // The pixel counts are lower bounds that show the text was drawn in its place; they do not
    // compare the picture exactly, so small changes in glyph rendering pass.
    EXPECT_GT(CountPixels(*menu, ScreenRect("MenuCanvas/MainPanel/StartButton/Label"), Light), 100)
        << "OYNA over the video";
    const int64_t before = video->frame();
    RunFor(0.5);
    EXPECT_GT(video->frame(), before) << "the background moves";

    // A first launch without network: the welcome panel and the offline popup cover the menu.
    Press({"IntroOkButton", "OfflineCloseButton"});
    RunFor(0.3);
    Press({"statsButton"});
    RunFor(0.5);
    std::shared_ptr<Texture> stats = Capture("stats_panel");
    ASSERT_TRUE(stats);
    // The preferences file lies in a fresh folder, so no earlier score can appear here.
    EXPECT_EQ(TextAt("MenuCanvas/StatsPanel/Window/Figures/Row_Vurlo/Score"), "OYUNCU Vurlo MOD PUANI : 0");
    EXPECT_GT(CountPixels(*stats, ScreenRect("MenuCanvas/StatsPanel/Window/Figures/Gold"), Light), 200);
    Press({"StatsPanel/Window/CloseButton"});
    RunFor(0.5);

    PressStart();
    Press({"Mode_Kolay"});
    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "GameScene"; }, 600));
    // Instance is tested before it is used, because the scene can be active before the quest
    // service has a current quest. Ten frames is the most it may take.
    ASSERT_TRUE(StepUntil([] { return QuestSystem::Instance && QuestSystem::Instance->current(); }, 10));
    EXPECT_EQ(QuestSystem::Instance->current()->questID, "find_main_key");
    // Gives the banner time to finish its slide before its title is measured at its resting place.
    RunFor(0.6);
    std::shared_ptr<Texture> banner = Capture("banner_and_objective");
    ASSERT_TRUE(banner);
    EXPECT_GT(CountPixels(*banner, ScreenRect("QuestServices/QuestCanvas/QuestBanner/Panel/Title"), Light),
              200)
        << "the banner's title";
    EXPECT_GT(CountPixels(*banner, ScreenRect("QuestServices/QuestCanvas/CurrentObjective/Title"), Yellow),
              200)
        << "Görev: in yellow";

    // The offer after its time on the quest (shortened here: a drawn minute takes long under the
    // sanitizers).
    HintSystem::Instance->secondsToOffer = 1.5f;
    RunFor(1.5);
    std::shared_ptr<Texture> offer = Capture("hint_offer");
    ASSERT_TRUE(offer);
    EXPECT_GT(CountPixels(*offer, ScreenRect("QuestServices/QuestCanvas/HintPrompt/Panel/Message"), Light),
              300);

    ASSERT_TRUE(StepUntil([] { return CoinWallet::Instance != nullptr; }, 10));
    // The cast gives null for any other ad backend, and the assertion stops the test before the
    // pointer is used.
    auto* desktop = dynamic_cast<DesktopAds*>(Ads::backend());
    ASSERT_NE(desktop, nullptr) << "the windowed game shows the stand-in";
    // Set before the button is pressed, so that the ad opens with the short duration.
    desktop->settings().adSeconds = 1;
    HintSystem::Instance->hintPrompt->watchAdButton->Press();
    Step(2);
    ASSERT_NE(desktop->card(), nullptr) << "the ad card is on screen";
    std::shared_ptr<Texture> card = Capture("ad_card");
    ASSERT_TRUE(card);
    // The card is closed only once its countdown has run out, because the hint is the reward for a
    // watched ad. The 600 frames are a limit of 10 s, well above the 1 s set.
    ASSERT_TRUE(StepUntil([&] { return desktop->secondsLeft() <= 0; }, 600));
    desktop->CloseCard();
    Step(3);
    ASSERT_FALSE(HintSystem::Instance->hintToast->live().empty()) << "the hint after the watched ad";
    RunFor(0.3);
    std::shared_ptr<Texture> toast = Capture("hint_toast");
    ASSERT_TRUE(toast);
    // Looser in blue than Light, so pale yellow counts as well as white: a pixel of 0.9, 0.9, 0.55
    // passes here but neither filter above.
    EXPECT_GT(CountPixels(*toast, ScreenRect("QuestServices/QuestCanvas/HintToasts"),
                          [](const Color& c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.5f; }),
              200);
}

}  // namespace
