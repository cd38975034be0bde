#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 144;

// The real GL ES renderer under SDL's offscreen video driver (set for every test by
// tests/CMakeLists.txt): Mesa's llvmpipe draws into memory, no display needed.
class GLRendererTest : public testsupport::EngineTest {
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
        ASSERT_EQ(Screen::width(), kWidth);
        ASSERT_EQ(Screen::height(), kHeight);
    }

    std::shared_ptr<Texture> RenderFrame() {
        render_->RequestCapture();
        Step();
        std::shared_ptr<Texture> frame = render_->TakeCapture();
        EXPECT_TRUE(frame);
        if (frame) {
            EXPECT_EQ(frame->width(), kWidth);
            EXPECT_EQ(frame->height(), kHeight);
        }
        return frame;
    }

    // The pixel at screen coordinates (origin bottom-left), as the player sees it.
    static Color At(const Texture& frame, float x, float y) {
        return frame.GetPixel(static_cast<int>(x), kHeight - 1 - static_cast<int>(y));
    }
    static Color At(const Texture& frame, const Vec3& screen) { return At(frame, screen.x, screen.y); }

    static std::shared_ptr<Material> MakeMaterial(Color color, MaterialShader shader = MaterialShader::Lit) {
        auto m = std::make_shared<Material>();
        m->color = color;
        m->shader = shader;
        return m;
    }

    static MeshRenderer* MakeRenderer(const char* mesh, const Vec3& at, std::shared_ptr<Material> material) {
        auto* r = GameObject::Create(mesh)->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->transform().SetPosition(at);
        r->SetSharedMaterial(AssetRef<Material>(std::move(material)));
        return r;
    }

    RenderSystem* render_ = nullptr;
};

#define EXPECT_COLOR_NEAR(actual, expected, tolerance) \
    do {                                               \
        const Color a_ = (actual), e_ = (expected);    \
        EXPECT_NEAR(a_.r, e_.r, tolerance) << "red";   \
        EXPECT_NEAR(a_.g, e_.g, tolerance) << "green"; \
        EXPECT_NEAR(a_.b, e_.b, tolerance) << "blue";  \
    } while (false)

}  // namespace

