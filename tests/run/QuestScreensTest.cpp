// The quest and hint interface, the stand-in ad card, the statistics panel and the menu over its
// video, drawn by the real GL ES renderer under SDL's offscreen video driver. The PNGs are kept in
// the build tree for a look.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ads/Ads.h"
#include "engine/ads/DesktopAds.h"
#include "engine/core/Core.h"
#include "engine/media/VideoPlayer.h"
#include "engine/render/PngFile.h"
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
#include "tests/run/RunFlowFixture.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class QuestScreens : public runtest::RunFlowTest {
protected:
    void SetUp() override {
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
        options.headless = false;
        options.windowWidth = kWidth;
        options.windowHeight = kHeight;
        RunFlowTest::SetUp();
        RenderSystem* render = engine_->GetSystem<RenderSystem>();
        ASSERT_TRUE(render && render->renderer().HasPixels()) << "no GL ES 3.0 context";
    }
    std::shared_ptr<Texture> Capture(const char* name) {
        RenderSystem* render = engine_->GetSystem<RenderSystem>();
        render->RequestCapture();
        Step();
        std::shared_ptr<Texture> frame = render->TakeCapture();
        EXPECT_TRUE(frame);
        if (frame) {
            EXPECT_TRUE(TryWritePngFile(*frame, std::string(GAME_BINARY_DIR "/quests_") + name + ".png"));
        }
        return frame;
    }
    static Color At(const Texture& frame, Vec2 p) {
        return frame.GetPixel(static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y));
    }
    static Rect ScreenRect(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? RectTransform::Find(*go)->worldRect() : Rect{};
    }
    static int Count(const Texture& frame, const Rect& r, const std::function<bool(const Color&)>& test) {
        int n = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x)
                n += test(At(frame, {x + 0.5f, y + 0.5f}));
        return n;
    }
    static bool Light(const Color& c) { return c.r > 0.6f && c.g > 0.6f && c.b > 0.6f; }
    static bool Yellow(const Color& c) { return c.r > 0.7f && c.g > 0.6f && c.b < 0.3f; }
    void RunFor(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(QuestScreens, TheMenuOverItsVideoTheStatisticsTheQuestBannerTheHintOfferTheAdCardAndTheToast) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    Step(12);
    auto* video = GameObject::Find("MenuCanvas/Background")->GetComponent<VideoPlayer>();
    ASSERT_TRUE(video->isPlaying());
    std::shared_ptr<Texture> menu = Capture("menu_video");
    ASSERT_TRUE(menu);
    EXPECT_GT(Count(*menu, ScreenRect("MenuCanvas/MainPanel/StartButton/Label"), Light), 100)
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
    EXPECT_EQ(TextAt("MenuCanvas/StatsPanel/Window/Figures/Row_Vurlo/Score"), "OYUNCU Vurlo MOD PUANI : 0");
    EXPECT_GT(Count(*stats, ScreenRect("MenuCanvas/StatsPanel/Window/Figures/Gold"), Light), 200);
    Press({"StatsPanel/Window/CloseButton"});
    RunFor(0.5);

    PressStart();
    Press({"Mode_Kolay"});
    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "GameScene"; }, 600));
    ASSERT_TRUE(StepUntil([] { return QuestSystem::Instance && QuestSystem::Instance->current(); }, 10));
    EXPECT_EQ(QuestSystem::Instance->current()->questID, "find_main_key");
    RunFor(0.6);
    std::shared_ptr<Texture> banner = Capture("banner_and_objective");
    ASSERT_TRUE(banner);
    EXPECT_GT(Count(*banner, ScreenRect("QuestServices/QuestCanvas/QuestBanner/Panel/Title"), Light), 200)
        << "the banner's title";
    EXPECT_GT(Count(*banner, ScreenRect("QuestServices/QuestCanvas/CurrentObjective/Title"), Yellow), 200)
        << "Görev: in yellow";

    // The offer after its time on the quest (shortened here: a drawn minute takes long under the
    // sanitizers).
    HintSystem::Instance->secondsToOffer = 1.5f;
    RunFor(1.5);
    std::shared_ptr<Texture> offer = Capture("hint_offer");
    ASSERT_TRUE(offer);
    EXPECT_GT(Count(*offer, ScreenRect("QuestServices/QuestCanvas/HintPrompt/Panel/Message"), Light), 300);

    ASSERT_TRUE(StepUntil([] { return CoinWallet::Instance != nullptr; }, 10));
    auto* desktop = dynamic_cast<DesktopAds*>(Ads::backend());
    ASSERT_NE(desktop, nullptr) << "the windowed game shows the stand-in";
    desktop->settings().adSeconds = 1;
    HintSystem::Instance->hintPrompt->watchAdButton->Press();
    Step(2);
    ASSERT_NE(desktop->card(), nullptr) << "the ad card is on screen";
    std::shared_ptr<Texture> card = Capture("ad_card");
    ASSERT_TRUE(card);
    ASSERT_TRUE(StepUntil([&] { return desktop->secondsLeft() <= 0; }, 600));
    desktop->CloseCard();
    Step(3);
    ASSERT_FALSE(HintSystem::Instance->hintToast->live().empty()) << "the hint after the watched ad";
    RunFor(0.3);
    std::shared_ptr<Texture> toast = Capture("hint_toast");
    ASSERT_TRUE(toast);
    EXPECT_GT(Count(*toast, ScreenRect("QuestServices/QuestCanvas/HintToasts"),
                    [](const Color& c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.5f; }),
              200);
}

}  // namespace
