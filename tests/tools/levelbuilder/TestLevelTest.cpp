// The test level as built from content/Levels/TestLevel.json at build time: what it contains, and
// that a character can walk it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "support/EngineFixture.h"

namespace levelbuilder {
namespace {

using engine::Vec3;

// Loads the built level anew for every test and offers a character to walk through it.
class TestLevelTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("TestLevel"));
    }
    // `feet` is the point on the floor. The capsule's centre is raised by half its height, 0.9 for
    // a height of 1.8, so that its lower end is at the object's position.
    engine::CharacterController* Player(const Vec3& feet, float height) {
        engine::GameObject* go = engine::GameObject::Create("Player");
        go->SetLayer(8);
        go->transform().SetPosition(feet);
        auto* c = go->AddComponent<engine::CharacterController>();
        c->SetHeight(height);
        c->SetRadius(height < 1.5f ? 0.35f : 0.4f);
        c->SetCenter({0, height / 2, 0});
        return c;
    }
    // Walks towards `target` (x, z) at 3 m/s with gravity for up to `seconds`.
    Vec3 WalkTo(engine::CharacterController& c, const Vec3& target, float seconds) {
        const float dt = engine::Time::fixedDeltaTime();
        float fall = 0;
        // The step count is the time limit: a blocked character uses it up and its last position
        // is returned. WalkTo reports no failure itself, so callers must check where it ended.
        for (int i = 0; i < static_cast<int>(seconds / dt); ++i) {
            Vec3 to = target - c.transform().position();
            // Height is left out of the distance, so a target given at y = 0 can still be reached
            // on top of stairs or a ramp.
            to.y = 0;
            // Stopping within 5 cm is why callers allow 0.1 m around the target.
            if (engine::math::Magnitude(to) < 0.05f) break;
            // On the ground a steady 1 m/s downwards keeps the capsule pressed to the floor. In
            // the air the speed builds up by gravity, and landing resets it.
            fall = c.isGrounded() ? -1.0f : fall - 9.81f * dt;
            // The clamp limits the walk to 3 m/s and lets a shorter last step end on the target
            // instead of beyond it. The fall is added after the clamp so that it does not slow the
            // walk.
            c.Move(engine::math::ClampMagnitude(to, 3.0f * dt) + Vec3(0, fall * dt, 0));
            Step(1, dt);
        }
        return c.transform().position();
    }
    // The ray starts 1 m above the point so that it does not begin on the surface itself, and it
    // reaches 1 m below. An empty string means nothing was hit.
    static std::string MaterialBelow(const Vec3& at) {
        engine::RaycastHit hit;
        return engine::Physics::Raycast(at + Vec3(0, 1, 0), {0, -1, 0}, hit, 2.0f) ? hit.collider->material()
                                                                                   : "";
    }
};

TEST_F(TestLevelTest, HasTheSpawnTheMainCameraAndTwoFloorMaterials) {
    engine::GameObject* spawn = engine::GameObject::Find("PlayerSpawn");
    ASSERT_NE(spawn, nullptr);
    engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(engine::math::Distance(camera->transform().position(), spawn->transform().position()), 1.6f,
                1e-4f);
    EXPECT_EQ(MaterialBelow(spawn->transform().position()), "Concrete");
    EXPECT_EQ(MaterialBelow({0, 0, 9}), "Wood");  // the study
}

TEST_F(TestLevelTest, IsLitDimlyByPointLightsASpotAndAWeakFill) {
    int points = 0, spots = 0;
    // Stays 0 if there is no directional light, so the check for more than 0 also proves that one
    // exists.
    float fill = 0;
    for (engine::Light* light : engine::FindObjectsOfType<engine::Light>()) {
        if (light->lightType == engine::LightType::Point) ++points;
        if (light->lightType == engine::LightType::Spot) ++spots;
        if (light->lightType == engine::LightType::Directional) fill = light->intensity;
    }
    EXPECT_GE(points, 3);
    EXPECT_EQ(spots, 1);
    EXPECT_GT(fill, 0.0f);
    EXPECT_LE(fill, 0.1f);
    const nlohmann::json& settings = engine::SceneManager::GetActiveScene().settings();
    EXPECT_LT(settings["ambientColor"][0].get<float>(), 0.05f);
}

