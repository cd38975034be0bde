// The UI demo drawn by the real GL ES renderer under SDL's offscreen video driver: the frame must
// show the Turkish settings header, the joystick and the open panel, so a blank or garbled frame
// fails. The PNG is kept in the build tree for a look.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Core.h"
#include "engine/core/Prefs.h"
#include "engine/core/Screen.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Localization/LocalizationManager.h"
#include "foundation/UI/UIManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
const Color kClear(0.06f, 0.07f, 0.1f, 1);  // the demo camera's clear colour

Color Over(const Color& src, const Color& dst) {
    return {src.r * src.a + dst.r * (1 - src.a), src.g * src.a + dst.g * (1 - src.a),
            src.b * src.a + dst.b * (1 - src.a), 1};
}

class UIDemoScreenshotTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
        options_.headless = false;
        options_.windowWidth = kWidth;
        options_.windowHeight = kHeight;
        EngineTest::SetUp();
        render_ = engine().GetSystem<RenderSystem>();
        ASSERT_TRUE(render_);
        ASSERT_TRUE(render_->renderer().HasPixels()) << "no GL ES 3.0 context under SDL's offscreen driver";
        Prefs::SetString(LocalizationManager::PrefKey, "tr");
        ASSERT_TRUE(SceneManager::LoadSceneNow("UIDemo"));
        Step(2);
        ASSERT_TRUE(UIEffects::UIManager::I);
        UIEffects::UIManager::I->Open("settings");
        Step(40);  // well past the show animation
        render_->RequestCapture();
        Step();
        frame_ = render_->TakeCapture();
        ASSERT_TRUE(frame_);
        ASSERT_EQ(frame_->width(), kWidth);
        ASSERT_EQ(frame_->height(), kHeight);
        EXPECT_TRUE(TryWritePngFile(*frame_, GAME_BINARY_DIR "/ui_demo_screenshot.png"));
    }

    // The pixel at screen coordinates (origin bottom-left).
    Color At(Vec2 p) const {
        return frame_->GetPixel(static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y));
    }
    static Rect ScreenRect(const char* path) {
        GameObject* go = GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? RectTransform::Find(*go)->worldRect() : Rect{};
    }
    // The texel of `sprite` under screen point `p` of an image drawn over `r`, tinted by `tint`.
    static Color SpriteAt(const Texture& sprite, const Rect& r, Vec2 p, const Color& tint) {
        const int x = static_cast<int>((p.x - r.xMin()) / r.width * static_cast<float>(sprite.width()));
        const int y =
            static_cast<int>((1.0f - (p.y - r.yMin()) / r.height) * static_cast<float>(sprite.height()));
        const Color t = sprite.GetPixel(x, y);
        return {t.r * tint.r, t.g * tint.g, t.b * tint.b, t.a * tint.a};
    }
    static bool Near(const Color& a, const Color& b, float tolerance = 0.03f) {
        return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
               std::fabs(a.b - b.b) <= tolerance;
    }
    // Pixels of `r` that are not `background` (within the tolerance).
    int ForegroundPixels(const Rect& r, const Color& background) const {
        int n = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x)
                if (!Near(At({x + 0.5f, y + 0.5f}), background, 0.06f)) ++n;
        return n;
    }

    RenderSystem* render_ = nullptr;
    std::shared_ptr<Texture> frame_;
};

TEST_F(UIDemoScreenshotTest, ShowsTheTurkishHeaderTheOpenPanelAndTheJoystick) {
    const Color panel = Over(Color(0.11f, 0.13f, 0.18f, 0.97f), kClear);

    // The open panel: its colour away from its texts and controls, the screen's clear colour outside.
    const Rect panelRect = ScreenRect("Canvas/SettingsPanel");
    EXPECT_NEAR(panelRect.width, 560, 1);
    EXPECT_TRUE(Near(At({panelRect.xMin() + 8, panelRect.center().y}), panel)) << "panel body";
    EXPECT_TRUE(Near(At({panelRect.xMax() - 8, panelRect.yMin() + 8}), panel)) << "panel corner";
    EXPECT_TRUE(Near(At({panelRect.xMax() + 20, panelRect.center().y}), kClear)) << "outside the panel";

    // The Turkish header "Ayarlar — Işık": light glyph pixels over the panel colour, in its middle
    // and not outside its text's width.
    const Text* header = GameObject::Find("Canvas/SettingsPanel/Header")->GetComponent<Text>();
    ASSERT_EQ(header->text, "Ayarlar — Işık");
    const Rect headerRect = ScreenRect("Canvas/SettingsPanel/Header");
    const int glyphPixels = ForegroundPixels(headerRect, panel);
    EXPECT_GT(glyphPixels, 800) << "the header's glyphs are drawn";
    EXPECT_LT(glyphPixels, headerRect.width * headerRect.height / 3) << "and not a filled box";
    const Rect leftMargin{headerRect.xMin(), headerRect.yMin(), 40, headerRect.height};
    EXPECT_EQ(ForegroundPixels(leftMargin, panel), 0) << "centred text leaves the margins empty";

    // The joystick, drawn with the built sprites: the knob over the base's faint disc, the base's
    // ring around it, clear corners (the sprites are round) and a transparent touch area.
    const Rect ring = ScreenRect("Canvas/Joystick/Background");
    const Rect knob = ScreenRect("Canvas/Joystick/Background/Handle");
    const std::shared_ptr<Texture> baseSprite = Texture::LoadFile("Sprites/JoystickBase.png");
    const std::shared_ptr<Texture> knobSprite = Texture::LoadFile("Sprites/JoystickKnob.png");
    ASSERT_TRUE(baseSprite && knobSprite);
    const Color baseTint(0.85f, 0.88f, 0.95f, 0.7f), knobTint(0.95f, 0.96f, 1.0f, 0.85f);
    auto baseOverClear = [&](Vec2 p) { return Over(SpriteAt(*baseSprite, ring, p, baseTint), kClear); };
    const Vec2 centre = ring.center();
    const Vec2 fill(centre.x - 62, centre.y);                  // between the knob and the ring
    const Vec2 band(centre.x - 0.45f * ring.width, centre.y);  // the ring's centre line
    EXPECT_TRUE(Near(At(centre), Over(SpriteAt(*knobSprite, knob, centre, knobTint), baseOverClear(centre))))
        << "knob at the centre";
    EXPECT_TRUE(Near(At(fill), baseOverClear(fill))) << "the base's disc around the knob";
    EXPECT_TRUE(Near(At(band), baseOverClear(band))) << "the base's ring";
    EXPECT_GT(At(fill).b, kClear.b + 0.05f) << "the disc shows";
    EXPECT_GT(At(band).b, At(fill).b + 0.3f) << "the ring stands out from the disc";
    EXPECT_TRUE(Near(At({ring.xMin() + 6, ring.yMin() + 6}), kClear))
        << "a round base leaves its corners clear";
    EXPECT_TRUE(Near(At({ring.xMin() - 30, ring.center().y}), kClear)) << "touch area is transparent";
}

}  // namespace
