/*
 * Walks a character controller through small scenes of boxes and checks where its feet end up,
 * which sides its last move touched and whether it counts as grounded. The fixture lays a floor
 * before each test, Player puts a capsule on or above it, and Walk alternates one move with one
 * physics step. Expected positions are worked out from box faces, the capsule's radius and the
 * skin gap, so changing a scene's sizes means redoing the sums. Several tests first walk on the
 * spot for three frames so that the controller has met the floor before the part being tested.
 */
#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Objects.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

using engine::CharacterController;
using engine::CollisionFlags;

// The gap expected between the capsule and what it rests against: feet settle at y = 0.08 on a
// floor at 0, and a wall stops the capsule 0.08 before contact.
constexpr float kSkin = 0.08f;

class CharacterControllerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Floor();
    }
    // A 2 m capsule of radius 0.5 whose feet are at the object's origin.
    CharacterController* Player(const Vec3& feet, float height = 2.0f) {
        engine::GameObject* go = engine::GameObject::Create("Player");
        go->transform().SetPosition(feet);
        auto* controller = go->AddComponent<CharacterController>();
        controller->SetHeight(height);
        // Half the height up puts the capsule's bottom at the origin, which is why Feet can simply
        // read the transform's position. Height and centre have to change together: a 1 m capsule
        // needs its centre at 0.5.
        controller->SetCenter({0, height / 2, 0});
        return controller;
    }
    // Moves `frames` times by `perFrame` plus a little gravity, one fixed step per frame.
    CollisionFlags Walk(CharacterController& c, const Vec3& perFrame, int frames) {
        CollisionFlags flags = CollisionFlags::None;
        for (int i = 0; i < frames; ++i) {
            // The downward part presses the capsule onto the floor in every move, so ground
            // contact is found again each time. Only the flags of the last move are returned.
            flags = c.Move(perFrame + Vec3(0, -0.05f, 0));
            StepPhysics();
        }
        return flags;
    }
    static Vec3 Feet(const CharacterController& c) { return c.transform().position(); }

    // A ramp rising along +Z from the floor at z = 2, `degrees` steep and 4 m long.
    static void Ramp(float degrees) {
        const float a = degrees * engine::math::kDeg2Rad;
        const Vec3 upSlope(0, std::sin(a), std::cos(a));
        const Vec3 normal(0, std::cos(a), -std::sin(a));
        // The top surface's lower edge lies on the floor at z = 2. From there the centre is half
        // the length up the slope and half the thickness below the surface: at 20 degrees about
        // (0, 0.59, 3.91).
        engine::BoxCollider* ramp = Box("Ramp", Vec3(0, 0, 2) + upSlope * 2.0f - normal * 0.1f, {4, 0.2f, 4});
        // Turns the box's local Z up the slope and its local Y along the normal, so the 4 m length
        // follows the ramp and 0.2 is its thickness.
        ramp->transform().SetRotation(engine::math::LookRotation(upSlope, normal));
    }
};

TEST_F(CharacterControllerTest, SettlesOnTheFloorAndIsGrounded) {
    CharacterController* c = Player({0, 0.5f, 0});
    EXPECT_FALSE(c->isGrounded());
    // Twenty frames ask for 1 m of descent, twice the 0.5 m drop, so the controller has landed
    // well before the last move.
    const CollisionFlags flags = Walk(*c, {0, 0, 0}, 20);
    EXPECT_TRUE(c->isGrounded());
    EXPECT_TRUE(engine::HasFlag(flags, CollisionFlags::Below));
    EXPECT_FALSE(engine::HasFlag(flags, CollisionFlags::Sides));
    EXPECT_NEAR(Feet(*c).y, kSkin, 0.01f);
}

TEST_F(CharacterControllerTest, WalkingIntoAWallSlidesAlongIt) {
    Box("Wall", {0, 1, 3}, {20, 2, 0.2f});
    CharacterController* c = Player({0, 0, 0});
    const CollisionFlags flags = Walk(*c, {0.05f, 0, 0.05f}, 100);
    const Vec3 feet = Feet(*c);
    // The wall's near face is at 2.9; taking off radius and skin leaves 2.32. At 0.05 a frame that
    // is reached after about 47 frames, and the rest are spent sliding to x = 100 * 0.05 = 5.
    EXPECT_NEAR(feet.z, 3.0f - 0.1f - 0.5f - kSkin, 0.02f);
    EXPECT_NEAR(feet.x, 5.0f, 0.05f);  // the sideways part is never lost
    EXPECT_TRUE(engine::HasFlag(flags, CollisionFlags::Sides));
    EXPECT_TRUE(c->isGrounded());
}