TEST_F(TestLevelTest, CrawlspaceIsOnePointTwoMetresHigh) {
    engine::RaycastHit hit;
    // The rays start inside the space, one going up and one down. Ceiling at 1.2 and floor at 0
    // together give the clear height.
    ASSERT_TRUE(engine::Physics::Raycast({8, 0.1f, -3}, {0, 1, 0}, hit, 5.0f));
    EXPECT_NEAR(hit.point.y, 1.2f, 1e-3f);
    ASSERT_TRUE(engine::Physics::Raycast({8, 0.5f, -3}, {0, -1, 0}, hit, 5.0f));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
}

TEST_F(TestLevelTest, StandingPlayerWalksFromTheSpawnIntoTheStudy) {
    engine::CharacterController* c =
        Player(engine::GameObject::Find("PlayerSpawn")->transform().position(), 1.8f);
    // 8 seconds at 3 m/s allow 24 m of walking.
    const Vec3 end = WalkTo(*c, {0, 0, 10}, 8.0f);
    EXPECT_NEAR(end.z, 10.0f, 0.1f);
    EXPECT_TRUE(c->isGrounded());
}

TEST_F(TestLevelTest, OnlyACrouchedPlayerGetsThroughTheCrawlspace) {
    engine::CharacterController* standing = Player({4.5f, 0, -3}, 1.8f);
    // The way to x = 12 is 7.5 m and 4 seconds allow 12 m, so stopping before x = 6 is due to the
    // 1.2 m ceiling and not to the time limit.
    EXPECT_LT(WalkTo(*standing, {12, 0, -3}, 4.0f).x, 6.0f);
    // Removed at once, because the crouched player starts from the same spot.
    engine::DestroyImmediate(&standing->gameObject());

    engine::CharacterController* crouched = Player({4.5f, 0, -3}, 1.0f);
    EXPECT_NEAR(WalkTo(*crouched, {12, 0, -3}, 6.0f).x, 12.0f, 0.1f);
}

TEST_F(TestLevelTest, StairsAndRampBothLeadUpToTheMezzanine) {
    const float top = 1.8f;
    engine::CharacterController* climber = Player({11.5f, 0, 2}, 1.8f);
    const Vec3 upStairs = WalkTo(*climber, {16.5f, 0, 2}, 6.0f);
    EXPECT_NEAR(upStairs.x, 16.5f, 0.1f);
    // A resting controller floats its skin width above the surface, so that is added to the
    // platform's height.
    EXPECT_NEAR(upStairs.y, top + climber->skinWidth(), 0.02f);
    engine::DestroyImmediate(&climber->gameObject());

    engine::CharacterController* walker = Player({11.5f, 0, -5}, 1.8f);
    const Vec3 upRamp = WalkTo(*walker, {16.5f, 0, -5}, 6.0f);
    EXPECT_NEAR(upRamp.x, 16.5f, 0.1f);
    EXPECT_NEAR(upRamp.y, top + walker->skinWidth(), 0.02f);
}

TEST_F(TestLevelTest, PalletCanBeSteppedOnAndTheCratesNeedAJump) {
    // Starts at z = -7.4 and walks to z = -7, ending on top of the pallet.
    engine::CharacterController* c = Player({11.5f, 0, -8 + 0.6f}, 1.8f);
    const Vec3 onPallet = WalkTo(*c, {12, 0, -7}, 2.0f);  // 0.25 m: a step
    EXPECT_NEAR(onPallet.y, 0.25f + c->skinWidth(), 0.02f);
    engine::DestroyImmediate(&c->gameObject());
    // The pointer is reused for a new player, since the old one has just been destroyed. This one
    // comes from the other side, walking towards smaller x.
    c = Player({13, 0, -1.6f}, 1.8f);
    const Vec3 atCrate = WalkTo(*c, {11.2f, 0, -1.6f}, 2.0f);  // 0.5 m: held at its face
    EXPECT_GT(atCrate.x, 11.7f + 0.4f);  // the capsule (radius 0.4) stays outside the crate
    // The crate's face is at x = 11.7, so the capsule's centre must stop between 12.1 and 12.1
    // plus the skin width and 1 cm. The upper bound shows that it really reached the crate.
    EXPECT_LT(atCrate.x, 11.7f + 0.4f + c->skinWidth() + 0.01f);
    // Still at floor height, so the crate was not climbed as a step.
    EXPECT_NEAR(atCrate.y, c->skinWidth(), 0.02f);
}

}  // namespace
}  // namespace levelbuilder
