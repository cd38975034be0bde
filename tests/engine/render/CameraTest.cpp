/*
 * Checks which camera counts as the main one, how a camera is read from scene JSON, and how world
 * points map to screen pixels and back. Screen points have their origin at the bottom left, with z
 * as the distance in front of the camera. The fixture fixes the window at 800 x 600 so that
 * expected pixels can be worked out by hand. Tests rely on a new camera sitting at the origin and
 * looking along +Z unless they move it.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class CameraTest : public testsupport::EngineTest {
protected:
    // The size is set before the base class sets up, and the pixel values below depend on it.
    void SetUp() override {
        options_.windowWidth = 800;
        options_.windowHeight = 600;
        EngineTest::SetUp();
    }
    static Camera* MakeCamera(const char* name, const char* tag = "Untagged") {
        GameObject* go = GameObject::Create(name);
        // The tag is in place before the camera component is added, so the camera never exists
        // under the wrong tag.
        go->SetTag(tag);
        return go->AddComponent<Camera>();
    }
};

}  // namespace

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = MakeCamera("other");
    EXPECT_EQ(Camera::main(), nullptr);  // untagged cameras never count
    Camera* first = MakeCamera("first", "MainCamera");
    Camera* second = MakeCamera("second", "MainCamera");
    EXPECT_EQ(Camera::main(), first);

    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);  // re-enabled cameras go to the back
    EXPECT_EQ(Camera::main(), second);

    // Deactivating the object takes its camera out of the running just as disabling the component
    // does.
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    // No step runs before the check, so a changed tag must count immediately.
    first->gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    // The list ignores tags: it holds other and first, while second is left out because its object
    // is inactive.
    EXPECT_EQ(Camera::allCameras().size(), 2u);
    (void)other;
}

TEST_F(CameraTest, DestroyedCameraIsNoLongerMain) {
    Camera* cam = MakeCamera("cam", "MainCamera");
    EXPECT_EQ(Camera::main(), cam);
    Destroy(&cam->gameObject());
    // Destroy is followed by a step before the checks, so nothing is claimed here about what main
    // returns in between.
    Step();
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());
}

TEST_F(CameraTest, SceneFileCameraReadsItsFields) {
    ASSERT_TRUE(SceneManager::LoadSceneFromJson(nlohmann::json::parse(R"({"objects": [
        {"id": 1, "name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera",
         "fieldOfView": 75, "nearClipPlane": 0.3, "farClipPlane": 80, "clearColor": [0, 0, 0.1, 1], "depth": -1}]}
    ]})"),
                                                "T"));
    // The camera is looked up through main, so this also depends on the tag having been loaded
    // from the JSON.
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 75.0f);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.3f);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 80.0f);
    EXPECT_EQ(cam->clearColor, Color(0, 0, 0.1f, 1));
    EXPECT_EQ(cam->depth, -1);
}

struct ScreenPointCase {
    const char* what;
    Vec3 world;
    Vec3 screen;  // pixels, z metres in front
};

class CameraProjection : public CameraTest, public ::testing::WithParamInterface<ScreenPointCase> {};

// A 60-degree camera at (0, 1, -10) looking along +Z on an 800x600 screen: at 10 m in front, the
// top edge of the view is tan(30 deg) * 10 = 5.7735 m above the axis and the side edge 4/3 of that.
TEST_P(CameraProjection, WorldToScreenPointOfKnownPoints) {
    // Neither field of view nor rotation is set, so the expected pixels rest on the camera's
    // defaults; changing a default breaks every case below.
    Camera* cam = MakeCamera("cam");
    cam->transform().SetPosition({0, 1, -10});
    const ScreenPointCase& c = GetParam();
    const Vec3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 0.05f) << c.what;
    EXPECT_NEAR(s.y, c.screen.y, 0.05f) << c.what;
    EXPECT_NEAR(s.z, c.screen.z, 1e-4f) << c.what;
}

// The halfway point is 3.849 m to the left, half of the 7.698 m to the side edge, so it lands half
// of 400 pixels from the centre, at 200. The last case halves the distance and must change only z.
INSTANTIATE_TEST_SUITE_P(
    Points, CameraProjection,
    ::testing::Values(ScreenPointCase{"centre", {0, 1, 0}, {400, 300, 10}},
                      ScreenPointCase{"top edge", {0, 1 + 5.773503f, 0}, {400, 600, 10}},
                      ScreenPointCase{"bottom edge", {0, 1 - 5.773503f, 0}, {400, 0, 10}},
                      ScreenPointCase{"right edge", {7.698004f, 1, 0}, {800, 300, 10}},
                      ScreenPointCase{"left edge halfway", {-3.849002f, 1, 0}, {200, 300, 10}},
                      ScreenPointCase{"nearer", {0, 1, -5}, {400, 300, 5}}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in parameter names, so spaces are
        // replaced. Two cases with the same label would clash.
        std::string n = info.param.what;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(CameraTest, TurnedCameraSeesWhatLiesToItsRight) {
    Camera* cam = MakeCamera("cam");
    cam->transform().SetRotation(math::Euler(0, 90, 0));  // yaw right: forward is +X
    const Vec3 s = cam->WorldToScreenPoint({10, 0, 0});
    EXPECT_NEAR(s.x, 400, 0.05f);
    EXPECT_NEAR(s.y, 300, 0.05f);
    EXPECT_NEAR(s.z, 10, 1e-4f);
    // +Z is now on the camera's left, so it lands left of centre.
    EXPECT_LT(cam->WorldToScreenPoint({10, 0, 2}).x, 400);
    EXPECT_LT(cam->WorldToScreenPoint({-10, 0, 0}).z, 0);  // behind
}

// A point 7 m along the ray must project back to the pixel the ray came from. The pixels include
// some near the corners and the camera is both moved and turned, so a flipped axis or a missed
// rotation shows up.
TEST_F(CameraTest, ScreenPointToRayRoundTripsThroughWorldToScreenPoint) {
    Camera* cam = MakeCamera("cam");
    cam->transform().SetPosition({2, 3, -4});
    cam->transform().SetRotation(math::Euler(20, -35, 0));
    for (const Vec2 pixel : {Vec2(400, 300), Vec2(10, 590), Vec2(790, 5), Vec2(123, 456)}) {
        const Ray ray = cam->ScreenPointToRay(pixel);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        const Vec3 s = cam->WorldToScreenPoint(ray.GetPoint(7.0f));
        EXPECT_NEAR(s.x, pixel.x, 0.05f);
        EXPECT_NEAR(s.y, pixel.y, 0.05f);
        EXPECT_GT(s.z, cam->nearClipPlane);
    }
    const Ray centre = cam->ScreenPointToRay(Vec2(400, 300));
    EXPECT_NEAR(glm::dot(centre.direction, cam->transform().forward()), 1.0f, 1e-5f);
    // Rays start on the near plane. Only through the centre pixel does that distance equal
    // nearClipPlane; towards the corners it is longer.
    EXPECT_NEAR(glm::distance(centre.origin, cam->transform().position()), cam->nearClipPlane, 1e-4f);
}

TEST_F(CameraTest, ProjectionFollowsTheScreenShape) {
    Camera* cam = MakeCamera("cam");
    EXPECT_FLOAT_EQ(cam->aspect(), 800.0f / 600.0f);
    Screen::SetSize(600, 600);
    // With a square screen the half width at 10 m equals the half height, 5.7735 m, so this point
    // is on the right edge. At the old 800 x 600 it would land at x = 700.
    EXPECT_NEAR(cam->WorldToScreenPoint({5.773503f, 0, 10}).x, 600, 0.05f);
}
