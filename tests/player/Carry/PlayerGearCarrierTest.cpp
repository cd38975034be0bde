// The puzzle hand over real physics: what is held against what is offered (picked or refused with
// the busy-hand line, and the pose in hand), the carried physics switched on and off, the drops
// (ahead of the hand or the camera, to a point, everything at once, over a drop-off) and the
// slots that stations empty.
#include "player/Carry/PlayerGearCarrier.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "support/CarrierRig.h"
#include "support/CaseName.h"

using namespace engine;
using testsupport::TestCarriedItem;

namespace {

// Selects the matching factory, pickup call and hand slot in Make, Pick and HeldOf, so one table
// can run over items whose carrier methods differ. None stands for an empty hand and yields null
// or false in all three.
enum class Kind { None, Gear, Fuel, Valve, Kid };

// Lets tests treat the four kinds alike: Make places an item, Pick offers it to the hand, HeldOf
// reads the slot it should land in. Pass the same Kind to all three, or the result is meaningless.
class Carrier : public testsupport::CarrierTest {
protected:
    CarriedItem* Make(Kind kind, float distance) {
        switch (kind) {
            case Kind::Gear:
                return Gear(distance);
            case Kind::Fuel:
                return Can(distance);
            case Kind::Valve:
                return Valve(distance);
            case Kind::Kid:
                return Kid(distance);
            case Kind::None:
                break;
        }
        return nullptr;
    }
    // The static_casts are unchecked, so the item must come from Make with the same Kind. A gear
    // passed as Fuel would be undefined behaviour.
    bool Pick(Kind kind, CarriedItem* item) {
        switch (kind) {
            case Kind::Gear:
                return carrier->TryPickup(item);
            case Kind::Fuel:
                return carrier->TryPickupFuel(static_cast<FuelCanPickup*>(item));
            case Kind::Valve:
                return carrier->TryPickupValve(item);
            case Kind::Kid:
                return carrier->TryPickupKid(static_cast<KidPickup*>(item));
            case Kind::None:
                break;
        }
        return false;
    }
    CarriedItem* HeldOf(Kind kind) const {
        switch (kind) {
            case Kind::Gear:
                return carrier->CarriedGear();
            case Kind::Fuel:
                return carrier->CarriedFuel();
            case Kind::Valve:
                return carrier->CarriedValve();
            case Kind::Kid:
                return carrier->CarriedKid();
            case Kind::None:
                break;
        }
        return nullptr;
    }
    // Returns null when the camera has no child of that name, so check it before comparing it with
    // an item's parent.
    Transform* Anchor(const char* name) const { return camera->transform().Find(name); }
};

struct PickCase {
    const char* name;
    Kind held;     // already in hand
    Kind offered;  // what the player tries to take
    // False asks for more than a failed call: the busy-hand line must appear, and both items must
    // stay as they were.
    bool picked;
};

class PickTable : public Carrier, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickTable, TakesIntoAnEmptyHandAndRefusesABusyOne) {
    const PickCase& c = GetParam();
    CarriedItem* held = nullptr;
    if (c.held != Kind::None) {
        // Placed at 3 m and the offered item at 1.5 m, so the two do not start in the same spot.
        held = Make(c.held, 3);
        ASSERT_TRUE(Pick(c.held, held));
    }
    CarriedItem* offered = Make(c.offered, 1.5f);
    const Vec3 offeredAt = offered->transform().position();
    // Cleared after the first pickup, so the checks below see just what this offer writes.
    text->text.clear();
    EXPECT_EQ(Pick(c.offered, offered), c.picked);
    if (c.picked) {
        EXPECT_EQ(HeldOf(c.offered), offered);
        EXPECT_EQ(text->text, "");
        return;
    }
    EXPECT_EQ(text->text, "Elin dolu.");
    EXPECT_EQ(HeldOf(c.held), held) << "the first item stays in hand";
    // A refused item must be left as it was: no parent, the same position and a live collider, so
    // that it can still be aimed at and taken later.
    EXPECT_EQ(offered->transform().parent(), nullptr);
    EXPECT_EQ(offered->transform().position(), offeredAt);
    EXPECT_TRUE(offered->gameObject().GetComponent<Collider>()->enabled());
}

