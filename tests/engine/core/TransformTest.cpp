/*
 * Pins down the conventions of the math helpers and the hierarchy rules of Transform. The math
 * cases fix the axes: +Z is forward, +Y is up, and a positive yaw turns toward +X. The Transforms
 * tests build small object trees and check world against local values, change stamps, lookup by
 * path and sibling order. Expected values follow from those axis conventions, so a changed sign or
 * rotation order shows up here first.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Compares each component on its own, so the tolerance bounds the error per axis and not the
// distance between the points.
void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

// One row of the table; name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct EulerCase {
    const char* name;
    Vec3 degrees;
    Vec3 forward;  // rotation * (0, 0, 1)
};

class EulerTable : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTable, RotatesForwardAndRoundTrips) {
    const EulerCase& c = GetParam();
    const Quat q = math::Euler(c.degrees);
    ExpectNear(q * Vec3(0, 0, 1), c.forward);
    const Quat back = math::Euler(math::EulerAngles(q));
    // Compares the rotations and not the angle triples, because different triples can describe the
    // same rotation. At a pitch of 90 degrees, yaw and roll turn about the same axis and cannot be
    // told apart.
    EXPECT_LT(math::Angle(q, back), 0.01f);
}

// In the last case forward is (cos 30 * sin 45, -sin 30, cos 30 * cos 45) = (0.612, -0.5, 0.612).
// The roll of 10 does not enter, since it turns about forward itself.
INSTANTIATE_TEST_SUITE_P(Math, EulerTable,
                         ::testing::Values(EulerCase{"NoTurn", {0, 0, 0}, {0, 0, 1}},
                                           // A positive yaw turns right.
                                           EulerCase{"YawRight", {0, 90, 0}, {1, 0, 0}},
                                           EulerCase{"YawLeft", {0, -90, 0}, {-1, 0, 0}},
                                           // A positive pitch looks down.
                                           EulerCase{"PitchDown", {90, 0, 0}, {0, -1, 0}},
                                           EulerCase{"PitchUp", {-30, 0, 0}, {0, 0.5f, 0.8660254f}},
                                           // Roll leaves forward alone.
                                           EulerCase{"RollOnly", {0, 0, 45}, {0, 0, 1}},
                                           EulerCase{
                                               "AllThree", {30, 45, 10}, {0.6123724f, -0.5f, 0.6123724f}}),
                         testsupport::CaseName());

TEST(Math, LookRotationAndSignedAngle) {
    ExpectNear(math::LookRotation(Vec3(1, 0, 0)) * Vec3(0, 0, 1), Vec3(1, 0, 0));
    // Looking backward must turn about the vertical axis and keep up as up; a half turn about X
    // would also face backward but end upside down.
    ExpectNear(math::LookRotation(Vec3(0, 0, -1)) * Vec3(0, 1, 0), Vec3(0, 1, 0));
    EXPECT_NEAR(math::SignedAngle(Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 1, 0)), 90.0f, 1e-4);
    // The short way from 350 to 10 degrees crosses 360, which gives +20 and not -340.
    EXPECT_NEAR(math::DeltaAngle(350, 10), 20.0f, 1e-4);
    EXPECT_EQ(math::RoundToInt(2.5f), 2) << "halves go to the even integer";
    EXPECT_EQ(math::RoundToInt(3.5f), 4);
}

class Transforms : public testsupport::EngineTest {};

TEST_F(Transforms, ReparentingKeepsTheWorldPlacementByDefault) {
    GameObject* parent = GameObject::Create("p");
    parent->transform().SetPosition(Vec3(10, 0, 0));
    parent->transform().SetRotation(math::Euler(0, 90, 0));
    parent->transform().SetLocalScale(Vec3(2));
    GameObject* child = GameObject::Create("c");
    child->transform().SetPosition(Vec3(10, 0, 4));
    child->transform().SetParent(&parent->transform());
    ExpectNear(child->transform().position(), Vec3(10, 0, 4));
    // The child is (0, 0, 4) away from the parent in the world. Undoing the yaw of 90 turns that
    // into (-4, 0, 0), and dividing by the scale of 2 gives (-2, 0, 0).
    ExpectNear(child->transform().localPosition(), Vec3(-2, 0, 0));
    // The world scale stays 1 under a parent of scale 2, so the local scale has to become 0.5.
    ExpectNear(child->transform().lossyScale(), Vec3(1));

    parent->transform().SetPosition(Vec3(0, 0, 0));
    // Children follow their parent.
    ExpectNear(child->transform().position(), Vec3(0, 0, 4));
    // With false the local position (-2, 0, 0) is kept, and without a parent it is also the world
    // position, so the object jumps.
    child->transform().SetParent(nullptr, false);
    // Without worldPositionStays the local values stay.
    ExpectNear(child->transform().position(), Vec3(-2, 0, 0));
}

TEST_F(Transforms, ChangeStampGrowsForMovedSubtreesOnly) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", &a->transform());
    GameObject* other = GameObject::Create("other");
    (void)b->transform().position();
    (void)other->transform().position();
    // Stamps are compared with earlier readings of the same transform; their absolute values carry
    // no meaning here.
    const uint64_t bBefore = b->transform().changeStamp();
    const uint64_t otherBefore = other->transform().changeStamp();
    a->transform().SetPosition(Vec3(1, 0, 0));
    // Only the parent was moved, yet the child's stamp must grow because its world position
    // changed with it.
    EXPECT_GT(b->transform().changeStamp(), bBefore);
    EXPECT_EQ(other->transform().changeStamp(), otherBefore);
}

TEST_F(Transforms, FindAndSiblingOrder) {
    GameObject* root = GameObject::Create("root");
    GameObject* arm = GameObject::Create("Arm", &root->transform());
    GameObject::Create("Hand", &arm->transform());
    GameObject* second = GameObject::Create("Leg", &root->transform());
    ASSERT_NE(root->transform().Find("Arm/Hand"), nullptr);
    EXPECT_EQ(root->transform().Find("Arm/Foot"), nullptr);
    // The order goes from Arm, Leg to Leg, Arm, which puts Arm at index 1.
    second->transform().SetAsFirstSibling();
    EXPECT_EQ(root->transform().GetChild(0), &second->transform());
    EXPECT_EQ(arm->transform().GetSiblingIndex(), 1);
    EXPECT_FALSE(root->transform().IsChildOf(arm->transform()));
    root->transform().SetParent(&arm->transform());  // would make a cycle: refused
    EXPECT_EQ(root->transform().parent(), nullptr);
}