TEST_F(CharacterControllerTest, StopsInACorner) {
    Box("WallZ", {0, 1, 3}, {20, 2, 0.2f});
    Box("WallX", {2, 1, 0}, {0.2f, 2, 20});
    CharacterController* c = Player({0, 0, 0});
    Walk(*c, {0.05f, 0, 0.05f}, 100);
    // Both walls stop the capsule by the same sum: 3 - 0.1 - 0.5 - 0.08 = 2.32 and 2 - 0.1 - 0.5 -
    // 0.08 = 1.32. The X wall is met first, so the capsule slides along it into the corner.
    EXPECT_NEAR(Feet(*c).z, 2.32f, 0.02f);
    EXPECT_NEAR(Feet(*c).x, 1.32f, 0.02f);
}

struct StepCase {
    const char* label;
    float stepHeight;
    bool climbs;
};

TEST_F(CharacterControllerTest, ClimbsStepsUpToStepOffsetAndStopsAtTallerOnes) {
    // No step offset is set, so these heights depend on the controller's default lying between
    // 0.27 and 0.4.
    const StepCase cases[] = {
        {"ankle high", 0.1f, true}, {"a stair", 0.2f, true},  {"just under the offset", 0.27f, true},
        {"knee high", 0.4f, false}, {"a table", 0.8f, false},
    };
    for (const StepCase& s : cases) {
        SCOPED_TRACE(s.label);
        engine::BoxCollider* step = Box("Step", {0, s.stepHeight / 2, 3}, {4, s.stepHeight, 2});
        CharacterController* c = Player({0, 0, 0});
        Walk(*c, {0, 0, 0}, 3);  // grounded first: steps are taken from the ground
        Walk(*c, {0, 0, 0.05f}, 80);
        const Vec3 feet = Feet(*c);
        if (s.climbs) {
            EXPECT_NEAR(feet.y, s.stepHeight + kSkin, 0.01f);
            // 80 frames of 0.05 make exactly 4 m, so climbing must not cost any forward distance.
            EXPECT_NEAR(feet.z, 4.0f, 0.01f);
        } else {
            // Held at the foot of the step: the capsule (radius 0.5) reaches no further than its face.
            EXPECT_NEAR(feet.y, kSkin, 0.01f);
            EXPECT_LE(feet.z + 0.5f, 2.0f + 1e-3f);
            EXPECT_GT(feet.z + 0.5f, 1.9f);
        }
        EXPECT_TRUE(c->isGrounded());
        // Destroyed at once, or the next case would run into this step and this player.
        engine::DestroyImmediate(&step->gameObject());
        engine::DestroyImmediate(&c->gameObject());
    }
}

struct SlopeCase {
    const char* label;
    float degrees;
    bool climbs;
};

TEST_F(CharacterControllerTest, WalksUpSlopesWithinTheLimitOnly) {
    const SlopeCase cases[] = {
        {"gentle ramp", 20.0f, true},
        {"steep ramp", 35.0f, true},
        {"too steep", 60.0f, false},
    };
    for (const SlopeCase& s : cases) {
        SCOPED_TRACE(s.label);
        Ramp(s.degrees);
        CharacterController* c = Player({0, 0, 0});
        Walk(*c, {0, 0, 0}, 3);
        Walk(*c, {0, 0, 0.04f}, 75);  // 3 m towards and onto the ramp
        const Vec3 feet = Feet(*c);
        if (s.climbs) {
            // Standing on the slope: the lower cap's centre is radius + skin from the surface.
            const float a = s.degrees * engine::math::kDeg2Rad;
            const float surface = (feet.z - 2.0f) * std::tan(a);
            EXPECT_GT(feet.z, 2.8f);
            // The cap's centre is 0.5 above the feet, and a perpendicular gap of 0.58 measures
            // 0.58 / cos(a) vertically. At 20 degrees the feet are about 0.12 above the surface
            // below them, at 35 degrees about 0.21.
            EXPECT_NEAR(feet.y, surface + (0.5f + kSkin) / std::cos(a) - 0.5f, 0.02f);
            EXPECT_TRUE(c->isGrounded());
        } else {
            EXPECT_LT(feet.y, 0.35f);
            EXPECT_LT(feet.z, 2.0f);
        }
        engine::DestroyImmediate(&engine::GameObject::Find("Ramp")->transform().gameObject());
        engine::DestroyImmediate(&c->gameObject());
    }
}