// Covers each kind into an empty hand, then refusals between different kinds and between two of
// the same kind. GearRefusesGear guards against a second gear replacing the first in its slot.
INSTANTIATE_TEST_SUITE_P(Table, PickTable,
                         ::testing::Values(PickCase{"EmptyTakesGear", Kind::None, Kind::Gear, true},
                                           PickCase{"EmptyTakesFuel", Kind::None, Kind::Fuel, true},
                                           PickCase{"EmptyTakesValve", Kind::None, Kind::Valve, true},
                                           PickCase{"EmptyTakesKid", Kind::None, Kind::Kid, true},
                                           PickCase{"FuelRefusesGear", Kind::Fuel, Kind::Gear, false},
                                           PickCase{"GearRefusesKid", Kind::Gear, Kind::Kid, false},
                                           PickCase{"KidRefusesFuel", Kind::Kid, Kind::Fuel, false},
                                           PickCase{"ValveRefusesValve", Kind::Valve, Kind::Valve, false},
                                           PickCase{"GearRefusesGear", Kind::Gear, Kind::Gear, false}),
                         testsupport::CaseName());

TEST_F(Carrier, EachItemSitsUnderItsAnchorWithItsPose) {
    // Without these checks a missing anchor would be null and would compare equal to the parent of
    // an item that was never attached.
    ASSERT_NE(Anchor("HandCarry_Small"), nullptr);
    ASSERT_NE(Anchor("HandCarry_Kid"), nullptr);
    struct Row {
        Kind kind;
        const char* anchor;
        Vec3 localPos;
        Vec3 localEuler;
    };
    // The valve shares the small anchor with gear and fuel, so it gets a pose of its own here. Had
    // the carrier used the gear pose for it, its row would fail.
    carrier->valveLocalPos = {0.1f, -0.1f, 0.4f};
    carrier->valveLocalEuler = {0, 90, 0};
    for (const Row& row : {Row{Kind::Gear, "HandCarry_Small", {0.25f, -0.2f, 0.6f}, {0, 0, 0}},
                           Row{Kind::Valve, "HandCarry_Small", {0.1f, -0.1f, 0.4f}, {0, 90, 0}},
                           Row{Kind::Fuel, "HandCarry_Small", {0.25f, -0.2f, 0.6f}, {0, 0, 0}},
                           Row{Kind::Kid, "HandCarry_Kid", {0, -0.25f, 0.5f}, {0, 180, 0}}}) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        CarriedItem* item = Make(row.kind, 2);
        ASSERT_TRUE(Pick(row.kind, item));
        EXPECT_EQ(item->transform().parent(), Anchor(row.anchor));
        const Vec3 p = item->transform().localPosition();
        EXPECT_NEAR(glm::distance(p, row.localPos), 0, 1e-5f);
        EXPECT_NEAR(math::Angle(item->transform().localRotation(), math::Euler(row.localEuler)), 0, 0.01f);
        // Frees the hand for the next row, whose pickup would otherwise be refused.
        carrier->DropAllImmediate();
        Destroy(&item->gameObject());
        Step();
    }
    // With the defaults a small item sits at (0.5, -0.4, 1.2) m from the camera, the kid at (0, -0.5, 0).
    TestCarriedItem* gear = Gear();
    ASSERT_TRUE(carrier->TryPickup(gear));
    // The offset is applied twice: the anchor hangs (0.25, -0.2, 0.6) from the camera and the item
    // sits another (0.25, -0.2, 0.6) from the anchor, which adds up to (0.5, -0.4, 1.2). Changing
    // either one moves the item in view.
    const Vec3 local = camera->transform().InverseTransformPoint(gear->transform().position());
    EXPECT_NEAR(glm::distance(local, Vec3(0.5f, -0.4f, 1.2f)), 0, 1e-4f);
}

TEST_F(Carrier, AFuelCanWithItsOwnPoseUsesIt) {
    FuelCanPickup* can = Can();
    can->overrideCarryPose = true;
    can->carryLocalPos = {0, -0.3f, 0.5f};
    // The zero is deliberate: the carrier has to raise y to 0.001 instead of flattening the can.
    can->carryLocalScale = {1, 0, 1};
    ASSERT_TRUE(carrier->TryPickupFuel(can));
    EXPECT_NEAR(glm::distance(can->transform().localPosition(), Vec3(0, -0.3f, 0.5f)), 0, 1e-5f);
    EXPECT_FLOAT_EQ(can->transform().localScale().y, 0.001f) << "a zero scale would hide the can";
}

// A null item returns false without a message, unlike a busy hand, which tells the player why. The
// empty text at the end is what separates the two refusals.
TEST_F(Carrier, AMissingItemIsRefusedQuietly) {
    text->text.clear();
    EXPECT_FALSE(carrier->TryPickup(nullptr));
    EXPECT_FALSE(carrier->TryPickupFuel(nullptr));
    EXPECT_FALSE(carrier->TryPickupKid(nullptr));
    EXPECT_FALSE(carrier->GiveValveToHands(nullptr));
    EXPECT_FALSE(carrier->HasAnything());
    EXPECT_EQ(text->text, "");
}

