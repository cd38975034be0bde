// The test level with its settings screen open, drawn by the real GL ES renderer under SDL's
// offscreen video driver, in Turkish: the dimmed level behind the window, the window's texts and
// controls, and the gear. The PNG is kept in the build tree for a look.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Core.h"
#include "engine/core/Prefs.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/GameSettings/GameSettings.h"
#include "foundation/Localization/LocalizationManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr const char* kWindow = "SettingsScreen/SettingsPanel/Window";

class PlayerSettingsScreenshot : public testsupport::EngineTest {
protected:
    void SetUp() override {
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
        options_.headless = false;
        options_.windowWidth = kWidth;
        options_.windowHeight = kHeight;
        EngineTest::SetUp();
        RenderSystem* render = engine().GetSystem<RenderSystem>();
        ASSERT_TRUE(render && render->renderer().HasPixels()) << "no GL ES 3.0 context";
        Prefs::SetString(LocalizationManager::PrefKey, "tr");
        ASSERT_TRUE(SceneManager::LoadSceneNow("PlayerTest"));
        Step(5);
        GameObject::Find("SettingsScreen/GearButton")->GetComponent<Button>()->Press();
        Step(5);
        render->RequestCapture();
        Step();
        frame = render->TakeCapture();
        ASSERT_TRUE(frame);
        EXPECT_TRUE(TryWritePngFile(*frame, GAME_BINARY_DIR "/player_settings_screenshot.png"));
    }
    void TearDown() override {
        GameSettings::isSettingsOpen = false;
        EngineTest::TearDown();
    }

    Color At(Vec2 p) const {
        return frame->GetPixel(static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y));
    }
    static Rect ScreenRect(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? RectTransform::Find(*go)->worldRect() : Rect{};
    }
    static bool Near(const Color& a, const Color& b, float tolerance) {
        return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
               std::fabs(a.b - b.b) <= tolerance;
    }
    // Light pixels (text) inside `r`: green above `threshold`.
    int LightPixels(const Rect& r, float threshold = 0.5f) const {
        int n = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x)
                n += At({x + 0.5f, y + 0.5f}).g > threshold;
        return n;
    }

    std::shared_ptr<Texture> frame;
};

TEST_F(PlayerSettingsScreenshot, ShowsTheTurkishWindowOverTheDimmedLevel) {
    const Rect window = ScreenRect(kWindow);
    EXPECT_NEAR(window.width, 800, 1);
    // The window's own colour (nearly opaque) away from its texts and controls.
    const Color body = At({window.xMin() + 10, window.yMin() + 10});
    EXPECT_TRUE(Near(body, Color(0.11f, 0.13f, 0.18f), 0.03f)) << body.r << " " << body.g << " " << body.b;

    // Every label is in Turkish, drawn, and inside the window.
    const std::pair<const char*, const char*> labels[] = {{"Title", "Ayarlar"},
                                                          {"MusicLabel", "Müzik"},
                                                          {"LookStickSizeLabel", "Bakış çubuğu boyutu"},
                                                          {"CloseButton/Label", "Kapat"}};
    for (const auto& [path, expected] : labels) {
        SCOPED_TRACE(path);
        const std::string full = std::string(kWindow) + "/" + path;
        EXPECT_EQ(GameObject::Find(full)->GetComponent<Text>()->text, expected);
        const Rect r = ScreenRect(full);
        EXPECT_GT(LightPixels(r), 100) << "glyphs drawn";
        EXPECT_GE(r.xMin(), window.xMin());
        EXPECT_LE(r.xMax(), window.xMax());
    }
    // The high quality toggle is on: its red check mark shows.
    const Color check = At(ScreenRect(std::string(kWindow) + "/Quality/High/Background/Checkmark").center());
    EXPECT_GT(check.r, 0.6f);
    EXPECT_LT(check.g, 0.3f);
    // The gear shows through the dimmed backdrop, which catches every touch while the window is open.
    const Rect gear = ScreenRect("SettingsScreen/GearButton");
    EXPECT_EQ(LightPixels(gear), 0);
    EXPECT_GT(LightPixels(gear, 0.25f), 50);
}

}  // namespace
