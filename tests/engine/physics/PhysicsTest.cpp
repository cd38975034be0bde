/*
 * Tests the Physics queries (rays, sphere and capsule casts, overlaps) along with the layer table
 * and gravity. Most query tests share one row of boxes along +Z, built by PhysicsQueryTest, and
 * compare collider names and distances with the faces of those boxes; tests needing other shapes
 * place them off that line or behind the origin. The accuracy test uses an empty fixture instead
 * and compares many rays with Bullet's own ray test. Adding or moving a box in the shared row
 * changes the expected results of many tests at once.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

using engine::Collider;
using engine::LayerMask;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;

// Default-mask queries skip this layer, while kEverything still reaches it.
constexpr int kIgnoreRaycast = 2;
constexpr int kEnemy = 9;
// Queries take a bit mask, not a layer number: layer 9 is 1 << 9 = 512.
constexpr uint32_t kEnemyMask = 1u << kEnemy;

// Along +Z from the origin: a box on "Ignore Raycast" at z = 2, a trigger at z = 3, a wall at z = 5
// and a wall on the Enemy layer at z = 8. Each is 0.5 m thick and 4 m wide.
class PhysicsQueryTest : public PhysicsTest {
protected:
    // Half of 0.5 comes off each centre, so the near faces are at z = 1.75, 2.75, 4.75 and 7.75.
    // The distances expected below derive from these.
    void SetUp() override {
        PhysicsTest::SetUp();
        Box("Hidden", {0, 0, 2}, {4, 4, 0.5f}, kIgnoreRaycast);
        Box("Trigger", {0, 0, 3}, {4, 4, 0.5f})->SetIsTrigger(true);
        Box("WallA", {0, 0, 5}, {4, 4, 0.5f});
        Box("WallB", {0, 0, 8}, {4, 4, 0.5f}, kEnemy);
    }
    // Keeps the order of the hits, so comparing the result also checks that they came nearest
    // first.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit& h : hits)
            names.push_back(h.collider->name());
        return names;
    }
    // Takes its own copy and sorts the names, so overlap tests do not depend on the order in which
    // colliders are found.
    static std::vector<std::string> Names(std::vector<Collider*> colliders) {
        std::vector<std::string> names;
        for (const Collider* c : colliders)
            names.push_back(c->name());
        std::sort(names.begin(), names.end());
        return names;
    }
};

struct MaskCase {
    const char* label;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    // Matters only for rows that use UseGlobal; Ignore and Collide decide for themselves.
    bool globalHitsTriggers;
    const char* nearest;  // expected nearest collider, or "" for none
    float nearFace;       // z of its near face
};

// Rows are best read in pairs. With the global setting off, UseGlobal passes through the trigger
// to WallA at 4.75, while Collide still stops at the trigger at 2.75.
const MaskCase kMaskCases[] = {
    {"default mask sees triggers", LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, true,
     "Trigger", 2.75f},
    {"ignore triggers", LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, true, "WallA",
     4.75f},
    {"global setting off", LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, false,
     "WallA", 4.75f},
    {"collide overrides global", LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::Collide, false,
     "Trigger", 2.75f},
    {"everything", LayerMask::kEverything, QueryTriggerInteraction::Collide, true, "Hidden", 1.75f},
    {"enemy only", kEnemyMask, QueryTriggerInteraction::Collide, true, "WallB", 7.75f},
    {"no layers", 0u, QueryTriggerInteraction::Collide, true, "", 0},
};

TEST_F(PhysicsQueryTest, RaysAndSphereCastsHonourLayerMasksAndTriggerOption) {
    for (const MaskCase& c : kMaskCases) {
        SCOPED_TRACE(c.label);
        // The setting outlives a single query, so each row sets it instead of inheriting the
        // previous row's value.
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        RaycastHit hit;
        const bool rayHit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f, c.mask, c.triggers);
        // Stops on a mismatch, since the details of the hit mean something only when there was
        // one.
        ASSERT_EQ(rayHit, c.nearest[0] != '\0');
        if (rayHit) {
            EXPECT_EQ(hit.collider->name(), c.nearest);
            EXPECT_NEAR(hit.distance, c.nearFace, 1e-3f);
            EXPECT_NEAR(hit.point.z, c.nearFace, 1e-3f);
            EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
        }
        const bool sphereHit =
            Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 20.0f, c.mask, c.triggers);
        ASSERT_EQ(sphereHit, c.nearest[0] != '\0');
        if (sphereHit) {
            EXPECT_EQ(hit.collider->name(), c.nearest);
            // A cast's distance is how far the sphere's centre travels, so it stops one radius
            // short: 4.75 - 0.5 = 4.25 for WallA. The hit point still lies on the face itself.
            EXPECT_NEAR(hit.distance, c.nearFace - 0.5f, 2e-3f);
            EXPECT_NEAR(hit.point.z, c.nearFace, 2e-3f);
        }
    }
}

struct OverlapCase {
    const char* label;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    std::vector<std::string> expected;  // sorted
};

TEST_F(PhysicsQueryTest, OverlapSphereAndCheckSphereHonourLayerMasksAndTriggerOption) {
    const OverlapCase cases[] = {
        {"all layers with triggers",
         LayerMask::kEverything,
         QueryTriggerInteraction::UseGlobal,
         {"Hidden", "Trigger", "WallA"}},
        {"all layers without triggers",
         LayerMask::kEverything,
         QueryTriggerInteraction::Ignore,
         {"Hidden", "WallA"}},
        {"default layers",
         LayerMask::kDefaultRaycastLayers,
         QueryTriggerInteraction::Collide,
         {"Trigger", "WallA"}},
        {"enemy only", kEnemyMask, QueryTriggerInteraction::Collide, {}},
    };
    // Centred on the trigger, reaching the faces of the hidden box (z 2.25) and wall A (z 4.75).
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The sphere covers z from 2.1 to 4.9, which takes in the hidden box's far face and
        // WallA's near face but stays far from WallB at 7.75.
        EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 3.5f}, 1.4f, c.mask, c.triggers)), c.expected);
        // The yes-or-no form has to agree with whether the list form finds something under the
        // same mask and trigger option.
        EXPECT_EQ(Physics::CheckSphere({0, 0, 3.5f}, 1.4f, c.mask, c.triggers), !c.expected.empty());
    }
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 3.5f}, 0.1f, kEnemyMask).empty());
    // Spans 5.5 to 7.5, inside the gap between WallA's far face at 5.25 and WallB's near face at
    // 7.75.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 6.5f}, 1.0f));  // between the walls, touching neither
}

TEST_F(PhysicsQueryTest, RaycastAllAndSphereCastAllReturnEveryColliderNearestFirst) {
    const std::vector<std::string> order = {"Hidden", "Trigger", "WallA", "WallB"};
    const std::vector<RaycastHit> rays = Physics::RaycastAll(
        {0, 0, 0}, {0, 0, 1}, 20.0f, LayerMask::kEverything, QueryTriggerInteraction::Collide);
    EXPECT_EQ(Names(rays), order);
    const std::vector<RaycastHit> spheres = Physics::SphereCastAll(
        {0, 0, 0}, 0.5f, {0, 0, 1}, 20.0f, LayerMask::kEverything, QueryTriggerInteraction::Collide);
    EXPECT_EQ(Names(spheres), order);
    // Strictly increasing, as the four near faces all lie at different distances.
    for (size_t i = 1; i < rays.size(); ++i)
        EXPECT_LT(rays[i - 1].distance, rays[i].distance);
    // Limited by distance: only what lies within 5 m.
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 5.0f, LayerMask::kEverything)),
              (std::vector<std::string>{"Hidden", "Trigger", "WallA"}));
}

// The list forms fill a list the caller keeps from call to call: what an earlier call found must
// not linger in it.
TEST_F(PhysicsQueryTest, ListFormsStartFromAnEmptyList) {
    // Starts with two null entries: a call that appended would leave four, and Names would then
    // dereference the nulls.
    std::vector<Collider*> nearby(2, nullptr);
    Physics::OverlapSphere({0, 0, 3.5f}, 1.4f, nearby, LayerMask::kEverything,
                           QueryTriggerInteraction::Ignore);
    EXPECT_EQ(Names(nearby), (std::vector<std::string>{"Hidden", "WallA"}));
    // Finds nothing on the Enemy layer here, so the two colliders from the previous call must be
    // gone.
    Physics::OverlapSphere({0, 0, 3.5f}, 1.4f, nearby, kEnemyMask);
    EXPECT_TRUE(nearby.empty());
    // Three blank hits play the same part as the null entries above, since their collider would be
    // read by Names.
    std::vector<RaycastHit> hits(3);
    Physics::SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, hits, 20.0f, LayerMask::kEverything,
                           QueryTriggerInteraction::Collide);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Hidden", "Trigger", "WallA", "WallB"}));
    // Within 1 m the sphere reaches nothing.
    Physics::SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, hits, 1.0f, LayerMask::kEverything);
    // The sphere's front gets no further than 1 + 0.5 = 1.5, short of the first face at 1.75.
    EXPECT_TRUE(hits.empty());
}

TEST_F(PhysicsQueryTest, ColliderContainingTheStartIsNotReported) {
    RaycastHit hit;
    // From inside wall A: the next thing ahead is wall B.
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit, 20.0f, LayerMask::kEverything));
    EXPECT_EQ(hit.collider->name(), "WallB");
    // Measured from the start inside WallA: 7.75 - 5 = 2.75.
    EXPECT_NEAR(hit.distance, 2.75f, 1e-3f);
    // Going backwards the far faces come first, the trigger's at 3.25 and then the hidden box's at
    // 2.25, hence the reversed order.
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 5}, {0, 0, -1}, 20.0f, LayerMask::kEverything)),
              (std::vector<std::string>{"Trigger", "Hidden"}));
    // A sphere starting in contact with wall A's far face ignores wall A as well.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 5.5f}, 0.4f, {0, 0, 1}, hit, 20.0f, LayerMask::kEverything));
    // The sphere's back reaches 5.5 - 0.4 = 5.1, which is 0.15 inside WallA.
    EXPECT_EQ(hit.collider->name(), "WallB");
    // Spheres and capsules have an inside too.
    Sphere("Ball", {10, 0, 0}, 1.0f);
    // The post carries two colliders on one object, a 1 m box and a capsule with default sizes, so
    // that they can be excluded separately.
    auto* capsule = Box("Post", {20, 0, 0}, {1, 1, 1})->gameObject().AddComponent<engine::CapsuleCollider>();
    // Starts at the ball's centre, so neither the near side nor the way out counts as a hit. The
    // range ends at x = 15, before the post.
    EXPECT_FALSE(Physics::Raycast({10, 0, 0}, {1, 0, 0}, hit, 5.0f));
    EXPECT_TRUE(Physics::Raycast({8, 0, 0}, {1, 0, 0}, hit, 5.0f));
    EXPECT_EQ(hit.collider->name(), "Ball");
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
    // Exclusion is per collider: inside the post's capsule but above its box, the box is hit.
    ASSERT_TRUE(Physics::Raycast({20, 0.9f, 0}, {0, -1, 0}, hit, 0.5f));
    // Compared by pointer, because both colliders share the name of their object. The box's top is
    // at 0.5, which is 0.4 below the start.
    EXPECT_EQ(hit.collider, capsule->gameObject().GetComponent<engine::BoxCollider>());
    EXPECT_NEAR(hit.distance, 0.4f, 1e-3f);
    // Begins inside both the box and the capsule and ends at y = 0.1, still inside them, so there
    // is nothing left to hit.
    EXPECT_FALSE(Physics::Raycast({20, 0.4f, 0}, {0, -1, 0}, hit, 0.3f));
}

TEST_F(PhysicsQueryTest, HitsOnABodysChildColliderNameTheBodyAndItsTransform) {
    engine::GameObject* root = engine::GameObject::Create("Cart");
    root->transform().SetPosition({0, 0, -6});
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    // The panel has a collider but no body of its own, so it belongs to the cart's body.
    engine::GameObject* panel = engine::GameObject::Create("Panel", &root->transform());
    panel->transform().SetLocalPosition({0, 0, 1});
    panel->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 0.2f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit, 20.0f));
    EXPECT_EQ(hit.collider->name(), "Panel");
    EXPECT_EQ(hit.rigidbody, body);
    // The collider names the part that was struck, while the transform is that of the body's
    // object, here the parent and not the panel.
    EXPECT_EQ(hit.transform, &root->transform());
    // The panel's centre is at -6 + 1 = -5 and its face towards the ray at -4.9.
    EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, 1.0f, 1e-3f);
}

// No physics step runs in this test, so the queries themselves have to pick up each move and each
// enable or disable.
TEST_F(PhysicsQueryTest, QueriesFollowCollidersMovedSinceTheLastStep) {
    Collider* wall = Box("Mover", {0, 0, 1}, {1, 1, 0.2f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f));
    EXPECT_EQ(hit.collider, wall);
    wall->transform().SetPosition({10, 0, 1});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f));
    EXPECT_EQ(hit.collider->name(), "Trigger");
    wall->SetEnabled(false);
    // Moved back while disabled: it must stay unseen now, yet appear at this place as soon as it
    // is enabled again.
    wall->transform().SetPosition({0, 0, 1});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f));
    EXPECT_EQ(hit.collider->name(), "Trigger");
    wall->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f));
    EXPECT_EQ(hit.collider, wall);
}

TEST_F(PhysicsQueryTest, QueriesSeeALayerChangedSinceTheLastStep) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 4}, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.collider->name(), "WallA");
    // The ray starts at z = 4, beyond the trigger, so hiding WallA from the default mask leaves
    // WallB as the nearest hit.
    hit.collider->gameObject().SetLayer(kIgnoreRaycast);
    ASSERT_TRUE(Physics::Raycast({0, 0, 4}, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.collider->name(), "WallB");
}

TEST_F(PhysicsQueryTest, CapsuleCastAndOverlapCapsuleSeeWhatTheCapsuleSweeps) {
    RaycastHit hit;
    // A standing capsule swept forward meets wall A's face with its side.
    ASSERT_TRUE(Physics::CapsuleCast({0, -1, 3.8f}, {0, 1, 3.8f}, 0.3f, {0, 0, 1}, hit, 5.0f));
    EXPECT_EQ(hit.collider->name(), "WallA");
    EXPECT_NEAR(hit.distance, 4.75f - 3.8f - 0.3f, 2e-3f);
    // Covers z from 4.3 to 4.9, across WallA's face at 4.75 and well past the trigger, which ends
    // at 3.25.
    EXPECT_EQ(Names(Physics::OverlapCapsule({0, -1, 4.6f}, {0, 1, 4.6f}, 0.3f)),
              (std::vector<std::string>{"WallA"}));
}

TEST_F(PhysicsQueryTest, MeshCollidersAreHitOnlyFromTheFront) {
    engine::GameObject* go = engine::GameObject::Create("Ground");
    go->transform().SetPosition({30, 0, 0});
    go->AddComponent<engine::MeshCollider>()->SetMesh("Plane");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({30, 2, 0}, {0, -1, 0}, hit, 5.0f));
    EXPECT_EQ(hit.collider->name(), "Ground");
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // From below, the ray meets the back of the plane's triangles and passes through.
    EXPECT_FALSE(Physics::Raycast({30, -2, 0}, {0, 1, 0}, hit, 5.0f));
    // Plane is 10 x 10 m; outside it nothing is hit.
    EXPECT_FALSE(Physics::Raycast({36, 2, 0}, {0, -1, 0}, hit, 5.0f));
}

TEST_F(PhysicsQueryTest, DegenerateQueriesHitNothing) {
    RaycastHit hit;
    // A zero direction cannot be normalized and a range of zero or less covers nothing; both must
    // give a plain miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 0.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, -3.0f));
    // An unlimited range is valid input, unlike the cases around it, and must still find the row
    // of boxes.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity));
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 0}).empty());
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 0}, hit));
}

// Derives from the base fixture to leave out the shared row of boxes, which would otherwise block
// rays on their way to the shapes.
class PhysicsRayAccuracyTest : public PhysicsTest {};

// Our rays test boxes, spheres and capsules exactly; Bullet's GJK ray test is the reference.
TEST_F(PhysicsRayAccuracyTest, ExactRaysAgreeWithBulletsOwnRayTest) {
    for (int i = 0; i < 12; ++i) {
        // 0.5236 radians is 30 degrees, so twelve shapes close a ring of radius 6 around the rays'
        // origins. Their heights cycle through five values from -0.6 to 0.6.
        const float a = 0.5236f * i;
        const Vec3 at(6 * std::cos(a), 0.3f * (i % 5) - 0.6f, 6 * std::sin(a));
        engine::GameObject* go = nullptr;
        if (i % 3 == 0) {
            go = &Box("Box", at, {1.5f, 0.7f, 2.2f})->gameObject();
            go->transform().SetRotation(engine::math::Euler(17.0f * i, 29.0f * i, 11.0f * i));
        } else if (i % 3 == 1) {
            go = &Sphere("Sphere", at, 0.4f + 0.1f * (i % 4))->gameObject();
        } else {
            go = engine::GameObject::Create("Capsule");
            go->transform().SetPosition(at);
            go->transform().SetRotation(engine::math::Euler(40.0f * i, 0, 23.0f * i));
            auto* capsule = go->AddComponent<engine::CapsuleCollider>();
            capsule->SetRadius(0.35f);
            capsule->SetHeight(1.6f);
            // In this branch i % 3 is 2, so each capsule gets direction 2; the rotation above
            // supplies the variety.
            capsule->SetDirection(i % 3);
        }
    }
    engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    // Bullet's world is used directly below rather than through Physics, so it is prepared by hand
    // first.
    world->Prepare();
    btDiscreteDynamicsWorld& bullet = world->bullet().dynamics();
    // A fixed seed lets a given build repeat the same rays, so a failure can be reproduced.
    uint32_t seed = 7;
    auto next = [&seed] {
        // Relies on unsigned arithmetic wrapping modulo 2^32, which the language defines.
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly and map to the range from -1 up to but not
        // including 1: 0 gives -1 and 2^23 gives 0.
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    };
    int compared = 0, agreed = 0;
    for (int r = 0; r < 2000; ++r) {
        const Vec3 origin(next(), next(), next());
        // Damping the vertical part keeps most rays fairly level, so that enough of them meet the
        // ring.
        const Vec3 dir = engine::math::Normalized(Vec3(next(), 0.3f * next(), next()));
        const Vec3 end = origin + dir * 20.0f;
        RaycastHit ours;
        const bool hitOurs = Physics::Raycast(origin, dir, ours, 20.0f);
        btCollisionWorld::ClosestRayResultCallback raw(engine::ToBt(origin), engine::ToBt(end));
        // Makes Bullet use its GJK convex cast for this ray, the reference the comparison is built
        // on.
        raw.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        bullet.rayTest(engine::ToBt(origin), engine::ToBt(end), raw);
        // Rays that miss in both tests are left out, as they would inflate the agreement. A ray
        // that hits in only one test is counted and lowers it.
        if (!hitOurs && !raw.hasHit()) continue;
        ++compared;
        // Agreement takes the same collider, distances within 1 cm and normals within about 18
        // degrees. Bullet's hit fraction is multiplied by the segment's length of 20 to give a
        // distance, and the first collider is enough because each shape here has just one.
        if (hitOurs && raw.hasHit() &&
            engine::PhysicsProxy::Of(raw.m_collisionObject)->colliders[0] == ours.collider &&
            std::fabs(ours.distance - raw.m_closestHitFraction * 20.0f) < 1e-2f &&
            glm::dot(ours.normal, engine::FromBt(raw.m_hitNormalWorld)) > 0.95f)
            ++agreed;
    }
    // Guards against an empty pass: with hardly any hits, the percentage below would prove little.
    EXPECT_GT(compared, 150);
    // Bullet's GJK reference is good to a few millimetres and rounds box edges by the box's 4 cm
    // margin, so rays grazing an edge or a curved side may disagree (about 7% here); a wrong
    // transform, normal or shape formula would disagree almost everywhere.
    EXPECT_GE(agreed, compared * 90 / 100) << agreed << " of " << compared;
}

TEST_F(PhysicsQueryTest, LayerTableIsSymmetricAndStartsAllColliding) {
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
    // Leaving out the third argument turns ignoring on.
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    // Cleared with the layers swapped, which shows that both orders refer to the same entry.
    Physics::IgnoreLayerCollision(9, 8, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
    engine::LogCapture log;
    // Layer 40 is outside the table; the call must report it in the log, which is why the capture
    // is set up first.
    Physics::IgnoreLayerCollision(8, 40);
    EXPECT_TRUE(log.ContainsFragment("[Physics] IgnoreLayerCollision: layers must be 0..31"));
}

TEST_F(PhysicsQueryTest, GravityStartsAtEarthsAndCanBeChanged) {
    // Exact comparison works because the value is read back as stored, with no arithmetic in
    // between.
    EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
    Physics::SetGravity({0, -1.62f, 0});
    EXPECT_EQ(Physics::gravity(), Vec3(0, -1.62f, 0));
}

}  // namespace
}  // namespace physicstest
