/*
 * Steps small scenes through the engine's physics and checks which contact callbacks arrive, in
 * what order and on which objects, along with layer filtering, ignored pairs, teardown and
 * repeatability. Listener components on the scene's objects turn callbacks into strings, and tests
 * compare the collected list with a literal one, so a missing, extra or misordered event fails. A
 * listener has to be attached before the step that should produce its event. The determinism test
 * works without the fixture and builds its own engine, so that the same script can run twice from
 * an empty world.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace physicstest {

// Writes every contact callback it hears as "<event> <other collider's object>".
class ContactLog : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override { events.push_back("enter " + other.name()); }
    // Repeated stays collapse into one entry so that event lists don't depend on how many steps an
    // overlap lasts; the real number of calls is kept in stays. Only the latest entry is compared,
    // so two overlapping objects reporting in turn would each be logged again every step.
    void OnTriggerStay(engine::Collider& other) override {
        if (events.empty() || events.back() != "stay " + other.name())
            events.push_back("stay " + other.name());
        ++stays;
    }
    void OnTriggerExit(engine::Collider& other) override { events.push_back("exit " + other.name()); }
    // A later hit overwrites last, so a test that reads it should first check that events holds a
    // single hit.
    void OnCollisionEnter(const engine::Collision& collision) override {
        events.push_back("hit " + collision.collider->name());
        last = collision;
    }
    std::vector<std::string> events;
    int stays = 0;
    engine::Collision last;
};

// Destroys its own object the moment it touches a trigger.
class DestroyOnTrigger : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider&) override { engine::DestroyImmediate(&gameObject()); }
};

namespace {

using engine::Physics;
using Events = std::vector<std::string>;

class PhysicsWorldTest : public PhysicsTest {};

// The sphere goes from x = -3 to x = 3 in 60 steps of 0.1, so it starts and ends clear of the zone
// and all three kinds of event must occur.
TEST_F(PhysicsWorldTest, TriggerReportsEnterStayExitToBothObjects) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->SetIsTrigger(true);
    auto* zoneLog = zone->gameObject().AddComponent<ContactLog>();
    auto* mover = Sphere("Mover", {-3, 0, 0}, 0.25f);
    engine::Rigidbody* body = Body(*mover);
    body->SetIsKinematic(true);
    auto* moverLog = mover->gameObject().AddComponent<ContactLog>();
    for (int i = 0; i < 60; ++i) {
        // The target is relative to the position reached by the previous step, so there is one
        // MovePosition per step and the increments add up.
        body->MovePosition(body->position() + Vec3(0.1f, 0, 0));
        StepPhysics();
    }
    EXPECT_EQ(zoneLog->events, (Events{"enter Mover", "stay Mover", "exit Mover"}));
    EXPECT_EQ(moverLog->events, (Events{"enter Zone", "stay Zone", "exit Zone"}));
    // Inside from x = -1.25 to 1.25: 25 steps, the first of them the enter.
    EXPECT_NEAR(zoneLog->stays, 24, 1);
    // Both logs describe the same pair, so their counts must match exactly even though the count
    // itself has a tolerance of one step.
    EXPECT_EQ(zoneLog->stays, moverLog->stays);
}

// Two colliders without a body overlap for five steps and report nothing; then a character
// controller, which has no Rigidbody here either, sets the trigger off.
TEST_F(PhysicsWorldTest, TriggersNeedSomethingThatMoves) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->SetIsTrigger(true);
    auto* zoneLog = zone->gameObject().AddComponent<ContactLog>();
    Box("Wall", {0.5f, 0, 0}, {1, 1, 1});  // static geometry inside a static trigger: nothing
    StepPhysics(5);
    EXPECT_TRUE(zoneLog->events.empty());
    // A character walking in is enough.
    engine::GameObject* player = engine::GameObject::Create("Player");
    player->transform().SetPosition({-4, -1, 0});
    auto* controller = player->AddComponent<engine::CharacterController>();
    controller->SetHeight(1.0f);
    controller->SetRadius(0.25f);
    // With height 1 and the centre 0.5 up, the capsule's lowest point is at the transform's
    // position, y = -1, level with the bottom of the zone.
    controller->SetCenter({0, 0.5f, 0});
    // Forty moves of 0.1 lead from x = -4 towards x = 0. The capsule reaches the zone at about x =
    // -1.25 and is still inside at the end, whether or not the wall holds it back, so no exit is
    // expected.
    for (int i = 0; i < 40; ++i) {
        controller->Move({0.1f, 0, 0});
        StepPhysics();
    }
    EXPECT_EQ(zoneLog->events, (Events{"enter Player", "stay Player"}));
}

// The cart has a body but no collider of its own, so whatever its log holds must have been passed
// up from the child's sphere.
TEST_F(PhysicsWorldTest, TriggerOnAChildOfABodyAlsoReportsToTheBodysObject) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->SetIsTrigger(true);
    engine::GameObject* cart = engine::GameObject::Create("Cart");
    cart->transform().SetPosition({0, 10, 0});
    auto* body = cart->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    auto* cartLog = cart->AddComponent<ContactLog>();
    engine::GameObject* sensor = engine::GameObject::Create("Sensor", &cart->transform());
    auto* sensorCollider = sensor->AddComponent<engine::SphereCollider>();
    sensorCollider->SetIsTrigger(true);
    auto* sensorLog = sensor->AddComponent<ContactLog>();
    // This step runs with the cart 10 m above the zone, so the later enter comes from the move and
    // not from the starting pose.
    StepPhysics();
    EXPECT_EQ(sensorCollider->attachedRigidbody(), body);
    body->MovePosition({0, 0, 0});
    // The first step carries the cart to the zone and gives the enter, the second gives the stay.
    StepPhysics(2);
    EXPECT_EQ(sensorLog->events, (Events{"enter Zone", "stay Zone"}));
    EXPECT_EQ(cartLog->events, (Events{"enter Zone", "stay Zone"}));
}

// The ball goes on resting on the floor after it lands, yet 150 steps must give one enter per
// object, not one per step of contact.
TEST_F(PhysicsWorldTest, CollisionEnterReportsContactsOnceToBothObjects) {
    auto* floor = Floor();
    auto* floorLog = floor->gameObject().AddComponent<ContactLog>();
    auto* ball = Sphere("Ball", {0, 2, 0}, 0.5f);
    Body(*ball, 2);
    auto* ballLog = ball->gameObject().AddComponent<ContactLog>();
    StepPhysics(150);
    EXPECT_EQ(ballLog->events, (Events{"hit Floor"}));
    EXPECT_EQ(floorLog->events, (Events{"hit Ball"}));

    const engine::Collision& hit = ballLog->last;
    ASSERT_GE(hit.contactCount(), 1);
    EXPECT_NEAR(hit.contacts[0].point.x, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);  // from the floor towards the ball
    // Each listener gets the collision from its own side: thisCollider is its own, the normal
    // points towards it, and rigidbody is the other object's, which is null here because the floor
    // has none.
    EXPECT_EQ(hit.contacts[0].thisCollider, ball);
    EXPECT_EQ(hit.contacts[0].otherCollider, floor);
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Dropped 1.5 m: about 5.4 m/s downwards; the floor sees the ball come at it, the ball sees
    // the floor come up.
    EXPECT_NEAR(hit.relativeVelocity.y, 5.4f, 0.3f);
    EXPECT_GT(hit.impulse.y, 0.0f);
    EXPECT_NEAR(floorLog->last.relativeVelocity.y, -hit.relativeVelocity.y, 1e-5f);
    EXPECT_NEAR(floorLog->last.contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(floorLog->last.rigidbody, ball->attachedRigidbody());
}

// Only the pair of layers 8 and 11 is switched off. The second ball stays on layer 0 and must
// still land on the same floor, which shows that the floor itself remains solid.
TEST_F(PhysicsWorldTest, LayerTableStopsContactsBetweenIgnoredLayers) {
    constexpr int kPlayer = 8, kEnvironment = 11;
    Physics::IgnoreLayerCollision(kPlayer, kEnvironment);
    auto* floor = Floor(kEnvironment);
    auto* floorLog = floor->gameObject().AddComponent<ContactLog>();
    auto* ghost = Sphere("Ghost", {0, 1, 0}, 0.5f, kPlayer);
    Body(*ghost);
    auto* ball = Sphere("Ball", {3, 1, 0}, 0.5f);
    Body(*ball);
    StepPhysics(60);
    EXPECT_LT(ghost->transform().position().y, -2.0f);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.01f);
    EXPECT_EQ(floorLog->events, (Events{"hit Ball"}));
    // Queries ignore the table: the floor is still there for rays.
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, -1, 0}, 2.0f));
}

// The ball already rests on the floor when its layer changes, so a contact that exists has to be
// dropped, not just new ones refused. In the next 30 steps of 0.02 s it falls about 1.8 m, well
// past the limit of -0.5.
TEST_F(PhysicsWorldTest, LayerChangedAtRunTimeTakesEffectAtTheNextStep) {
    constexpr int kPlayer = 8, kEnvironment = 11;
    Physics::IgnoreLayerCollision(kPlayer, kEnvironment);
    Floor(kEnvironment);
    auto* ball = Sphere("Ball", {0, 0.5f, 0}, 0.5f);
    Body(*ball);
    StepPhysics(30);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.01f);
    ball->gameObject().SetLayer(kPlayer);
    StepPhysics(30);
    EXPECT_LT(ball->transform().position().y, -0.5f);
}

TEST_F(PhysicsWorldTest, IgnoreCollisionLetsOnePairPassThrough) {
    auto* floor = Floor();
    auto* ghost = Sphere("Ghost", {0, 1, 0}, 0.5f);
    Body(*ghost);
    auto* ball = Sphere("Ball", {3, 1, 0}, 0.5f);
    Body(*ball);
    Physics::IgnoreCollision(*ghost, *floor);
    // The arguments are swapped on purpose: an ignored pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(*floor, *ghost));
    StepPhysics(60);
    EXPECT_LT(ghost->transform().position().y, -2.0f);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.01f);
}

// Two steps give enter and stay, and the one step after re-enabling gives only an enter. No exit
// appears between them, so code that balances enters against exits can't count on one when a
// trigger is disabled.
TEST_F(PhysicsWorldTest, DisablingATriggerEndsItsPairSilentlyAndReenablingEntersAgain) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->SetIsTrigger(true);
    auto* zoneLog = zone->gameObject().AddComponent<ContactLog>();
    auto* stone = Sphere("Stone", {0, 0, 0}, 0.25f);
    Body(*stone)->SetIsKinematic(true);
    StepPhysics(2);
    zone->SetEnabled(false);
    StepPhysics(2);
    zone->SetEnabled(true);
    StepPhysics(1);
    EXPECT_EQ(zoneLog->events, (Events{"enter Stone", "stay Stone", "enter Stone"}));
}

TEST_F(PhysicsWorldTest, ObjectDestroyedInsideItsOwnTriggerCallbackIsSafe) {
    auto* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->SetIsTrigger(true);
    auto* zoneLog = zone->gameObject().AddComponent<ContactLog>();
    // All three stones start inside the zone, so the first step has several enters to deliver
    // while the objects they concern are disappearing one by one.
    for (int i = 0; i < 3; ++i) {
        auto* stone = Sphere("Stone" + std::to_string(i), {0, 0.2f * i, 0}, 0.25f);
        Body(*stone)->SetIsKinematic(true);
        stone->gameObject().AddComponent<DestroyOnTrigger>();
    }
    StepPhysics(3);
    EXPECT_TRUE(engine::GameObject::Find("Stone0") == nullptr);
    EXPECT_TRUE(engine::GameObject::Find("Stone2") == nullptr);
    // The zone heard the stone it shared the pair with first; the rest died before its turn.
    EXPECT_LE(zoneLog->events.size(), 3u);
}

// Nothing is compared: the test passes by reaching its end. The zone is destroyed while balls are
// inside it, and the engine goes while the remaining balls still exist.
TEST_F(PhysicsWorldTest, TeardownWithLiveContactsIsClean) {
    Floor();
    auto* zone = Box("Zone", {0, 1, 0}, {4, 2, 4});
    zone->SetIsTrigger(true);
    for (int i = 0; i < 10; ++i)
        Body(*Sphere("Ball" + std::to_string(i), {0.3f * i - 1.5f, 0.5f + 1.1f * i, 0}, 0.5f));
    StepPhysics(30);
    engine::Destroy(&zone->gameObject());
    StepPhysics(1);
    engine_.reset();  // objects, bodies and Bullet's world go in the right order under ASan
    SUCCEED();
}

// Drops a pile, throws balls, walks a character: the positions of everything after 3 seconds.
std::vector<float> RunScript() {
    std::vector<float> out;
    // The engine lives only as long as this call, and the tracked transforms go with it, so the
    // poses are copied into out before returning.
    engine::Engine engine;
    Floor();
    Box("Wall", {0, 1, 4}, {8, 2, 0.5f});
    std::vector<engine::Transform*> tracked;
    for (int i = 0; i < 12; ++i) {
        // Crates start 0.05 m apart with uneven sideways offsets, and each is 1 kg heavier than
        // the one below, so the pile is unlikely to stand still and many contacts get solved.
        auto* crate = Box("Crate", {0.2f * (i % 3), 0.5f + 1.05f * i, 0.1f * (i % 2)}, {1, 1, 1});
        Body(*crate, 1.0f + i);
        tracked.push_back(&crate->transform());
    }
    for (int i = 0; i < 4; ++i) {
        auto* ball = Sphere("Ball", {-4.0f + i, 1, -3}, 0.3f);
        Body(*ball)->AddForce({1.5f, 2, 3}, engine::ForceMode::Impulse);
        tracked.push_back(&ball->transform());
    }
    engine::GameObject* player = engine::GameObject::Create("Player");
    player->transform().SetPosition({3, 0, -2});
    auto* controller = player->AddComponent<engine::CharacterController>();
    controller->SetCenter({0, 1, 0});
    tracked.push_back(&player->transform());
    for (int frame = 0; frame < 150; ++frame) {
        // The downward part keeps the character on the floor, since Move gets the whole
        // displacement from here. Over 150 frames the rest asks for 6 m along -X and 7.5 m along
        // +Z, into the wall.
        controller->Move({-0.04f, -0.2f, 0.05f});
        engine.Step(engine::Time::fixedDeltaTime());
    }
    // Each object gives seven floats, crates first, then balls, then the player: 17 objects, 119
    // values. Index 11 * 7 + 1 = 78 is therefore the height of the top crate, which starts at
    // 12.05. Changing the order or the number of values moves that index.
    for (const engine::Transform* t : tracked) {
        const Vec3 p = t->position();
        const engine::Quat q = t->rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return out;
}

// Comparing bytes is stricter than comparing floats with a tolerance: even 0 against -0 fails. The
// sizes are asserted first so that memcmp can't read past the shorter vector.
TEST(PhysicsDeterminismTest, SameScriptTwiceGivesBitIdenticalPoses) {
    const std::vector<float> first = RunScript();
    const std::vector<float> second = RunScript();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // And the pile really moved: the top crate fell over or settled, not floated.
    EXPECT_LT(first[11 * 7 + 1], 12.0f);
}

}  // namespace
}  // namespace physicstest