// A dark room: a red box and a floor lit only by a flashlight (a spot light on the camera), an
// emissive sphere that glows without light, a far block lost in fog, and UI drawn on top.
TEST_F(GLRendererTest, DrawsALitFoggySceneWithUIOnTop) {
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(nlohmann::json::parse(R"({
        "settings": {"ambientColor": [0.08, 0.08, 0.1],
                     "fog": {"enabled": true, "color": [0.35, 0.4, 0.45], "start": 6, "end": 20}},
        "objects": [
          {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -5],
           "components": [{"type": "Camera", "clearColor": [0.02, 0.02, 0.05, 1]}],
           "children": [{"id": 2, "name": "Flashlight", "components": [{"type": "Light", "lightType": "Spot",
                         "range": 25, "intensity": 2.5, "spotAngle": 70}]}]}]})"),
                                                "Room"));
    const Color fogColor(0.35f, 0.4f, 0.45f);
    const Color clearColor(0.02f, 0.02f, 0.05f);

    MeshRenderer* box = MakeRenderer("Box", {-1.3f, 1, 0}, MakeMaterial({0.9f, 0.1f, 0.1f, 1}));
    box->transform().SetRotation(math::Euler(0, 30, 0));
    auto glow = MakeMaterial(Color::Black(), MaterialShader::Unlit);
    glow->emissionColor = {0.1f, 1, 0.2f, 1};
    glow->EnableKeyword("_EMISSION");
    MeshRenderer* sphere = MakeRenderer("Sphere", {1.3f, 1, 0}, glow);
    MeshRenderer* far = MakeRenderer("Box", {0, 1, 30}, MakeMaterial(Color::White(), MaterialShader::Unlit));
    far->transform().SetLocalScale(Vec3(4));
    MeshRenderer* floor = MakeRenderer("Plane", {0, 0, 0}, MakeMaterial({0.5f, 0.5f, 0.5f, 1}));
    floor->transform().SetLocalScale(Vec3(10));

    // UI: a plain rect; a rect clipped to its left half; an alpha-only glyph-like quad whose
    // texture is opaque red on the left and clear blue on the right.
    auto glyph = std::make_shared<Texture>();
    const uint8_t texels[8] = {255, 0, 0, 255, 0, 0, 255, 0};
    glyph->SetPixels(2, 1, texels);
    glyph->filter = false;
    DrawList2D ui;
    ui.AddRect(8, 8, 40, 16, {1, 0.5f, 0, 1});
    ui.AddRect(60, 8, 40, 16, Color::Green(), nullptr, ClipRect{60, 8, 20, 16, true});
    const Vec2 corners[4] = {{110, 8}, {150, 8}, {150, 24}, {110, 24}};
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    ui.AddQuad(corners, uvs, Color::White(), glyph.get(), {}, true);

    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    UIDrawQueue::Submit(&ui);
    std::shared_ptr<Texture> frame = RenderFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(TryWritePngFile(*frame, GAME_BINARY_DIR "/render_scene.png"));
    EXPECT_EQ(render_->lastFrame().batches, 4);  // lit box, lit plane, unlit box, unlit sphere
    EXPECT_EQ(render_->lastFrame().uiDrawCalls, 3);

    // The flashlight lights the box's face red, well above what the ambient light alone gives.
    const Vec3 boxOnScreen = cam->WorldToScreenPoint(box->transform().position());
    EXPECT_LT(boxOnScreen.x, kWidth / 2);
    const Color lit = At(*frame, boxOnScreen);
    EXPECT_GT(lit.r, 0.5f);
    EXPECT_LT(lit.g, 0.2f);
    EXPECT_LT(lit.b, 0.2f);

    // Emission shows its colour without any light; the sphere is nearer than the fog start.
    EXPECT_COLOR_NEAR(At(*frame, cam->WorldToScreenPoint(sphere->transform().position())),
                      Color(0.1f, 1, 0.2f), 0.04f);
    // 35 m away, past the fog's end: only the fog colour is left.
    EXPECT_COLOR_NEAR(At(*frame, cam->WorldToScreenPoint(far->transform().position())), fogColor, 0.03f);
    // Above the horizon nothing is drawn: the camera's clear colour.
    EXPECT_COLOR_NEAR(At(*frame, 2, kHeight - 3), clearColor, 0.02f);
    EXPECT_COLOR_NEAR(At(*frame, kWidth - 3, kHeight - 3), clearColor, 0.02f);
    // The floor right under the camera's view lies in the flashlight's pool; far off it fades into fog.
    const Color nearFloor = At(*frame, cam->WorldToScreenPoint({0, 0, -1}));
    EXPECT_GT(nearFloor.r, 0.3f);
    EXPECT_NEAR(nearFloor.r, nearFloor.g, 0.02f);  // grey
    EXPECT_COLOR_NEAR(At(*frame, cam->WorldToScreenPoint({30, 0, 40})), fogColor, 0.03f);

    // UI sits on top, bottom-left origin.
    EXPECT_COLOR_NEAR(At(*frame, 20, 12), Color(1, 0.5f, 0), 0.01f);
    EXPECT_COLOR_NEAR(At(*frame, 65, 12), Color::Green(), 0.01f);
    EXPECT_LT(At(*frame, 90, 12).g, 0.9f);                          // clipped away
    EXPECT_COLOR_NEAR(At(*frame, 115, 12), Color::White(), 0.01f);  // texture alpha, vertex colour
    const Color seeThrough = At(*frame, 145, 12);
    EXPECT_LT(seeThrough.r, 0.9f);
    EXPECT_LT(seeThrough.b, 0.9f);

    // Switch the flashlight off: the next frame has only the dim ambient light on the box.
    GameObject::Find("Main Camera/Flashlight")->GetComponent<Light>()->SetEnabled(false);
    frame = RenderFrame();
    ASSERT_TRUE(frame);
    const Color dark = At(*frame, boxOnScreen);
    EXPECT_LT(dark.r, 0.15f);
    EXPECT_LT(dark.r, lit.r * 0.3f);
    // The sphere glows on regardless.
    EXPECT_COLOR_NEAR(At(*frame, cam->WorldToScreenPoint(sphere->transform().position())),
                      Color(0.1f, 1, 0.2f), 0.04f);
}

