/*
 * Checks what the render system culls, lights, batches and counts by building small scenes and
 * reading back the data of the last frame instead of pixels. Tests place boxes, lights and cameras
 * through the fixture, call Step() to run a frame, then compare lastFrame() and lastViews() with
 * numbers worked out by hand. Those results describe a finished frame, so an edit to the scene
 * needs another Step() before it is checked. A second, parameterised suite hands broken scene
 * settings straight to the parser.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Headless: the null renderer draws nothing, but every view is culled, lit and batched as in a
// windowed run.
class RenderSystemTest : public testsupport::EngineTest {
protected:
    // The base SetUp comes first because engine() and GameObject::Create need a running engine. A
    // failed ASSERT here keeps the test body from running, so no test sees a null render_.
    void SetUp() override {
        EngineTest::SetUp();
        render_ = engine().GetSystem<RenderSystem>();
        ASSERT_TRUE(render_);
        camera_ = GameObject::Create("cam")->AddComponent<Camera>();  // at the origin, looking +Z
        camera_->gameObject().SetTag("MainCamera");
    }
    MeshRenderer* Box(const Vec3& at, const char* mesh = "Box") {
        auto* r = GameObject::Create("box")->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->transform().SetPosition(at);
        return r;
    }
    Light* MakeLight(LightType type, const Vec3& at, float range = 10) {
        auto* l = GameObject::Create("light")->AddComponent<Light>();
        l->lightType = type;
        l->range = range;
        l->transform().SetPosition(at);
        return l;
    }
    // Valid only after a Step() in which at least one camera drew. With several cameras this is
    // the one of lowest depth, not necessarily camera_.
    const RenderView& View() { return render_->lastViews()[0]; }
    // The light indices (into the view's lights) of the instance drawn for `r`.
    std::vector<int> LightsOf(const MeshRenderer* r) {
        // The instance is found by its model matrix alone. Two renderers with equal transforms
        // could not be told apart, and one moved since the last Step() would not be found.
        const RenderView& v = View();
        const Mat4& m = r->transform().localToWorldMatrix();
        for (const DrawInstance& inst : v.instances) {
            if (inst.model != m) continue;
            std::vector<int> out;
            for (uint8_t i : inst.lights)
                if (i != kNoLight) out.push_back(i);
            return out;
        }
        // Marks the test as failed; without it the empty list would read as an object that no
        // light reaches.
        ADD_FAILURE() << "renderer not drawn";
        return {};
    }

    RenderSystem* render_ = nullptr;
    Camera* camera_ = nullptr;
};

}  // namespace

TEST_F(RenderSystemTest, HeadlessUsesTheNullRenderer) {
    EXPECT_FALSE(render_->renderer().HasPixels());
    render_->RequestCapture();
    Step();
    EXPECT_EQ(render_->TakeCapture(), nullptr);
}

TEST_F(RenderSystemTest, CullsRenderersOutsideTheView) {
    Box({0, 0, 5});      // straight ahead
    Box({0, 0, -5});     // behind
    Box({50, 0, 5});     // far off to the right
    Box({0, 0, 250});    // beyond the far plane (200 m)
    Box({0, 0, 0.05f});  // around the camera itself
    // The view's right edge at 5 m is tan(30 deg) x 5 x 16/9 = 5.13 m out; this box's centre lies
    // beyond it but its bounding sphere (radius 0.87) reaches in.
    Box({5.8f, 0, 5});
    // A disabled renderer and one without a mesh are left out before culling, so they count
    // neither as visible nor as culled: eight boxes give only 3 + 3.
    MeshRenderer* off = Box({0, 0, 6});
    off->SetEnabled(false);
    Box({0, 0, 7}, "");  // no mesh: nothing to draw
    Step();
    const RenderStats& s = render_->lastFrame();
    EXPECT_EQ(s.cameras, 1);
    EXPECT_EQ(s.visibleRenderers, 3);
    EXPECT_EQ(s.culledRenderers, 3);
}

TEST_F(RenderSystemTest, CullingUsesTheScaledBounds) {
    // A box reaches 0.5 m from its centre, so unscaled this one ends at z = -2.5. At scale 10 the
    // half depth is 5 m and it spans z = -8 to 2, past the camera.
    MeshRenderer* wide = Box({0, 0, -3});  // behind, but scaled to reach in front
    Step();
    EXPECT_EQ(render_->lastFrame().visibleRenderers, 0);
    wide->transform().SetLocalScale({1, 1, 10});
    Step();
    EXPECT_EQ(render_->lastFrame().visibleRenderers, 1);
}

TEST_F(RenderSystemTest, BatchesBySharedMaterialAndMesh) {
    auto red = std::make_shared<Material>();
    auto blue = std::make_shared<Material>();
    for (int i = 0; i < 6; ++i) {
        // Neighbours in creation order never share a mesh, so batches of two form only if the
        // system groups the instances itself. The positions differ too, which must not matter.
        MeshRenderer* r = Box({static_cast<float>(i % 3) - 1.0f, 0, 10.0f + static_cast<float>(i)},
                              i % 2 ? "Sphere" : "Box");
        r->SetSharedMaterial(AssetRef<Material>(i < 4 ? red : blue));
        r->color = Color(static_cast<float>(i) / 6.0f, 0, 0, 1);  // tints never split a batch
    }
    Step();
    // red: boxes 0, 2 and spheres 1, 3; blue: box 4 and sphere 5.
    EXPECT_EQ(render_->lastFrame().visibleRenderers, 6);
    EXPECT_EQ(render_->lastFrame().batches, 4);
    EXPECT_EQ(render_->lastFrame().drawCalls, 4);
    const RenderView& v = View();
    uint32_t next = 0;
    for (const DrawBatch& b : v.batches) {
        EXPECT_EQ(b.firstInstance, next);  // batches tile the instance list
        next += b.instanceCount;
    }
    EXPECT_EQ(next, v.instances.size());

    // A renderer's own material copy is a batch of its own.
    MeshRenderer* first = MeshRenderer::allRenderers()[0];
    // material() gives this renderer a copy of its own, so the others sharing the asset keep their
    // colour. The count can rise to 5 only if the old batch keeps a member, as each red pair does.
    first->material()->color = Color::Green();
    Step();
    EXPECT_EQ(render_->lastFrame().batches, 5);
}

TEST_F(RenderSystemTest, InstancesCarryTintAndEmissionOverride) {
    MeshRenderer* r = Box({0, 0, 5});
    r->color = Color(0.5f, 0.25f, 1, 1);
    // Values above 1 must reach the instance unclamped. Once the override is cleared, the default
    // material's emission of zero shows again.
    r->SetEmissionOverride({3, 2, 1, 1});
    Step();
    ASSERT_EQ(View().instances.size(), 1u);
    EXPECT_EQ(View().instances[0].tint, Vec4(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(View().instances[0].emission, Vec4(3, 2, 1, 1));
    r->ClearEmissionOverride();
    Step();
    EXPECT_EQ(View().instances[0].emission, Vec4(0, 0, 0, 0));
}

TEST_F(RenderSystemTest, SwitchingALightOffShowsInTheNextFrame) {
    MeshRenderer* r = Box({0, 0, 5});
    Light* lamp = MakeLight(LightType::Point, {0, 2, 5});
    Step();
    EXPECT_EQ(render_->lastFrame().lights, 1);
    EXPECT_EQ(LightsOf(r).size(), 1u);

    lamp->SetEnabled(false);
    Step();
    EXPECT_EQ(render_->lastFrame().lights, 0);
    EXPECT_TRUE(LightsOf(r).empty());

    lamp->SetEnabled(true);
    Step();
    EXPECT_EQ(LightsOf(r).size(), 1u);
    // The component itself is enabled here: an inactive game object must be enough to silence its
    // light.
    lamp->gameObject().SetActive(false);
    Step();
    EXPECT_TRUE(LightsOf(r).empty());
}

TEST_F(RenderSystemTest, ObjectsTakeOnlyLightsThatReachThem) {
    MeshRenderer* r = Box({0, 0, 10});
    MakeLight(LightType::Point, {0, 0, 12}, 3);  // reaches
    MakeLight(LightType::Point, {0, 0, 20}, 3);  // 10 m away, range 3: does not
    MakeLight(LightType::Directional, {0, 50, 0});
    Light* spotAhead = MakeLight(LightType::Spot, {0, 0, 5}, 10);  // shines along +Z onto the box
    Light* spotAway = MakeLight(LightType::Spot, {0, 0, 15}, 10);
    spotAway->transform().SetForward({0, 0, 1});  // the box lies wholly behind it
    (void)spotAhead;
    Step();
    const RenderView& v = View();
    std::vector<int> lights = LightsOf(r);
    // The three are the directional light, the point light 2 m away and the spot at z = 5, which
    // has the box 5 m ahead within its range of 10. The ASSERT also guards lights[0] below.
    ASSERT_EQ(lights.size(), 3u);
    // The entries are indices into the view's lights, not lights themselves. The w component holds
    // the type, 0 for directional.
    EXPECT_EQ(v.lights[static_cast<size_t>(lights[0])].positionAndType.w, 0.0f);  // directional first
    for (int i : lights)
        EXPECT_NE(Vec3(v.lights[static_cast<size_t>(i)].positionAndType), Vec3(0, 0, 15));
}

TEST_F(RenderSystemTest, AnObjectTakesItsEightNearestLights) {
    MeshRenderer* r = Box({0, 0, 10});
    // The lights stand 1 to 12 m above the box with a range of 30, so all of them reach it and
    // distance alone decides. Those at 1 to 8 m are kept, nearest first: slot k holds height 1 +
    // k.
    for (int i = 0; i < 12; ++i)
        MakeLight(LightType::Point, {0, 1.0f + static_cast<float>(i), 10}, 30);
    Step();
    const RenderView& v = View();
    std::vector<int> lights = LightsOf(r);
    ASSERT_EQ(lights.size(), static_cast<size_t>(kMaxObjectLights));
    for (size_t k = 0; k < lights.size(); ++k)
        EXPECT_FLOAT_EQ(v.lights[static_cast<size_t>(lights[k])].positionAndType.y,
                        1.0f + static_cast<float>(k));
}

TEST_F(RenderSystemTest, UnlitMaterialsTakeNoLights) {
    MeshRenderer* r = Box({0, 0, 5});
    auto unlit = std::make_shared<Material>();
    unlit->shader = MaterialShader::Unlit;
    r->SetSharedMaterial(AssetRef<Material>(unlit));
    MakeLight(LightType::Point, {0, 1, 5});
    Step();
    EXPECT_TRUE(LightsOf(r).empty());
}

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderAndOnlyTheFirstClears) {
    // Cameras are created in the order camera_, overlay, under, which differs from the depth order
    // -3, 1, 5, so the test passes only if the views are sorted.
    Camera* overlay = GameObject::Create("overlay")->AddComponent<Camera>();
    overlay->depth = 5;
    camera_->depth = 1;
    Camera* under = GameObject::Create("under")->AddComponent<Camera>();
    under->depth = -3;
    Step();
    ASSERT_EQ(render_->lastViews().size(), 3u);
    EXPECT_EQ(render_->lastViews()[0].camera, under);
    EXPECT_EQ(render_->lastViews()[1].camera, camera_);
    EXPECT_EQ(render_->lastViews()[2].camera, overlay);
    EXPECT_TRUE(render_->lastViews()[0].clearColorBuffer);
    EXPECT_FALSE(render_->lastViews()[1].clearColorBuffer);
    // With the lowest camera gone, camera_ moves to the front and takes over the clear: the flag
    // follows the draw order and is not tied to one camera.
    under->SetEnabled(false);
    Step();
    EXPECT_EQ(render_->lastViews().size(), 2u);
    EXPECT_TRUE(render_->lastViews()[0].clearColorBuffer);
}

TEST_F(RenderSystemTest, SceneSettingsGiveFogAndAmbient) {
    // Each scene brings a camera because View() needs one to have drawn. A colour given as three
    // numbers gets an alpha of 1.
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(nlohmann::json::parse(R"({
        "settings": {"ambientColor": [0.1, 0.05, 0.02],
                     "fog": {"enabled": true, "color": [0.3, 0.3, 0.35], "start": 5, "end": 40}},
        "objects": [{"id": 1, "name": "cam", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})"),
                                                "Foggy"));
    Step();
    const RenderSettings& s = View().settings;
    EXPECT_EQ(s.ambientColor, Color(0.1f, 0.05f, 0.02f, 1));
    EXPECT_TRUE(s.fog.enabled);
    EXPECT_EQ(s.fog.color, Color(0.3f, 0.3f, 0.35f, 1));
    EXPECT_FLOAT_EQ(s.fog.start, 5);
    EXPECT_FLOAT_EQ(s.fog.end, 40);

    // Game code may change them at run time.
    RenderSettings::Active().fog.enabled = false;
    Step();
    EXPECT_FALSE(View().settings.fog.enabled);

    // The next scene brings its own.
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(nlohmann::json::parse(R"({"objects": [
        {"id": 1, "name": "cam", "components": [{"type": "Camera"}]}]})"),
                                                "Plain"));
    // A scene without a settings block must go back to the defaults and not inherit the ambient
    // colour of the scene before it.
    Step();
    EXPECT_FALSE(View().settings.fog.enabled);
    EXPECT_EQ(View().settings.ambientColor, RenderSettings{}.ambientColor);
}

struct BadSettings {
    const char* json;
    const char* warning;
};

class RenderSettingsRejects : public ::testing::TestWithParam<BadSettings> {};

TEST_P(RenderSettingsRejects, KeepingDefaultsWithAWarning) {
    // Made before the call so that it is already listening when the warning is logged.
    LogCapture log;
    const RenderSettings s = RenderSettings::FromJson(nlohmann::json::parse(GetParam().json), "Level");
    EXPECT_TRUE(log.Contains(GetParam().warning)) << GetParam().json;
    EXPECT_EQ(s.ambientColor, RenderSettings{}.ambientColor);
    EXPECT_FALSE(s.fog.enabled);
}

// The cases cover a wrong type, too few components, a block that is no object, a nested value
// reported by its dotted path, and numbers that are valid alone but not together (start 30, end
// 10). They are named by index because JSON text does not make a valid gtest name.
INSTANTIATE_TEST_SUITE_P(
    Settings, RenderSettingsRejects,
    ::testing::Values(BadSettings{R"({"ambientColor": "dark"})",
                                  "[Render] Level: bad scene setting 'ambientColor'; kept the default"},
                      BadSettings{R"({"ambientColor": [1, 2]})",
                                  "[Render] Level: bad scene setting 'ambientColor'; kept the default"},
                      BadSettings{R"({"fog": true})",
                                  "[Render] Level: bad scene setting 'fog'; kept the default"},
                      BadSettings{R"({"fog": {"enabled": "yes"}})",
                                  "[Render] Level: bad scene setting 'fog.enabled'; kept the default"},
                      BadSettings{R"({"fog": {"enabled": true, "start": 30, "end": 10}})",
                                  "[Render] Level: fog end must lie beyond its start; fog is off"}),
    testsupport::IndexedName([](const BadSettings& c) { return std::string(c.json); }));

TEST_F(RenderSystemTest, UIListsAreCountedThenClearedEachFrame) {
    DrawList2D list;
    list.AddRect(0, 0, 10, 10, Color::Red());
    list.AddRect(20, 0, 10, 10, Color::Green());  // same texture and clip: same command
    // The rect at x = 40 lies outside this 5 x 5 clip and still counts: a different clip starts a
    // new command, whether or not any pixel shows.
    ClipRect clip{0, 0, 5, 5, true};
    list.AddRect(40, 0, 10, 10, Color::Red(), nullptr, clip);
    // The queue is given a pointer, so the list has to stay alive until the Step() that draws it.
    UIDrawQueue::Submit(&list);
    Step();
    EXPECT_EQ(render_->lastFrame().uiDrawCalls, 2);
    EXPECT_EQ(render_->lastFrame().drawCalls, 2);
    EXPECT_TRUE(UIDrawQueue::Lists().empty());
    // The list still holds its rects. The count drops to 0 because a list must be submitted again
    // for each frame.
    Step();
    EXPECT_EQ(render_->lastFrame().uiDrawCalls, 0);
}
