#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace physicstest {
namespace {

using engine::ForceMode;
using engine::Rigidbody;

class RigidbodyTest : public PhysicsTest {};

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

}  // namespace
}  // namespace physicstest