// Textures keep their orientation: an image's top-left texel shows at the top-left of a quad
// facing the camera and of a UI rect.
TEST_F(GLRendererTest, TexturesShowUprightInTheSceneAndInTheUI) {
    GameObject* camObject = GameObject::Create("cam");
    Camera* cam = camObject->AddComponent<Camera>();
    cam->clearColor = Color::Black();
    auto checker = std::make_shared<Texture>();
    // Top row red, green; bottom row blue, white.
    const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    checker->SetPixels(2, 2, texels);
    checker->filter = false;
    auto m = MakeMaterial(Color::White(), MaterialShader::Unlit);
    m->texture = AssetRef<Texture>(checker);
    MeshRenderer* quad = MakeRenderer("Quad", {0, 0, 2}, m);
    (void)quad;
    DrawList2D ui;
    ui.AddRect(200, 90, 40, 40, Color::White(), checker.get());
    UIDrawQueue::Submit(&ui);

    std::shared_ptr<Texture> frame = RenderFrame();
    ASSERT_TRUE(frame);
    // The quad is 1 m wide at 2 m: its quarters sit around the projected corners' midpoints.
    auto quarter = [&](float x, float y) { return At(*frame, cam->WorldToScreenPoint({x, y, 2})); };
    EXPECT_COLOR_NEAR(quarter(-0.25f, 0.25f), Color::Red(), 0.01f);
    EXPECT_COLOR_NEAR(quarter(0.25f, 0.25f), Color::Green(), 0.01f);
    EXPECT_COLOR_NEAR(quarter(-0.25f, -0.25f), Color(0, 0, 1), 0.01f);
    EXPECT_COLOR_NEAR(quarter(0.25f, -0.25f), Color::White(), 0.01f);
    EXPECT_COLOR_NEAR(At(*frame, 210, 120), Color::Red(), 0.01f);
    EXPECT_COLOR_NEAR(At(*frame, 230, 120), Color::Green(), 0.01f);
    EXPECT_COLOR_NEAR(At(*frame, 210, 100), Color(0, 0, 1), 0.01f);
    EXPECT_COLOR_NEAR(At(*frame, 230, 100), Color::White(), 0.01f);

    // Seen from behind, the quad is culled: only the clear colour is left.
    camObject->transform().SetPosition({0, 0, 4});
    camObject->transform().SetRotation(math::Euler(0, 180, 0));
    frame = RenderFrame();
    ASSERT_TRUE(frame);
    EXPECT_COLOR_NEAR(At(*frame, kWidth / 2.0f, kHeight / 2.0f), Color::Black(), 0.01f);
}

TEST_F(GLRendererTest, NoCameraClearsToBlackAndTextureChangesReachTheScreen) {
    auto tex = std::make_shared<Texture>(1, 1, Color::Red());
    DrawList2D ui;
    ui.AddRect(0, 0, 32, 32, Color::White(), tex.get());
    UIDrawQueue::Submit(&ui);
    std::shared_ptr<Texture> frame = RenderFrame();
    ASSERT_TRUE(frame);
    EXPECT_COLOR_NEAR(At(*frame, 100, 100), Color::Black(), 0.01f);
    EXPECT_COLOR_NEAR(At(*frame, 10, 10), Color::Red(), 0.01f);

    const uint8_t green[4] = {0, 255, 0, 255};
    tex->SetRegion(0, 0, 1, 1, green);
    UIDrawQueue::Submit(&ui);
    frame = RenderFrame();
    ASSERT_TRUE(frame);
    EXPECT_COLOR_NEAR(At(*frame, 10, 10), Color::Green(), 0.01f);
}