TEST_F(Carrier, CarriedPhysicsSwitchesOnInHandAndOffOnTheGround) {
    TestCarriedItem* gear = Gear();
    auto* rb = gear->gameObject().GetComponent<Rigidbody>();
    auto* box = gear->gameObject().GetComponent<Collider>();
    ASSERT_TRUE(carrier->TryPickup(gear));
    EXPECT_TRUE(gear->lastCarried);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(rb->useGravity());
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(gear->gameObject().layer(), LayerMask::NameToLayer("Ignore Raycast"));
    // Gives the hub a few frames to refresh its target. The carried gear hangs in front of the
    // camera, so with its collider on and its old layer it could catch the aim ray.
    Step(5);
    EXPECT_NE(hub->currentTarget.Get(), &gear->gameObject()) << "the aim ray passes a carried item";
    const Vec3 inHand = gear->transform().position();
    Step(30);
    EXPECT_NEAR(glm::distance(gear->transform().position(), inHand), 0, 1e-4f) << "no gravity in hand";

    // From here each switch made by the pickup must be undone: parent, kinematic state, gravity,
    // collider and layer. One left behind would make the item float, fall through the floor or be
    // impossible to aim at.
    carrier->DropForward();
    EXPECT_FALSE(gear->lastCarried);
    EXPECT_EQ(gear->transform().parent(), nullptr);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_TRUE(rb->useGravity());
    EXPECT_TRUE(box->enabled());
    EXPECT_EQ(gear->gameObject().layer(), LayerMask::NameToLayer("Default"));
    Step(90);
    // The drop places the item's centre 0.05 above the floor, and the 90 steps let physics settle
    // it at about 0.15. Checks made straight after a drop therefore expect 0.05.
    EXPECT_NEAR(gear->transform().position().y, 0.15f, 0.03f) << "it comes to rest on the floor";
}

// The action is a function, not a plain distance or point, so a case can change the carrier's
// settings first and also check the call's own return value. The expected value is a world
// position.
struct DropCase {
    const char* name;
    std::function<void(PlayerGearCarrier&, Camera&)> drop;
    Vec3 expected;
};

class DropTable : public Carrier, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTable, PutsTheItemOnTheGroundWhereItSays) {
    TestCarriedItem* gear = Gear();
    ASSERT_TRUE(carrier->TryPickup(gear));
    GetParam().drop(*carrier, *camera);
    EXPECT_FALSE(carrier->HasAnything());
    // Read before any step, so gravity and contacts have not yet moved the item from where the
    // drop put it.
    EXPECT_NEAR(glm::distance(gear->transform().position(), GetParam().expected), 0, 1e-3f)
        << gear->transform().position().x << " " << gear->transform().position().y << " "
        << gear->transform().position().z;
}

