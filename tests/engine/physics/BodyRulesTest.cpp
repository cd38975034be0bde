// Bodies walked by position, warps, fast small bodies, and the collision rules (layer table,
// ignored pairs, each collider's own layer) as sweeps, queries and contacts see them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "support/CaseName.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

using engine::GameObject;
using engine::Physics;
using engine::RaycastHit;
using engine::Rigidbody;
using engine::RigidbodyInterpolation;

class BodyRulesTest : public PhysicsTest {};

// Counts collisions that begin on its object.
class EnterCounter : public engine::Behaviour {
public:
    void OnCollisionEnter(const engine::Collision&) override { ++enters; }
    int enters = 0;
};

// Walks its body by position each fixed step, as the player's body walks.
class Walker : public engine::Behaviour {
public:
    void FixedUpdate() override {
        if (Rigidbody* body = GetComponent<Rigidbody>())
            body->MovePosition(body->position() + velocity * engine::Time::fixedDeltaTime());
    }
    Vec3 velocity{0.0f};
};

// ---- walked by position ---------------------------------------------------------------------

struct FrameRateCase {
    const char* name;
    float framesPerSecond;
};

class WalkedBody : public BodyRulesTest, public ::testing::WithParamInterface<FrameRateCase> {};

// A body walked by position each fixed step is drawn moving in every rendered frame, by the frame's
// share of the walk, at any frame rate: no frame stands still and none jumps.
TEST_P(WalkedBody, IsDrawnMovingInEveryFrame) {
    Floor();
    Rigidbody* body = Body(*Sphere("Walker", {0, 0.5f, 0}, 0.5f));
    body->SetInterpolation(RigidbodyInterpolation::Interpolate);
    auto* walker = body->gameObject().AddComponent<Walker>();
    StepPhysics(20);
    walker->velocity = {0, 0, 5};
    const float frame = 1.0f / GetParam().framesPerSecond;
    Step(30, frame);  // up to speed
    float last = body->transform().position().z;
    for (int i = 0; i < 120; ++i) {
        Step(1, frame);
        const float z = body->transform().position().z;
        EXPECT_NEAR(z - last, 5.0f * frame, 0.2f * 5.0f * frame) << "frame " << i;
        last = z;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WalkedBody,
                         ::testing::Values(FrameRateCase{"At60", 60.0f}, FrameRateCase{"At144", 144.0f}),
                         testsupport::CaseName());

TEST_F(BodyRulesTest, WarpOfTheTransformOrTheBodySticksAndIsCounted) {
    Floor();
    Rigidbody* body = Body(*Sphere("Walker", {0, 0.5f, 0}, 0.5f));
    body->SetInterpolation(RigidbodyInterpolation::Interpolate);
    auto* walker = body->gameObject().AddComponent<Walker>();
    walker->velocity = {0, 0, 1};
    StepPhysics(10);
    const uint32_t before = body->warpCount();
    body->transform().SetPosition({8, 0.5f, 0});  // between steps, by game code
    StepPhysics(5);
    EXPECT_NEAR(body->position().x, 8.0f, 1e-4f) << "the walk from the old pose did not undo it";
    EXPECT_NEAR(body->transform().position().x, 8.0f, 1e-4f);
    EXPECT_EQ(body->warpCount(), before + 1);
    body->SetPosition({-4, 0.5f, 0});
    EXPECT_EQ(body->warpCount(), before + 2);
    StepPhysics(2);
    EXPECT_NEAR(body->position().x, -4.0f, 1e-4f);
    const uint32_t walked = body->warpCount();
    StepPhysics(10);
    EXPECT_EQ(body->warpCount(), walked) << "walking by position is no warp";
}

// ---- fast small bodies ----------------------------------------------------------------------

struct FastCase {
    const char* name;
    float speed;      // metres per second
    float thickness;  // of the wall, metres
};

class FastBall : public BodyRulesTest, public ::testing::WithParamInterface<FastCase> {};

// A 5 cm ball thrown at a thin wall stops at it instead of passing through.
TEST_P(FastBall, StopsAtAThinWall) {
    const FastCase& c = GetParam();
    Box("Wall", {0, 1, 2}, {4, 4, c.thickness});
    Rigidbody* ball = Body(*Sphere("Ball", {0, 1, 0}, 0.025f), 0.1f);
    ball->SetUseGravity(false);
    StepPhysics();
    ball->SetVelocity({0, 0, c.speed});
    StepPhysics(50);
    EXPECT_LT(ball->position().z, 2.0f) << "still on the thrower's side";
}

INSTANTIATE_TEST_SUITE_P(Table, FastBall,
                         ::testing::Values(FastCase{"At15Through10cm", 15.0f, 0.1f},
                                           FastCase{"At30Through5cm", 30.0f, 0.05f},
                                           FastCase{"At60Through2cm", 60.0f, 0.02f}),
                         testsupport::CaseName());

// ---- collision rules ------------------------------------------------------------------------

constexpr int kMover = 8;
constexpr int kWall = 12;

enum class Rule { None, LayerTable, IgnoredPair };

struct RuleCase {
    const char* name;
    Rule rule;
    bool blocked;
};

class SweepRules : public BodyRulesTest, public ::testing::WithParamInterface<RuleCase> {};

// A body's sweep meets a wall exactly when contacts would: not through a switched-off layer pair
// nor an ignored collider pair.
TEST_P(SweepRules, BodySweepFollowsTheContactRules) {
    const RuleCase& c = GetParam();
    engine::BoxCollider* wall = Box("Wall", {0, 1, 3}, {4, 4, 0.2f}, kWall);
    engine::SphereCollider* ball = Sphere("Mover", {0, 1, 0}, 0.5f, kMover);
    Rigidbody* body = Body(*ball);
    body->SetUseGravity(false);
    if (c.rule == Rule::LayerTable) Physics::IgnoreLayerCollision(kMover, kWall);
    if (c.rule == Rule::IgnoredPair) Physics::IgnoreCollision(*ball, *wall);
    StepPhysics();
    RaycastHit hit;
    const bool found = body->SweepCapsule(body->position(), 0.0f, 0.5f, {0, 0, 1}, 5.0f, hit);
    EXPECT_EQ(found, c.blocked);
    if (found && c.blocked) {
        EXPECT_NEAR(hit.distance, 3.0f - 0.1f - 0.5f, 0.01f);
        EXPECT_EQ(hit.collider, wall);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SweepRules,
                         ::testing::Values(RuleCase{"NoRuleBlocks", Rule::None, true},
                                           RuleCase{"LayerTableLetsThrough", Rule::LayerTable, false},
                                           RuleCase{"IgnoredPairLetsThrough", Rule::IgnoredPair, false}),
                         testsupport::CaseName());

TEST_F(BodyRulesTest, SweepSkipsWhatItOnlyTouchesAndWhatItMovesAwayFrom) {
    Floor();
    Rigidbody* body = Body(*Sphere("Mover", {0, 0.5f, 0}, 0.5f, kMover));
    StepPhysics(10);
    RaycastHit hit;
    EXPECT_FALSE(body->SweepCapsule(body->position(), 0.0f, 0.5f, {1, 0, 0}, 2.0f, hit))
        << "the floor it rests on is no obstacle to a walk along it";
    EXPECT_TRUE(body->SweepCapsule(body->position() + Vec3(0, 0.1f, 0), 0.0f, 0.5f, {0, -1, 0}, 1.0f, hit));
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
}

// A body whose child collider sits on its own layer: queries and contacts see the child's layer.
class ChildLayers : public BodyRulesTest {
protected:
    static constexpr int kChildLayer = 9;
    static constexpr int kBallLayer = 10;

    void SetUp() override {
        BodyRulesTest::SetUp();
        GameObject* root = GameObject::Create("Cart");
        root->transform().SetPosition({0, 1, 0});
        auto* base = root->AddComponent<engine::BoxCollider>();
        base->SetSize({1, 0.2f, 1});
        GameObject* child = GameObject::Create("Shelf", &root->transform());
        child->SetLayer(kChildLayer);
        child->transform().SetLocalPosition({3, 0, 0});
        shelf = child->AddComponent<engine::BoxCollider>();
        shelf->SetSize({1, 0.2f, 1});
        cart = root->AddComponent<Rigidbody>();
        cart->SetIsKinematic(true);
        StepPhysics();
    }
    engine::BoxCollider* shelf = nullptr;
    Rigidbody* cart = nullptr;
};

TEST_F(ChildLayers, QueriesSeeTheChildsOwnLayer) {
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit, 10.0f, 1u << kChildLayer));
    EXPECT_EQ(hit.collider, shelf);
    EXPECT_FALSE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit, 10.0f, ~(1u << kChildLayer)))
        << "a mask without the child's layer misses it";
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.0f, ~(1u << kChildLayer)))
        << "the body's own collider is on its own layer";
    EXPECT_TRUE(Physics::SphereCast({3, 5, 0}, 0.2f, {0, -1, 0}, hit, 10.0f, 1u << kChildLayer));
    EXPECT_EQ(hit.collider, shelf);
    EXPECT_TRUE(Physics::OverlapSphere({3, 1, 0}, 0.3f, ~(1u << kChildLayer)).empty());
    EXPECT_EQ(Physics::OverlapSphere({3, 1, 0}, 0.3f, 1u << kChildLayer).size(), 1u);
}

