// Colliders moved by game code between queries: every query sees them at their new place and never
// at the one they left, right after the move and after physics steps (which settle the broadphase).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::Quat;
using engine::RaycastHit;
using engine::Transform;

constexpr float kX = 50.0f;  // away from everything else

// A point seen from above: inside the collider's footprint in one of the two poses only.
struct Probe {
    float x, z;
    bool insideFirstPose;  // inside in pose 0, outside in pose 1
};

struct MoveCase {
    const char* label;
    // Builds the collider; returns the transform that game code moves.
    std::function<Transform&(Collider*&)> build;
    // Puts that transform in pose 0 or 1.
    std::function<void(Transform&, int)> pose;
    std::vector<Probe> probes;
};

// A 1 m box, sliding 1 cm along X between two places: less than the broadphase's slack, so the
// broadphase keeps its volume while the pose changes.
void Slide(Transform& t, int pose) {
    t.SetPosition({kX + (pose == 0 ? 0.0f : 0.01f), 0, 0});
}
const std::vector<Probe> kSlideProbes = {{kX - 0.495f, 0, true}, {kX + 0.505f, 0, false}};

const MoveCase kCases[] = {
    {"box sliding 1 cm",
     [](Collider*& c) -> Transform& {
         c = Box("Mover", {kX, 0, 0}, {1, 1, 1});
         return c->transform();
     },
     Slide, kSlideProbes},
    {"box jumping 3 m",
     [](Collider*& c) -> Transform& {
         c = Box("Mover", {kX, 0, 0}, {1, 1, 1});
         return c->transform();
     },
     [](Transform& t, int pose) {
         t.SetPosition({kX + (pose == 0 ? 0.0f : 3.0f), 0, 0});
     },
     {{kX, 0, true}, {kX + 3.0f, 0, false}}},
    {"thin box turning a quarter",
     [](Collider*& c) -> Transform& {
         c = Box("Mover", {kX, 0, 0}, {1, 1, 0.2f});
         return c->transform();
     },
     [](Transform& t, int pose) {
         t.SetRotation(engine::math::Euler({0, pose == 0 ? 0.0f : 90.0f, 0}));
     },
     {{kX + 0.3f, 0, true}, {kX, 0.3f, false}}},
    {"box moved with its parent",
     [](Collider*& c) -> Transform& {
         GameObject* parent = GameObject::Create("Carrier");
         parent->transform().SetPosition({kX, 0, 0});
         c = Box("Mover", {kX, 0, 0}, {1, 1, 1});
         c->transform().SetParent(&parent->transform());
         return parent->transform();
     },
     Slide, kSlideProbes},
    {"trigger on a kinematic body",
     [](Collider*& c) -> Transform& {
         GameObject* carrier = GameObject::Create("Carrier");
         carrier->transform().SetPosition({kX, 0, 0});
         carrier->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
         c = Box("Mover", {kX, 0, 0}, {1, 1, 1});
         c->SetIsTrigger(true);
         c->transform().SetParent(&carrier->transform());
         return carrier->transform();
     },
     Slide, kSlideProbes},
    {"character controller",
     [](Collider*& c) -> Transform& {
         GameObject* go = GameObject::Create("Mover");
         go->transform().SetPosition({kX, 0, 0});
         auto* controller = go->AddComponent<engine::CharacterController>();
         controller->SetRadius(0.5f);
         controller->SetHeight(2.0f);
         controller->SetCenter({0, 0, 0});
         c = controller;
         return go->transform();
     },
     Slide, kSlideProbes},
};

// What each kind of query says about one probe point.
struct Seen {
    bool ray, sphereCast, overlap;
};
Seen Look(const Probe& p, const Collider* mover) {
    RaycastHit hit;
    Seen seen{};
    seen.ray = Physics::Raycast({p.x, 5, p.z}, {0, -1, 0}, hit, 10.0f) && hit.collider == mover;
    seen.sphereCast =
        Physics::SphereCast({p.x, 5, p.z}, 0.002f, {0, -1, 0}, hit, 10.0f) && hit.collider == mover;
    for (const Collider* c : Physics::OverlapSphere({p.x, 0, p.z}, 0.002f))
        seen.overlap = seen.overlap || c == mover;
    return seen;
}