// The small anchor hangs at (0.25, 1.4, 0.6); the camera is at (0, 1.6, 0) looking along +Z.
INSTANTIATE_TEST_SUITE_P(
    Table, DropTable,
    ::testing::Values(
        DropCase{"ForwardFromTheAnchor",
                 [](PlayerGearCarrier& c, Camera&) { c.DropForward(); },
                 {0.25f, 0.05f, 1.9f}},
        DropCase{"ForwardAtLeastTwentyCentimetres",
                 [](PlayerGearCarrier& c, Camera&) {
                     // Below the minimum of 0.2, so the drop lands at 0.6 + 0.2 = 0.8 along z. The
                     // case above uses the default of 1.3 and lands at 0.6 + 1.3 = 1.9.
                     c.forwardDropDistance = 0.1f;
                     c.DropForward();
                 },
                 {0.25f, 0.05f, 0.8f}},
        DropCase{"CameraZeroDistanceUsesTheDefault",
                 [](PlayerGearCarrier& c, Camera& cam) { EXPECT_TRUE(c.TryDropForward(&cam, 0)); },
                 {0, 0.05f, 1.3f}},
        DropCase{"CameraGivenDistance",
                 [](PlayerGearCarrier& c, Camera& cam) { EXPECT_TRUE(c.TryDropForward(&cam, 2)); },
                 {0, 0.05f, 2}},
        DropCase{"PointAlongADirection",
                 [](PlayerGearCarrier& c, Camera&) {
                     // The direction is two units long and must be normalised: x becomes 1 + 1.3 =
                     // 2.3, where the raw vector would give 1 + 2.6 = 3.6. The height of 1 is
                     // snapped down to 0.05.
                     EXPECT_TRUE(c.TryDropForward(Vec3(1, 1, 0), Vec3(2, 0, 0)));
                 },
                 {2.3f, 0.05f, 0}},
        DropCase{"PointWithAZeroDirectionLooksAlongTheCamera",
                 [](PlayerGearCarrier& c, Camera&) {
                     // A zero vector has no direction to normalise, so the camera's forward
                     // replaces it and the item goes 1.3 along +Z from the given point.
                     EXPECT_TRUE(c.TryDropForward(Vec3(1, 1, 0), Vec3(0, 0, 0)));
                 },
                 {1, 0.05f, 1.3f}},
        DropCase{"ToAPointSnapped",
                 [](PlayerGearCarrier& c, Camera&) { EXPECT_TRUE(c.DropCarriedTo(Vec3(3, 0.5f, 3), true)); },
                 {3, 0.05f, 3}},
        DropCase{"ToAPointUnsnapped",
                 [](PlayerGearCarrier& c, Camera&) { EXPECT_TRUE(c.DropCarriedTo(Vec3(3, 0.5f, 3), false)); },
                 {3, 0.5f, 3}},
        DropCase{"HeldAt",
                 [](PlayerGearCarrier& c, Camera&) { EXPECT_TRUE(c.DropHeldAt(Vec3(-2, 1, 1))); },
                 {-2, 0.05f, 1}},
        DropCase{"AllAtThePreferredPoint",
                 [](PlayerGearCarrier& c, Camera&) { c.DropAllImmediate(Vec3(4, 0.3f, -1)); },
                 {4, 0.05f, -1}},
        DropCase{
            "AllAtTheCarrier", [](PlayerGearCarrier& c, Camera&) { c.DropAllImmediate(); }, {0, 0.05f, 0}}),
    testsupport::CaseName());

TEST_F(Carrier, OverADropOffBeyondTheGroundRayTheItemIsLeftInTheAirAndFalls) {
    struct Row {
        float floorBelow;  // metres below the drop point
        bool resolved;
    };
    // The two rows stand on either side of the ground ray's reach, which must lie between 1.9 and
    // 2.5 m below the drop point.
    for (const Row& row : {Row{1.9f, true}, Row{2.5f, false}}) {
        SCOPED_TRACE(row.floorBelow);
        const Vec3 point{0.25f, 1.4f, 1.9f};  // where DropForward aims
        // The extra 0.5 accounts for the floor's surface lying half a metre above its centre. In
        // the first row the surface ends up at 1.4 - 1.9 = -0.5.
        floor->transform().SetPosition({0, point.y - row.floorBelow - 0.5f, 0});
        // Steps once so that physics knows the floor's new place before the drop casts its ray.
        Step();
        TestCarriedItem* gear = Gear(3);
        ASSERT_TRUE(carrier->TryPickup(gear));
        carrier->DropForward();
        const float y = gear->transform().position().y;
        // With ground found, the item rests at -0.5 + 0.05 = -0.45. With none found it keeps the
        // aim height of 1.4 and is left to gravity.
        EXPECT_NEAR(y, row.resolved ? point.y - row.floorBelow + 0.05f : point.y, 1e-3f);
        Step(20);
        if (!row.resolved) {
            EXPECT_LT(gear->transform().position().y, y - 0.1f) << "it falls";
        }
        Destroy(&gear->gameObject());
        Step();
    }
}

TEST_F(Carrier, SingleDropsTakeTheKidFirstThenFuelValveAndGear) {
    // One item at a time in normal play, so the order shows as which slot a drop empties: the
    // slots are tried kid, fuel can, valve handle, gear. Each drop empties exactly the held one.
    for (Kind kind : {Kind::Kid, Kind::Fuel, Kind::Valve, Kind::Gear}) {
        CarriedItem* item = Make(kind, 2);
        ASSERT_TRUE(Pick(kind, item));
        // The call names no kind, so the carrier must find the filled slot by itself.
        EXPECT_TRUE(carrier->DropCarriedTo(Vec3(1, 0, 1), true));
        EXPECT_EQ(HeldOf(kind), nullptr);
        EXPECT_EQ(item->transform().parent(), nullptr);
    }
    // With all slots empty, both drop calls report false instead of acting on a null item.
    EXPECT_FALSE(carrier->DropCarriedTo(Vec3(1, 0, 1), true)) << "nothing held: nothing put down";
    EXPECT_FALSE(carrier->TryDropForward(camera, 1));
}