TEST_F(ChildLayers, ContactsFollowTheChildsOwnLayer) {
    Physics::IgnoreLayerCollision(kChildLayer, kBallLayer);
    Rigidbody* overShelf = Body(*Sphere("BallOverShelf", {3, 2, 0}, 0.2f, kBallLayer));
    Rigidbody* overBase = Body(*Sphere("BallOverBase", {0, 2, 0}, 0.2f, kBallLayer));
    StepPhysics(100);
    EXPECT_LT(overShelf->position().y, 0.0f) << "falls through the child its layer ignores";
    EXPECT_NEAR(overBase->position().y, 1.1f + 0.2f, 0.03f) << "rests on the body's own collider";
}

// Switching a layer pair off while two things touch parts them; switching it back makes them touch
// again, and the ball stands on the floor again rather than inside or under it.
TEST_F(BodyRulesTest, LayerTableChangedWhileTouchingPartsAndRejoins) {
    Floor(kWall);
    Rigidbody* ball = Body(*Sphere("Ball", {0, 0.6f, 0}, 0.5f, kMover));
    auto* counter = ball->gameObject().AddComponent<EnterCounter>();
    StepPhysics(50);
    ASSERT_EQ(counter->enters, 1);
    ASSERT_NEAR(ball->position().y, 0.5f, 0.02f);
    Physics::IgnoreLayerCollision(kMover, kWall);
    StepPhysics(3);
    EXPECT_LT(ball->position().y, 0.49f) << "no longer held up: it sinks";
    Physics::IgnoreLayerCollision(kMover, kWall, false);
    StepPhysics(60);
    EXPECT_EQ(counter->enters, 2) << "they touch again";
    EXPECT_NEAR(ball->position().y, 0.5f, 0.03f) << "pushed back out on top, not through";
}

}  // namespace
}  // namespace physicstest
