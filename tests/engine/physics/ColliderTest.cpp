/*
 * Checks that a collider's scale, centre, mesh, trigger flag and scene-file fields reach its world
 * bounds and the simulation, both at creation and when changed later. Tests about shape read the
 * bounds directly, while the others step physics and look at where a body came to rest or whether
 * it fell through.
 */
#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

class ColliderTest : public PhysicsTest {};

// Compares world-space corners axis by axis without stopping at the first mismatch, so one run
// shows each axis that is off.
void ExpectBounds(const engine::Collider& c, const Vec3& min, const Vec3& max) {
    const engine::Bounds b = c.bounds();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.min()[i], min[i], 1e-4f) << "axis " << i;
        EXPECT_NEAR(b.max()[i], max[i], 1e-4f) << "axis " << i;
    }
}

TEST_F(ColliderTest, ShapesScaleWithTheirTransformAndCentreOffsetsToo) {
    engine::BoxCollider* wall = Box("Wall", {1, 2, 3}, {1, 1, 1});
    wall->transform().SetLocalScale({4, 3, 0.2f});
    wall->SetCenter({0, 0.5f, 0});
    // The centre offset is scaled too: 0.5 * 3 raises the middle to y = 3.5, and half of 3 on
    // either side gives 2 to 5.
    ExpectBounds(*wall, {-1, 2, 2.9f}, {3, 5, 3.1f});

    engine::SphereCollider* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    ball->transform().SetLocalScale({1, 3, 2});  // the largest axis sets the radius
    // A sphere stays round under uneven scale: 0.5 * 3 = 1.5 on all axes, including X, whose scale
    // is 1.
    ExpectBounds(*ball, {-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f});

    engine::GameObject* log = engine::GameObject::Create("Log");
    auto* capsule = log->AddComponent<engine::CapsuleCollider>();
    capsule->SetDirection(0);
    capsule->SetRadius(0.25f);
    capsule->SetHeight(3.0f);
    // Height counts the round ends, so 3.0 along X reaches 1.5 each way and the radius adds
    // nothing to it.
    ExpectBounds(*capsule, {-1.5f, -0.25f, -0.25f}, {1.5f, 0.25f, 0.25f});

    // Changing the scale later rebuilds the shape.
    wall->transform().SetLocalScale({2, 1, 1});
    // With a Y scale of 1 the offset shrinks back to 0.5, so the middle is at 2.5 and the box
    // spans 2 to 3.
    ExpectBounds(*wall, {0, 2, 2.5f}, {2, 3, 3.5f});
}

TEST_F(ColliderTest, BodyRestsOnAScaledMeshBox) {
    engine::GameObject* block = engine::GameObject::Create("Block");
    block->transform().SetPosition({0, 0.25f, 0});
    // The block's top is at 0.25 + 0.25 = 0.5, so a ball of radius 0.5 should rest with its centre
    // at 1.0.
    block->transform().SetLocalScale({6, 0.5f, 6});
    block->AddComponent<engine::MeshCollider>()->SetMesh("Box");
    engine::SphereCollider* ball = Sphere("Ball", {0, 2, 0}, 0.5f);
    Body(*ball);
    StepPhysics(150);
    // The mesh keeps a 5 mm contact margin.
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.01f);
}

TEST_F(ColliderTest, MeshColliderWithAnUnknownMeshIsNotSimulated) {
    engine::LogCapture log;
    engine::GameObject* go = engine::GameObject::Create("Broken");
    auto* mesh = go->AddComponent<engine::MeshCollider>();
    mesh->SetMesh("Meshes/DoesNotExist.obj");
    // The missing shape is reported once physics steps, so the log is read after this call.
    StepPhysics();
    EXPECT_TRUE(log.ContainsFragment("[Physics] 'Broken': the collider has no shape and is not simulated"));
    EXPECT_EQ(mesh->bounds().size(), Vec3(0.0f));
    // The same component recovers when given a mesh that exists; it need not be added again.
    mesh->SetMesh("Plane");
    StepPhysics();
    // The tolerance has room for a 5 mm margin at both ends of the 10 m plane.
    EXPECT_NEAR(mesh->bounds().size().x, 10.0f, 0.02f);
}

TEST_F(ColliderTest, TriggerFlagChangedAtRunTimeTakesEffect) {
    Floor();
    engine::SphereCollider* ball = Sphere("Ball", {0, 0.5f, 0}, 0.5f);
    Body(*ball);
    StepPhysics(20);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.01f);
    engine::Collider* floor = engine::GameObject::Find("Floor")->GetComponent<engine::Collider>();
    // The ball is already resting on the floor, so the change has to end a contact that exists,
    // not just prevent new ones.
    floor->SetIsTrigger(true);
    StepPhysics(20);
    // A centre below 0 means the ball went through; while held up it stays at 0.5.
    EXPECT_LT(ball->transform().position().y, 0.0f);
}

TEST_F(ColliderTest, SceneFileFieldsReachTheSimulation) {
    const nlohmann::json scene = {
        {"objects",
         {{{"id", 1},
           {"name", "Ground"},
           {"position", {0, -0.5, 0}},
           {"components", {{{"type", "BoxCollider"}, {"size", {20, 1, 20}}, {"material", "Concrete"}}}}},
          {{"id", 2},
           {"name", "Crate"},
           {"position", {0, 3, 0}},
           {"components",
            {{{"type", "BoxCollider"}, {"center", {0, 0.25, 0}}, {"size", {1, 0.5, 1}}, {"material", "Wood"}},
             {{"type", "Rigidbody"}, {"mass", 5}, {"interpolation", "Interpolate"}, {"constraints", 112}}}}},
          {{"id", 3},
           {"name", "Zone"},
           {"components", {{{"type", "SphereCollider"}, {"radius", 2}, {"isTrigger", true}}}}}}}};
    // Stops here on failure, because the lines below dereference what Find returns.
    ASSERT_TRUE(engine::SceneManager::LoadSceneFromJson(scene, "Fields"));
    StepPhysics(200);
    auto* crate = engine::GameObject::Find("Crate")->GetComponent<engine::BoxCollider>();
    EXPECT_EQ(crate->material(), "Wood");
    EXPECT_EQ(crate->attachedRigidbody()->mass(), 5.0f);
    EXPECT_EQ(crate->attachedRigidbody()->interpolation(), engine::RigidbodyInterpolation::Interpolate);
    // The crate's box is centred 0.25 up and is 0.5 high, so its bottom is at the object's origin.
    // After the fall from y = 3 it must lie on the ground's top, -0.5 + 0.5 = 0.
    EXPECT_NEAR(crate->bounds().min().y, 0.0f, 0.01f);
    auto* zone = engine::GameObject::Find("Zone")->GetComponent<engine::SphereCollider>();
    EXPECT_TRUE(zone->isTrigger());
    EXPECT_EQ(zone->radius(), 2.0f);
}

}  // namespace
}  // namespace physicstest