TEST_F(Carrier, TakingFromHandsLeavesTheItemInHandAndInertForItsTaker) {
    TestCarriedItem* gear = Gear();
    ASSERT_TRUE(carrier->TryPickup(gear));
    // Remembered before the take, because taking clears the slot but does not move the item.
    // Whoever takes it has to give it a new parent.
    Transform* hand = gear->transform().parent();
    EXPECT_EQ(carrier->TakeValveFromHands(), nullptr) << "another slot is empty";
    EXPECT_EQ(carrier->TakeFromHands(), gear);
    EXPECT_FALSE(carrier->HasAnything());
    EXPECT_EQ(gear->transform().parent(), hand);
    EXPECT_TRUE(gear->lastCarried);
    // One switch is the pickup's own. A second would mean that taking had turned the item's
    // physics back on while it still hangs in the hand.
    EXPECT_EQ(gear->switches, 1);
    EXPECT_EQ(carrier->TakeFromHands(), nullptr);

    FuelCanPickup* can = Can();
    // Succeeds although the gear is still parented to the hand: whether the hand is busy depends
    // on the slots, not on what hangs under the anchor.
    ASSERT_TRUE(carrier->TryPickupFuel(can));
    EXPECT_EQ(carrier->TakeFuelFromHands(), can);
    KidPickup* kid = Kid();
    ASSERT_TRUE(carrier->TryPickupKid(kid));
    EXPECT_EQ(carrier->TakeKidFromHands(), kid);
}

TEST_F(Carrier, ASlotWhoseItemWasDestroyedReadsEmpty) {
    TestCarriedItem* gear = Gear();
    ASSERT_TRUE(carrier->TryPickup(gear));
    Destroy(&gear->gameObject());
    // After this step the object is gone, though nobody told the carrier. Its slot has to read as
    // empty by itself, or the hand would stay blocked for good.
    Step();
    EXPECT_FALSE(carrier->HasAnything());
    EXPECT_FALSE(carrier->DropCarriedTo(Vec3(0, 0, 1), true));
    // Returns nothing to check. It has to do nothing with the dead slot, and the pickup below
    // proves that the hand still works.
    carrier->DropForward();
    EXPECT_TRUE(carrier->TryPickupFuel(Can())) << "the hand is free again";
}

TEST_F(Carrier, ADisabledCarrierPutsWhatItHoldsDownAtItsFeet) {
    player->transform().SetPosition({2, 0, 2});
    KidPickup* kid = Kid();
    ASSERT_TRUE(carrier->TryPickupKid(kid));
    // Disabling puts the item down within the call, with no step needed. The player stands at (2,
    // 0, 2), so the kid ends at (2, 0.05, 2).
    carrier->SetEnabled(false);
    EXPECT_FALSE(carrier->HasAnything());
    EXPECT_NEAR(glm::distance(kid->transform().position(), Vec3(2, 0.05f, 2)), 0, 1e-3f);
}

TEST_F(Carrier, TheFirstCarrierStaysTheOneAndASecondRemovesItself) {
    EXPECT_EQ(PlayerGearCarrier::Instance.Get(), carrier);
    GameObject* other = GameObject::Create("OtherPlayer");
    other->AddComponent<PlayerGearCarrier>();
    Step();
    EXPECT_EQ(PlayerGearCarrier::Instance.Get(), carrier);
    // The second carrier takes its whole object with it, not just its component.
    EXPECT_EQ(GameObject::Find("OtherPlayer"), nullptr);
    // From here on the fixture's player and carrier pointers lead to destroyed objects, so read
    // nothing but Instance after this.
    Destroy(player);
    Step();
    EXPECT_EQ(PlayerGearCarrier::Instance.Get(), nullptr);
}

TEST_F(Carrier, DebugLinesNameTheItemAndThePoint) {
    // Set before the pickup, since the lines checked below are written during the pickup and the
    // drop.
    carrier->debugLogs = true;
    LogCapture capture;
    FuelCanPickup* can = Can();
    ASSERT_TRUE(carrier->TryPickupFuel(can));
    EXPECT_TRUE(carrier->DropCarriedTo(Vec3(1, 0, 2), true));
    EXPECT_TRUE(capture.Contains("[Carry] Picked FUEL FuelCan"));
    // Matched as a fragment, because the coordinates that follow depend on number formatting.
    EXPECT_TRUE(capture.ContainsFragment("[Carry] DropTo FUEL @ "));
}

}  // namespace
