#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/ads/Ads.h"
#include "engine/ads/DesktopAds.h"
#include "engine/core/Core.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The ad card as the player sees it: the real renderer under SDL's offscreen driver, over a bright
// game screen. The picture is kept in the build tree (screens/ad_card.png).
class AdCardScreenshotTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
        options_.headless = false;
        options_.windowWidth = 1280;
        options_.windowHeight = 720;
        EngineTest::SetUp();
    }
};

TEST_F(AdCardScreenshotTest, TheCardDrawsOverTheGame) {
    RenderSystem* render = engine().GetSystem<RenderSystem>();
    ASSERT_TRUE(render);
    ASSERT_TRUE(render->renderer().HasPixels());
    EXPECT_STREQ(Ads::backend()->Name(), "desktop");

    GameObject* game = GameObject::Create("GameCanvas");
    RectTransform::Of(*game);
    game->AddComponent<Canvas>()->sortingOrder = 500;
    GameObject* fill = GameObject::Create("Fill", &game->transform());
    RectTransform* rt = RectTransform::Of(*fill);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    fill->AddComponent<Image>()->color = {0.2f, 0.8f, 0.3f, 1};

    std::shared_ptr<LoadedAd> ad;
    Ads::Load(AdFormat::Rewarded, "unit-test",
              [&](std::shared_ptr<LoadedAd> a, const std::string&) { ad = a; });
    Step(70);
    ASSERT_TRUE(ad);
    ad->Show();
    Step(30);

    render->RequestCapture();
    Step();
    std::shared_ptr<Texture> frame = render->TakeCapture();
    ASSERT_TRUE(frame);
    const std::filesystem::path dir = std::filesystem::path(GAME_BINARY_DIR) / "screens";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(TryWritePngFile(*frame, dir / "ad_card.png"));
    // The green game screen is hidden everywhere: dark backdrop at the edge, the panel in the middle.
    const Color edge = frame->GetPixel(20, 700);
    EXPECT_LT(edge.g, 0.1f);
    const Color middle = frame->GetPixel(640, 500);
    EXPECT_NEAR(middle.r, 0.16f, 0.03f);
    EXPECT_NEAR(middle.g, 0.14f, 0.03f);
}

}  // namespace
