/*
 * Checks how a rigid body moves under gravity, forces, drag, frozen axes and kinematic control,
 * and how its simulated pose and its object's transform keep up with each other. Most expected
 * numbers are worked out by hand from a fixed step of 0.02 s, so tests advance in whole fixed
 * steps; the interpolation test adds half a step to look between two poses. Changing the fixed
 * step, gravity or a default drag would shift many of these values.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::RigidbodyConstraints;

class RigidbodyTest : public PhysicsTest {
protected:
    // A free body far from everything, with gravity off.
    Rigidbody* Floating(float mass) {
        // Every probe is created at the same spot, so a test that needs several must destroy one
        // before making the next, or they would overlap and push each other.
        Rigidbody* body = Body(*Sphere("Probe", {0, 50, 0}, 0.5f), mass);
        body->SetUseGravity(false);
        body->SetAngularDrag(0);
        return body;
    }
};

// The table's top is at 0.5 + 0.5 = 1, so a sphere of radius 0.25 must come to rest with its
// centre at 1.25.
TEST_F(RigidbodyTest, FallingSphereComesToRestOnABoxAtItsRadius) {
    Box("Table", {0, 0.5f, 0}, {2, 1, 2});
    auto* ball = Sphere("Ball", {0, 3, 0}, 0.25f);
    Body(*ball);
    StepPhysics(200);
    const Vec3 p = ball->transform().position();
    EXPECT_NEAR(p.y, 1.25f, 0.01f);
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    EXPECT_LT(engine::math::Magnitude(ball->attachedRigidbody()->velocity()), 0.05f);
}

TEST_F(RigidbodyTest, FallingBoxRestsFlatOnTheFloorAndFallsAsleep) {
    Floor();
    auto* crate = Box("Crate", {0, 2, 0}, {1, 0.6f, 1});
    Rigidbody* body = Body(*crate, 10);
    StepPhysics(300);
    // Half the crate's height is 0.3. A crate standing on an edge or on another side would have
    // its centre higher, so this also shows that it lies flat.
    EXPECT_NEAR(crate->transform().position().y, 0.3f, 0.01f);
    EXPECT_NEAR(crate->bounds().min().y, 0.0f, 0.01f);
    EXPECT_TRUE(body->IsSleeping());
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
}

TEST_F(RigidbodyTest, FreeFallFollowsGravityStepByStep) {
    Rigidbody* body = Body(*Sphere("Stone", {0, 100, 0}, 0.1f));
    StepPhysics(50);  // one second
    // Semi-implicit Euler: v = g t exactly, y drops by g dt^2 (1 + 2 + ... + n).
    EXPECT_NEAR(body->velocity().y, -9.81f, 1e-3f);
    // The sum 50 * 51 / 2 is 1275, which gives a drop of 9.81 * 0.0004 * 1275 = 5.003 m. The
    // continuous formula g t^2 / 2 gives 4.905 m, far outside the tolerance, so the test pins the
    // integration scheme as well as gravity.
    EXPECT_NEAR(body->position().y, 100.0f - 9.81f * 0.02f * 0.02f * (50 * 51 / 2), 1e-3f);
    EXPECT_EQ(body->transform().position(), body->position());
}

struct ForceCase {
    const char* label;
    ForceMode mode;
    float mass;
    Vec3 applied;
    Vec3 velocityAfterOneStep;
};

// With a step of 0.02 s, a force of 10 on 2 kg gives 10 / 2 * 0.02 = 0.1 m/s, while an
// acceleration of 10 gives 0.2 m/s whatever the mass. The masses differ from 1 so that a missing
// or extra division shows.
TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheirUnitsSay) {
    const float dt = engine::Time::fixedDeltaTime();
    const ForceCase cases[] = {
        {"impulse divides by mass", ForceMode::Impulse, 2.0f, {0, 0, 4}, {0, 0, 2}},
        {"velocity change ignores mass", ForceMode::VelocityChange, 2.0f, {0, 0, 4}, {0, 0, 4}},
        {"force acts over the step", ForceMode::Force, 2.0f, {0, 0, 10}, {0, 0, 10 / 2.0f * dt}},
        {"acceleration ignores mass", ForceMode::Acceleration, 4.0f, {0, 0, 10}, {0, 0, 10 * dt}},
    };
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(c.label);
        Rigidbody* body = Floating(c.mass);
        body->AddForce(c.applied, c.mode);
        StepPhysics();
        EXPECT_NEAR(body->velocity().z, c.velocityAfterOneStep.z, 1e-4f);
        EXPECT_NEAR(body->velocity().y, 0.0f, 1e-6f);
        // Removed at once, because the next case puts its probe in the same place.
        engine::DestroyImmediate(&body->gameObject());
    }
}

TEST_F(RigidbodyTest, ImpulsesPushTheBodyAlongAndTorqueSpinsIt) {
    Rigidbody* body = Floating(1);
    body->AddForce({1, 0, 0}, ForceMode::Impulse);
    StepPhysics(50);
    // An impulse of 1 on 1 kg gives 1 m/s, and 50 steps of 0.02 s make one second, hence 1 m.
    EXPECT_NEAR(body->position().x, 1.0f, 1e-3f);
    body->AddTorque({0, 2, 0}, ForceMode::VelocityChange);
    StepPhysics();
    EXPECT_NEAR(body->angularVelocity().y, 2.0f, 1e-4f);
}

TEST_F(RigidbodyTest, DragScalesVelocityEachStep) {
    Rigidbody* body = Floating(1);
    body->SetDrag(5);
    body->SetVelocity({10, 0, 0});
    StepPhysics();
    const float dt = engine::Time::fixedDeltaTime();
    // Drag divides the velocity: 10 / 1.1 = 9.091. Multiplying by 1 - 5 * 0.02 would give 9.0,
    // which the tolerance tells apart.
    EXPECT_NEAR(body->velocity().x, 10.0f / (1.0f + 5.0f * dt), 1e-3f);
}

TEST_F(RigidbodyTest, FrozenAxesStayPut) {
    Rigidbody* body = Floating(1);
    body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    body->AddForce({5, 0, 5}, ForceMode::VelocityChange);
    body->AddTorque({3, 3, 3}, ForceMode::Impulse);
    // At 5 m/s, ten steps cover about 1 m along the free Z axis, while frozen X must not move by
    // even a rounding error.
    StepPhysics(10);
    EXPECT_EQ(body->position().x, 0.0f);
    EXPECT_GT(body->position().z, 0.5f);
    EXPECT_EQ(body->angularVelocity(), Vec3(0.0f));
}

// Switches one body back and forth to show that neither state leaks into the other: no fall builds
// up while it is kinematic, and the speed gained while dynamic is gone after switching back.
TEST_F(RigidbodyTest, KinematicBodyHoldsStillUntilMadeDynamicAndStopsWhenMadeKinematicAgain) {
    Floor();
    auto* crate = Box("Crate", {0, 5, 0}, {1, 1, 1});
    Rigidbody* body = Body(*crate);
    body->SetIsKinematic(true);
    StepPhysics(30);
    EXPECT_EQ(crate->transform().position().y, 5.0f);
    EXPECT_EQ(body->velocity(), Vec3(0.0f));

    body->SetIsKinematic(false);
    StepPhysics(20);
    const float falling = crate->transform().position().y;
    // Twenty steps drop the crate by 9.81 * 0.0004 * 210 = 0.82 m to about 4.18, at 3.9 m/s, so
    // both limits leave room.
    EXPECT_LT(falling, 4.5f);
    EXPECT_LT(body->velocity().y, -3.0f);

    body->SetIsKinematic(true);
    StepPhysics(20);
    EXPECT_NEAR(crate->transform().position().y, falling, 1e-5f);
    EXPECT_EQ(body->velocity(), Vec3(0.0f));

    body->SetIsKinematic(false);
    StepPhysics(200);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.01f);
}

// The pusher travels 100 * 0.03 = 3 m, from -2 to 1, which puts its front face at 1.5. The crate's
// centre must then be at about 2 or beyond; the limit of 1.9 allows for slight overlap.
TEST_F(RigidbodyTest, KinematicMovePositionPushesDynamicBodiesOutOfTheWay) {
    Floor();
    auto* pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 3});
    Rigidbody* kinematic = Body(*pusher);
    kinematic->SetIsKinematic(true);
    auto* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Body(*crate);
    StepPhysics(10);
    for (int i = 0; i < 100; ++i) {
        kinematic->MovePosition(kinematic->position() + Vec3(0.03f, 0, 0));
        StepPhysics();
    }
    EXPECT_NEAR(pusher->transform().position().x, 1.0f, 1e-4f);
    // A kinematic body moved by MovePosition reports the speed of that motion: 0.03 / 0.02 = 1.5
    // m/s.
    EXPECT_NEAR(kinematic->velocity().x, 0.03f / engine::Time::fixedDeltaTime(), 1e-3f);
    EXPECT_GT(crate->transform().position().x, 1.9f);
}

// Covers both directions. A pose written to the transform reaches the body at the next step, while
// SetPosition on the body shows in the transform without any step.
TEST_F(RigidbodyTest, TransformMovedByGameCodeTeleportsADynamicBody) {
    Rigidbody* body = Body(*Sphere("Ball", {0, 10, 0}, 0.5f));
    StepPhysics(10);
    body->transform().SetPosition({5, 20, 0});
    StepPhysics();
    EXPECT_NEAR(body->position().x, 5.0f, 1e-5f);
    // The ball also falls during that step. With the speed it had already gained it drops about
    // 0.04 m, so it is a little below 20.
    EXPECT_GT(body->position().y, 19.9f);
    body->SetPosition({-3, 1, 0});
    EXPECT_EQ(body->transform().position(), Vec3(-3, 1, 0));
}

// The body's position is the simulated pose and the transform's is the displayed one, up to one
// step behind. In numbers, the last two poses are x = 0.02 and 0.04, so half a step later the
// transform shows 0.03 while the body stays at 0.04.
TEST_F(RigidbodyTest, InterpolatedBodyShowsPosesBetweenFixedSteps) {
    Rigidbody* body = Floating(1);
    body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    body->SetVelocity({1, 0, 0});
    const float dt = engine::Time::fixedDeltaTime();
    StepPhysics(2);  // simulated x is now 2 dt; the transform shows the previous step, x = dt
    EXPECT_NEAR(body->position().x, 2 * dt, 1e-6f);
    EXPECT_NEAR(body->transform().position().x, dt, 1e-5f);
    Step(1, dt / 2);  // half a step later, no new fixed step: half way between the two poses
    EXPECT_NEAR(body->position().x, 2 * dt, 1e-6f);
    EXPECT_NEAR(body->transform().position().x, 1.5f * dt, 1e-5f);
}

TEST_F(RigidbodyTest, BodyGathersCollidersOfItsChildren) {
    Floor();
    engine::GameObject* root = engine::GameObject::Create("Dumbbell");
    root->transform().SetPosition({0, 3, 0});
    for (float x : {-1.0f, 1.0f}) {
        engine::GameObject* end = engine::GameObject::Create("End", &root->transform());
        end->transform().SetLocalPosition({x, 0, 0});
        end->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    }
    // Added after the children, so the body has to find colliders that already exist. The root has
    // none itself; it settles at 0.3 because both end spheres, of radius 0.3, carry it.
    auto* body = root->AddComponent<Rigidbody>();
    StepPhysics(200);
    EXPECT_NEAR(root->transform().position().y, 0.3f, 0.01f);
    std::vector<engine::SphereCollider*> ends;
    root->GetComponentsInChildren(ends);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0]->attachedRigidbody(), body);
    EXPECT_EQ(ends[1]->attachedRigidbody(), body);
    // Without the body they are static again.
    body->SetEnabled(false);
    EXPECT_EQ(ends[0]->attachedRigidbody(), nullptr);
}

// The object is inactive when the velocity is set, so the value has to be remembered until
// activation. At 3 m/s, 50 steps then carry it 3 m.
TEST_F(RigidbodyTest, VelocitySetBeforeTheBodyIsSimulatedIsKept) {
    engine::GameObject* go = engine::GameObject::Create("Late");
    go->SetActive(false);
    go->AddComponent<engine::SphereCollider>();
    auto* body = go->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 3});
    go->SetActive(true);
    StepPhysics(50);
    EXPECT_NEAR(go->transform().position().z, 3.0f, 1e-3f);
}

}  // namespace
}  // namespace physicstest