class MovedColliderTest : public PhysicsTest {};

TEST_F(MovedColliderTest, QueriesSeeAMovedColliderAtItsNewPlaceOnly) {
    for (const MoveCase& c : kCases) {
        SCOPED_TRACE(c.label);
        Collider* mover = nullptr;
        Transform& moved = c.build(mover);
        ASSERT_NE(mover, nullptr);
        StepPhysics();
        // Back and forth, with queries right after each move and again after steps in between.
        for (int round = 0; round < 6; ++round) {
            const int pose = (round + 1) % 2;
            c.pose(moved, pose);
            for (int settled = 0; settled < 2; ++settled) {
                for (const Probe& p : c.probes) {
                    SCOPED_TRACE("round " + std::to_string(round) +
                                 (settled ? " after steps" : " right after") + " probe x " +
                                 std::to_string(p.x) + " z " + std::to_string(p.z));
                    const bool inside = p.insideFirstPose == (pose == 0);
                    const Seen seen = Look(p, mover);
                    EXPECT_EQ(seen.ray, inside);
                    EXPECT_EQ(seen.sphereCast, inside);
                    EXPECT_EQ(seen.overlap, inside);
                }
                StepPhysics(3);
            }
        }
        moved.gameObject().SetActive(false);
        mover->gameObject().SetActive(false);
        StepPhysics();
    }
}

// Layers are checked again only when some layer changed; a move alone keeps the filter as it was.
TEST_F(MovedColliderTest, LayerChangedAroundMovesFiltersQueries) {
    constexpr int kIgnoreRaycast = 2;
    Collider* box = Box("Mover", {kX, 0, 0}, {1, 1, 1});
    Transform& t = box->transform();
    RaycastHit hit;
    auto seenAt = [&](float x) {
        return Physics::Raycast({x, 5, 0}, {0, -1, 0}, hit, 10.0f) && hit.collider == box;
    };
    StepPhysics();
    t.SetPosition({kX + 2, 0, 0});
    ASSERT_TRUE(seenAt(kX + 2));
    box->gameObject().SetLayer(kIgnoreRaycast);
    EXPECT_FALSE(seenAt(kX + 2));
    t.SetPosition({kX + 4, 0, 0});
    EXPECT_FALSE(seenAt(kX + 4));
    StepPhysics();
    t.SetPosition({kX + 6, 0, 0});
    EXPECT_FALSE(seenAt(kX + 6));
    EXPECT_TRUE(Physics::Raycast({kX + 6, 5, 0}, {0, -1, 0}, hit, 10.0f, engine::LayerMask::kEverything));
    EXPECT_EQ(hit.collider, box);
    box->gameObject().SetLayer(0);
    t.SetPosition({kX + 8, 0, 0});
    EXPECT_TRUE(seenAt(kX + 8));
    EXPECT_FALSE(seenAt(kX + 6));
}

// A body dropped onto a floor that was moved and then put on a layer that does not meet the body's.
TEST_F(MovedColliderTest, MovedFloorOnAnIgnoredLayerLetsABodyFallThrough) {
    constexpr int kLoose = 12, kGhost = 13;
    Physics::IgnoreLayerCollision(kLoose, kGhost, true);
    Collider* floor = Box("Floor", {kX, -5, 0}, {4, 1, 4});
    Collider* ball = Sphere("Ball", {kX + 10, 1, 0}, 0.25f, kLoose);
    Body(*ball);
    StepPhysics();
    floor->transform().SetPosition({kX + 10, -0.5f, 0});
    StepPhysics(50);
    EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.05f);  // rests on the moved floor
    floor->gameObject().SetLayer(kGhost);
    floor->transform().SetPosition({kX + 10, -0.6f, 0});
    StepPhysics(50);
    EXPECT_LT(ball->transform().position().y, -1.0f);  // the floor no longer holds it
    Physics::IgnoreLayerCollision(kLoose, kGhost, false);
}

}  // namespace
}  // namespace physicstest
