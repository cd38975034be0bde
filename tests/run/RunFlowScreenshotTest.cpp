// The run's screens drawn by the real GL ES renderer under SDL's offscreen video driver, in
// Turkish: the mode panel, the loading bar, the day popup over the black screen and the game-over
// panel. The PNGs are kept in the build tree for a look.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "support/WindowShots.h"
#include "tests/run/RunFlowFixture.h"

using namespace engine;

namespace {

using testsupport::CountPixels;
using testsupport::PixelAt;
using testsupport::ScreenRect;

class RunScreens : public runtest::RunFlowTest {
protected:
    void SetUp() override {
        testsupport::UseShotWindow(options);
        RunFlowTest::SetUp();
        RenderSystem* render = engine_->GetSystem<RenderSystem>();
        ASSERT_TRUE(render && render->renderer().HasPixels()) << "no GL ES 3.0 context";
    }
    // Draws one more frame, keeps it as a PNG and returns it.
    std::shared_ptr<Texture> Capture(const char* name) {
        return testsupport::CaptureFrame(
            *engine_, [this] { Step(); }, std::string("runflow_") + name + ".png");
    }
    static bool Light(const Color& c) { return c.r > 0.6f && c.g > 0.6f && c.b > 0.6f; }
    static bool Red(const Color& c) { return c.r > 0.5f && c.g < 0.25f && c.b < 0.25f; }
};

TEST_F(RunScreens, TheMenuTheLoadingBarTheDayPopupAndTheGameOverPanel) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    Step(3);
    // A first launch without network: the welcome panel and the offline popup come first.
    Press({"IntroOkButton", "OfflineCloseButton"});
    Step(12);
    PressStart();
    Step(2);
    std::shared_ptr<Texture> modes = Capture("modes");
    ASSERT_TRUE(modes);
    EXPECT_GT(CountPixels(*modes, ScreenRect("MenuCanvas/ModePanel/Mode_Zor/Label"), Light), 100)
        << "ZOR drawn";
    const Rect status = ScreenRect("MenuCanvas/ModePanel/Mode_Vurlo/Status");
    EXPECT_GT(CountPixels(*modes, status, [](const Color& c) { return c.g > 0.6f && c.r < 0.3f; }), 30)
        << "green Hazır";

    Press({"Mode_Kolay"});
    ASSERT_TRUE(StepUntil([] { return GameObject::Find("LoadingPanel") != nullptr; }, 10));
    Step(12);
    std::shared_ptr<Texture> loading = Capture("loading");
    ASSERT_TRUE(loading);
    const Rect bar = ScreenRect("LoadingPanel/LoadingBar");
    const int filled = CountPixels(*loading, bar, Red);
    EXPECT_GT(filled, 0) << "part of the bar is red";
    EXPECT_LT(filled, static_cast<int>(bar.width * bar.height * 0.99f)) << "and part still empty";

    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "GameScene"; }, 300));
    Step(5);
    auto* death = FindObjectOfType<PlayerDeath>();
    ASSERT_NE(death, nullptr);
    death->Die();
    DayManager* days = DayManager::Instance.Get();
    ASSERT_TRUE(StepUntil([&] { return days->dayPopupGroup->alpha >= 1.0f; }, 300));
    std::shared_ptr<Texture> popup = Capture("day_popup");
    ASSERT_TRUE(popup);
    EXPECT_EQ(days->dayPopupText->text, "4. GÜN");
    EXPECT_GT(CountPixels(*popup, ScreenRect("RunUI/DayPopup/Text"), Light), 1000) << "the large day text";
    const Color corner = PixelAt(*popup, {20, 20});
    EXPECT_LT(corner.r + corner.g + corner.b, 0.05f) << "over the black screen";
    // The other four deaths quickly: no waits, no popup, no window after the respawn.
    days->respawnDelay = 0;
    days->showPopupOnRespawn = false;
    days->fadeDuration = 0;
    death->invulnAfterRespawn = 0;
    ASSERT_TRUE(StepUntil([&] { return !days->IsProcessing(); }, 300));

    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(StepUntil([] { return !PlayerDeath::GlobalInvuln; }, 120));
        death->Die();
        ASSERT_TRUE(StepUntil([&] { return !days->IsProcessing(); }, 400));
    }
    Step(2);
    std::shared_ptr<Texture> over = Capture("game_over");
    ASSERT_TRUE(over);
    const std::string window = "RunUI/GameOverPanel/Window/";
    EXPECT_GT(CountPixels(*over, ScreenRect(window + "Title"), Red), 500) << "OYUN BİTTİ in red";
    for (const char* line : {"Time", "Total", "RestartButton/Label", "MainMenuButton/Label"})
        EXPECT_GT(CountPixels(*over, ScreenRect(window + line), Light), 100) << line;
}

}  // namespace
