// The kid over the real hand, physics and hub: the pickup (agent, animation and bodies off in
// arms), the rescue seat with and without the kid, and the drop on death under the player.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "player/Player/PlayerDeath.h"
#include "support/CarrierRig.h"
#include "world/Kid/CarryDropOnDeath.h"
#include "world/Kid/KidPickup.h"
#include "world/Kid/RescueCarStation.h"

using namespace engine;

namespace {

// Puts a kid into the carrier's hands and follows it out again by a drop, by the rescue seat or by
// the player's death. MakeKid builds a kid whose parts can be inspected, Seat builds the place
// that takes it, and the carrier from the base fixture tells what is in hand. Picking up switches
// animation, bodies and colliders off; a drop has to switch them back on, while the seat leaves
// them off.
class Kid : public testsupport::CarrierTest {
protected:
    // A kid with a body, an animator and an inactive limb with its own body and box.
    KidPickup* MakeKid() {
        GameObject* go = Box("Kid", 1.5f, {0.3f, 0.8f, 0.3f});
        // Kept inactive until all parts are attached, so that KidPickup comes alive with the whole
        // hierarchy in place.
        go->SetActive(false);
        go->AddComponent<Rigidbody>();
        animator = go->AddComponent<Animator>();
        GameObject* arm = GameObject::Create("Arm", &go->transform());
        // The arm stays inactive even after the root is switched on, so only a search that
        // includes inactive children reaches its body and box.
        arm->SetActive(false);
        arm->AddComponent<Rigidbody>();
        arm->AddComponent<BoxCollider>()->SetSize({0.1f, 0.3f, 0.1f});
        auto* kid = go->AddComponent<KidPickup>();
        go->SetActive(true);
        return kid;
    }
    RescueCarStation* Seat() {
        GameObject* go = Box("RescueSeat", 2.0f, {0.6f, 0.6f, 0.6f});
        go->transform().SetPosition({5, 0.5f, 5});
        auto* seat = go->AddComponent<RescueCarStation>();
        // The seated kid becomes a child of this point and localPos becomes its local position
        // there.
        seat->seatPoint = &GameObject::Create("SeatPoint", &go->transform())->transform();
        seat->localPos = {0, 0.3f, 0};
        return seat;
    }
    // Set by MakeKid and null before it; refers to the kid built last.
    Animator* animator = nullptr;
};

TEST_F(Kid, CollectingCarriesTheKidInArmsWithEverythingOff) {
    KidPickup* kid = MakeKid();
    kid->Collect(player);
    ASSERT_EQ(carrier->CarriedKid(), kid);
    EXPECT_EQ(kid->transform().parent(), camera->transform().Find("HandCarry_Kid"));
    EXPECT_FALSE(animator->enabled());
    std::vector<Rigidbody*> bodies;
    // The true includes inactive objects. Without it the arm's body would be missed and the count
    // would be 1 instead of 2.
    kid->gameObject().GetComponentsInChildren<Rigidbody>(bodies, true);
    ASSERT_EQ(bodies.size(), 2u);
    for (Rigidbody* rb : bodies)
        EXPECT_TRUE(rb->isKinematic());
    std::vector<Collider*> colliders;
    kid->gameObject().GetComponentsInChildren<Collider>(colliders, true);
    for (Collider* c : colliders)
        EXPECT_FALSE(c->enabled());

    // The lists gathered while the kid was carried are used again, so the very parts that were
    // switched off are checked, the inactive arm's included.
    carrier->DropForward();
    EXPECT_TRUE(animator->enabled());
    for (Rigidbody* rb : bodies)
        EXPECT_FALSE(rb->isKinematic());
    for (Collider* c : colliders)
        EXPECT_TRUE(c->enabled());
}

TEST_F(Kid, WithoutACarrierThePickupWarnsAndStays) {
    // The player takes its carrier along, so there is none to be found in the scene and none is
    // passed in either.
    Destroy(player);
    Step();
    KidPickup* kid = MakeKid();
    LogCapture capture;
    kid->Collect(nullptr);
    EXPECT_TRUE(capture.Contains("[KidPickup] PlayerGearCarrier yok."));
    EXPECT_EQ(kid->transform().parent(), nullptr);
}

TEST_F(Kid, TheSeatTakesTheKidForGoodAndNothingOffersItAgain) {
    KidPickup* kid = MakeKid();
    GameObject* kidObject = &kid->gameObject();
    RescueCarStation* seat = Seat();
    seat->debugLogs = true;
    kid->Collect(player);
    LogCapture capture;
    EXPECT_TRUE(seat->TryPlaceKidFrom(carrier));
    EXPECT_TRUE(capture.Contains("[RescueCar] Kid placed."));
    EXPECT_FALSE(carrier->HasAnything());
    EXPECT_EQ(kidObject->transform().parent(), seat->seatPoint.Get());
    EXPECT_NEAR(glm::distance(kidObject->transform().localPosition(), Vec3(0, 0.3f, 0)), 0, 1e-5f);
    // The pickup component is looked for after a step, since its removal need not be finished when
    // TryPlaceKidFrom returns.
    Step();
    EXPECT_EQ(kidObject->GetComponent<KidPickup>(), nullptr) << "it can never be picked up again";
    // Unlike a drop, leaving the hands for the seat does not switch animation or collider back on.
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(kidObject->GetComponent<Collider>()->enabled());
    const Vec3 seated = kidObject->transform().position();
    // Sixty steps give gravity or a leftover mover time to show as a change of position.
    Step(60);
    EXPECT_NEAR(glm::distance(kidObject->transform().position(), seated), 0, 1e-5f) << "it keeps still";
}

TEST_F(Kid, TheSeatWithoutTheKidSaysSoAndKeepsWhatIsInHand) {
    RescueCarStation* seat = Seat();
    // A gear in hand shows that the refusal leaves the hands as they were.
    ASSERT_TRUE(carrier->TryPickup(Gear(3)));
    EXPECT_FALSE(seat->TryPlaceKidFrom(carrier));
    EXPECT_EQ(text->text, "Önce çocuğu al.");
    EXPECT_EQ(text->color, Yellow());
    EXPECT_TRUE(carrier->HasGear());
    // Cleared so that the call with no carrier has to write the message itself.
    text->text.clear();
    EXPECT_FALSE(seat->TryPlaceKidFrom(nullptr));
    EXPECT_EQ(text->text, "Önce çocuğu al.");
}

TEST_F(Kid, ADeathPutsTheKidOnTheFloorUnderThePlayerOrJustAboveItsFeet) {
    // With the feet at height 0, a floor 1.5 below is in reach and gives -1.5 + 0.05 = -1.45. A
    // floor 2.0 below is out of reach, so the kid ends at 0 + 0.25.
    struct Row {
        float floorBelowFeet;  // metres
        float expectedY;
    };
    // 0.05 m above the floor when it lies within 1.75 m below the feet, else 0.25 m above the feet.
    for (const Row& row : {Row{0, 0.05f}, Row{1.5f, -1.45f}, Row{2.0f, 0.25f}}) {
        SCOPED_TRACE(row.floorBelowFeet);
        // The position is the floor's centre, half a metre under its top: for 1.5 the centre goes
        // to -2.0 and the top lies at -1.5.
        floor->transform().SetPosition({0, -row.floorBelowFeet - 0.5f, 0});
        player->transform().SetPosition({1, 0, 2});
        // Lets the moved floor and player settle in the world before the drop looks for ground.
        Step();
        KidPickup* kid = MakeKid();
        kid->Collect(player);
        ASSERT_TRUE(carrier->HasKid());
        CarryDropOnDeath::TryDropAt(player->transform().position());
        EXPECT_FALSE(carrier->HasAnything());
        EXPECT_NEAR(glm::distance(kid->transform().position(), Vec3(1, row.expectedY, 2)), 0, 1e-3f);
        EXPECT_FALSE(kid->gameObject().GetComponent<Rigidbody>()->isKinematic());
        // Each row needs an empty spot; a kid left from the row before would lie in the same
        // column under the player.
        Destroy(&kid->gameObject());
        Step();
    }
}

TEST_F(Kid, TheDeathDropTakesAGearTooButLeavesTheFuelToTheDayCounter) {
    ASSERT_TRUE(carrier->TryPickup(Gear(3)));
    CarryDropOnDeath::TryDropAt({0, 0, 1});
    EXPECT_FALSE(carrier->HasAnything());
    // Possible because the first drop has emptied the hands. The second drop then meets fuel alone
    // and must leave it there.
    ASSERT_TRUE(carrier->TryPickupFuel(Can(3)));
    CarryDropOnDeath::TryDropAt({0, 0, 1});
    EXPECT_TRUE(carrier->HasFuel());
}

TEST_F(Kid, DyingWithTheKidInArmsDropsItWhereThePlayerFell) {
    player->transform().SetPosition({-2, 0, 3});
    auto* death = player->AddComponent<PlayerDeath>();
    KidPickup* kid = MakeKid();
    kid->Collect(player);
    // No step follows, so the drop has to happen within Die itself. The floor is right at the
    // feet, hence the height of 0.05.
    death->Die();
    EXPECT_FALSE(carrier->HasAnything());
    EXPECT_NEAR(glm::distance(kid->transform().position(), Vec3(-2, 0.05f, 3)), 0, 1e-3f);
    // This flag is static and would outlast the test, so it is put back for the tests that run
    // after it.
    PlayerDeath::GlobalInvuln = false;
}

}  // namespace