TEST_F(CharacterControllerTest, HeadHittingACeilingReportsAbove) {
    Box("Ceiling", {0, 2.75f, 0}, {4, 0.5f, 4});
    CharacterController* c = Player({0, 0, 0});
    Walk(*c, {0, 0, 0}, 3);
    const CollisionFlags flags = c->Move({0, 1, 0});
    EXPECT_TRUE(engine::HasFlag(flags, CollisionFlags::Above));
    EXPECT_FALSE(c->isGrounded());
    // The ceiling's underside is at 2.75 - 0.25 = 2.5, so the feet stop at 0.42 and the 1 m move
    // is cut to about 0.34.
    EXPECT_NEAR(Feet(*c).y, 2.5f - 2.0f - kSkin, 0.01f);
}

TEST_F(CharacterControllerTest, CrouchedCapsulePassesUnderALowCeilingThatStopsAStandingOne) {
    Box("Slab", {0, 1.2f + 0.15f, 4}, {4, 0.3f, 2});  // 1.2 m clear from z = 3 to 5
    CharacterController* standing = Player({-1, 0, 0});
    Walk(*standing, {0, 0, 0}, 3);
    Walk(*standing, {0, 0, 0.05f}, 120);
    // The walk asks for 6 m, but the slab, from 1.2 to 1.5 m up, meets the capsule's straight side
    // and holds it near 3 - 0.5 - 0.08 = 2.42.
    EXPECT_LT(Feet(*standing).z, 3.0f - 0.4f);
    engine::DestroyImmediate(&standing->gameObject());

    CharacterController* crouched = Player({1, 0, 0}, 1.0f);
    // Standing on its skin gap, this capsule tops out at 1.08 m, under the slab's 1.2 m.
    crouched->SetRadius(0.4f);
    Walk(*crouched, {0, 0, 0}, 3);
    Walk(*crouched, {0, 0, 0.05f}, 120);
    // Beyond 5.4 even the back of the 0.4 m capsule has left the slab, which ends at z = 5.
    EXPECT_GT(Feet(*crouched).z, 5.5f);
    EXPECT_NEAR(Feet(*crouched).y, kSkin, 0.01f);
}

TEST_F(CharacterControllerTest, VelocityIsTheDistanceMovedOverTheFrame) {
    Box("Wall", {0, 1, 1}, {4, 2, 0.2f});
    CharacterController* c = Player({0, 0, 0});
    Walk(*c, {0, 0, 0}, 3);
    c->Move({0.02f, 0, 0});
    EXPECT_NEAR(c->velocity().x, 0.02f / engine::Time::deltaTime(), 1e-3f);
    // Asks for 2 m in total, while the wall's face at 0.9 stops the feet near 0.32. The last move
    // therefore covers no distance, which is what velocity has to report.
    for (int i = 0; i < 20; ++i)
        c->Move({0, 0, 0.1f});
    EXPECT_NEAR(c->velocity().z, 0.0f, 1e-3f);  // pressed against the wall, going nowhere
}

TEST_F(CharacterControllerTest, PushedOutOfGeometryThatMovedIntoIt) {
    CharacterController* c = Player({0, 0, 0});
    Walk(*c, {0, 0, 0}, 3);
    engine::BoxCollider* door = Box("Door", {0, 1, 0.8f}, {2, 2, 0.2f});
    Walk(*c, {0, 0, 0}, 2);
    EXPECT_LT(Feet(*c).z, 0.8f - 0.1f - 0.5f + 1e-3f);
    (void)door;
}

TEST_F(CharacterControllerTest, RaysSeeTheCapsuleButNotFromInsideIt) {
    CharacterController* c = Player({0, 0, 0});
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 1, -5}, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.collider, c);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // Starts at 1.6 m, inside the 2 m capsule, so the capsule is passed over and the floor beneath
    // it is reported.
    ASSERT_TRUE(engine::Physics::Raycast({0, 1.6f, 0}, {0, -1, 0}, hit, 5.0f));
    EXPECT_EQ(hit.collider->name(), "Floor");
}

}  // namespace
}  // namespace physicstest
