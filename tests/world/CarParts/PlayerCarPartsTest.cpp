// The one-part hand for car parts over real physics: collecting, the refusal while a part is held,
// button drops onto the floor, a slope or nothing, forced drops, installing, and the hand's events.
#include "world/CarParts/PlayerCarParts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "support/CarRig.h"
#include "world/CarParts/CarPartPickup.h"

using namespace engine;

namespace {

// Gives these tests their own suite name over the shared rig. Each test gets a new fixture, so
// hand, floor and recorded events do not carry over.
class CarParts : public testsupport::CarTest {};

TEST(CarPartNames, EveryPartHasItsTurkishName) {
    EXPECT_EQ(CarPartDisplayName(CarPartType::Tire), "Lastik");
    EXPECT_EQ(CarPartDisplayName(CarPartType::Battery), "Akü");
    EXPECT_EQ(CarPartDisplayName(CarPartType::Engine), "Motor");
    EXPECT_EQ(CarPartDisplayName(CarPartType::Key), "Araba anahtarı");
    EXPECT_EQ(CarPartDisplayName(CarPartType::Gas), "Benzin");
    EXPECT_EQ(CarPartDisplayName(CarPartType::EngineOil), "Motor yağı");
    // A value without a name of its own and an empty optional both fall back to the same general
    // word, so a caller can pass the held part without first checking that there is one.
    EXPECT_EQ(CarPartDisplayName(static_cast<CarPartType>(9)), "Parça");
    EXPECT_EQ(CarPartDisplayName(std::nullopt), "Parça");
}

TEST_F(CarParts, CollectingPutsThePartInHandAndHidesItsObject) {
    CarPartPickup* battery = Part(CarPartType::Battery);
    battery->Collect(player);
    EXPECT_TRUE(parts->HasHeld());
    EXPECT_EQ(parts->heldPart, CarPartType::Battery);
    // The part is not destroyed while held. Its object is only switched off, which is what lets a
    // drop bring the same object back.
    EXPECT_FALSE(battery->gameObject().activeSelf());
    EXPECT_EQ(HeldModel(), "HandAkü");
    EXPECT_EQ(text->text, "Akü alındı (elde).");
    EXPECT_FALSE(parts->hasBattery) << "the inventory flags live apart from the hand";
    ASSERT_FALSE(holdEvents.empty());
    // Each recorded event is a pair of the held flag and the part. The part is wrapped in
    // std::optional so that both pairs have the same type and can be compared.
    EXPECT_EQ(holdEvents.back(), std::make_pair(true, std::optional(CarPartType::Battery)));
}

TEST_F(CarParts, ASecondPartIsRefusedAndBothStayWhereTheyAre) {
    CarPartPickup* tire = Part(CarPartType::Tire);
    tire->Collect(player);
    CarPartPickup* gas = Part(CarPartType::Gas, 2);
    const Vec3 gasAt = gas->transform().position();
    // Counted after the tire's own event, so an unchanged size means that the refused gas raised
    // none.
    const size_t events = holdEvents.size();
    gas->Collect(player);
    EXPECT_EQ(parts->heldPart, CarPartType::Tire);
    EXPECT_TRUE(gas->gameObject().activeSelf());
    EXPECT_EQ(gas->transform().position(), gasAt);
    EXPECT_EQ(text->text, "Elinde eşya var. Önce bırak.");
    EXPECT_EQ(holdEvents.size(), events) << "the hand did not change";
    // The refusal sits in the hand itself, so calling PickUpToHand directly does not get round it.
    EXPECT_FALSE(parts->PickUpToHand(gas));
    EXPECT_FALSE(parts->PickUpToHand(nullptr));
}

// Collect looks for the hand on the collector. An object without one, or no collector at all,
// leaves the part lying in the world.
TEST_F(CarParts, ACollectorWithoutTheHandTakesNothing) {
    CarPartPickup* tire = Part(CarPartType::Tire);
    tire->Collect(GameObject::Create("Stranger"));
    tire->Collect(nullptr);
    EXPECT_TRUE(tire->gameObject().activeSelf());
    EXPECT_FALSE(parts->HasHeld());
}

TEST_F(CarParts, AButtonDropSeatsThePartOnTheFloorAheadAndItCanBeTakenAgain) {
    CarPartPickup* tire = Part(CarPartType::Tire);
    tire->Collect(player);
    parts->OnPressDropHeldHere();
    EXPECT_FALSE(parts->HasHeld());
    EXPECT_EQ(HeldModel(), "");
    EXPECT_TRUE(tire->gameObject().activeSelf());
    const Vec3 at = tire->transform().position();
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_NEAR(at.z, 1, 1e-4f) << "dropForward ahead of the feet";
    // With the floor at height 0, the part's lowest point lies 0.2 below its position and the skin
    // adds 0.02, so the position ends at 0.22.
    EXPECT_NEAR(at.y, 0.2f + 0.02f, 1e-3f) << "its lowest point a skin above the floor";
    EXPECT_EQ(text->text, "Eşya yere bırakıldı.");
    // The event after a drop describes the hand as it now is, empty, and does not name the part
    // that left it.
    EXPECT_EQ(holdEvents.back(), std::make_pair(false, std::optional<CarPartType>()));
    // A dropped part is not used up, unlike an installed one, so the same object can be collected
    // again.
    tire->Collect(player);
    EXPECT_TRUE(parts->HasHeld());
}

TEST_F(CarParts, WithNoGroundInReachThePartLandsUprightAtTheDropPoint) {
    // Takes away the only ground under the drop. The drop point's own height of 0 is used instead,
    // which gives the same 0.22 as on the floor, with the part upright.
    floor->SetActive(false);
    CarPartPickup* gas = Part(CarPartType::Gas);
    gas->Collect(player);
    parts->OnPressDropHeldHere();
    const Vec3 at = gas->transform().position();
    EXPECT_NEAR(at.y, 0.2f + 0.02f, 1e-3f) << "the drop point stands in for the ground";
    EXPECT_NEAR(at.z, 1, 1e-4f);
    EXPECT_NEAR(math::Angle(gas->transform().up(), math::Up()), 0, 0.01f);
}

TEST_F(CarParts, ADropOnASlopeTiltsWithItUnlessAlignmentIsOff) {
    floor->SetActive(false);
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->transform().SetRotation(math::Euler(-30, 0, 0));
    // Moves the box back along its own up axis by half its thickness of 1, so that its tilted top
    // face passes exactly through (0, 0, 1), the point ahead of the player where the drop lands.
    ramp->transform().SetPosition(Vec3(0, 0, 1) - ramp->transform().up() * 0.5f);
    ramp->AddComponent<BoxCollider>()->SetSize({6, 1, 6});
    for (bool align : {true, false}) {
        SCOPED_TRACE(align);
        CarPartPickup* tire = Part(CarPartType::Tire);
        tire->alignToGroundNormal = align;
        tire->Collect(player);
        parts->OnPressDropHeldHere();
        const float tilt = math::Angle(tire->transform().up(), math::Up());
        // The ramp is turned 30 degrees about X, so an aligned part leans by 30 and an unaligned
        // one stays upright on the same slope.
        EXPECT_NEAR(tilt, align ? 30.0f : 0.0f, 0.5f);
        // Removes the first tire, with a frame for the destruction to take effect, so the second
        // round drops onto the bare ramp.
        Destroy(&tire->gameObject());
        Step();
    }
}

TEST_F(CarParts, AForwardHintAlongTheUpAxisStillFacesSomewhere) {
    CarPartPickup* key = Part(CarPartType::Key);
    key->dropEulerOffset = {0, 90, 0};
    key->Collect(player);
    // The forward hint is parallel to the ground normal. Flattened onto the ground it has no
    // length left, and normalising that would give NaN, so the drop has to choose another
    // direction.
    parts->ForceDropHeldAt({3, 0, 3}, math::Up(), math::Up(), 0.05f);
    const Vec3 forward = key->transform().forward();
    EXPECT_FALSE(std::isnan(forward.x));
    EXPECT_NEAR(math::Magnitude(forward), 1, 1e-4f);
    // Facing up x right gives -Z, then the offset turns it a quarter about up.
    EXPECT_NEAR(math::Angle(forward, Vec3(-1, 0, 0)), 0, 0.1f);
    // The skin is the caller's value here: 0.2 + 0.05 puts the part at 0.25 instead of the 0.22 of
    // a button drop.
    EXPECT_NEAR(key->transform().position().y, 0.2f + 0.05f, 1e-3f);
}

TEST_F(CarParts, AForcedDropSurvivesAFailingListenerAndSaysNothing) {
    Part(CarPartType::Engine)->Collect(player);
    // Collecting has just written its own message. Clearing it shows that a forced drop stays
    // silent, where a button drop reports itself.
    text->text = "";
    // The exception must not leave ForceDropHeldAt or stop the drop halfway: the hand is empty
    // afterwards, and the rig's own listener has still received the event.
    Subscription thrower = parts->OnHoldChanged.Subscribe(
        [](bool, std::optional<CarPartType>) { throw std::runtime_error("listener"); });
    parts->ForceDropHeldAt({2, 0, 2}, math::Forward(), math::Up(), 0.02f);
    EXPECT_FALSE(parts->HasHeld());
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(holdEvents.back().first, false);
}

TEST_F(CarParts, AnInstalledPartIsGoneForGood) {
    CarPartPickup* oil = Held(CarPartType::EngineOil);
    parts->ConsumeHeld();
    EXPECT_FALSE(parts->HasHeld());
    EXPECT_TRUE(oil->IsConsumed());
    // Dropping normally switches the object back on. Once consumed, the part must ignore that, or
    // an installed part could reappear in the frame before it is destroyed.
    oil->DropAt({0, 0, 1}, math::Forward(), math::Up(), 0.02f);
    EXPECT_FALSE(oil->gameObject().activeSelf()) << "a used part cannot come back";
    Step();
    EXPECT_EQ(FindObjectOfType<CarPartPickup>(true), nullptr) << "destroyed at the frame's end";
    // Dropping and consuming with nothing in hand are both allowed, and the last event still
    // reports an empty hand.
    parts->OnPressDropHeldHere();
    parts->ConsumeHeld();
    EXPECT_EQ(holdEvents.back(), std::make_pair(false, std::optional<CarPartType>()));
}

// Goes through the three ways a hand empties: button drop, forced drop and installing. Each fill
// and each emptying raises exactly one event, so the flags simply alternate.
TEST_F(CarParts, EveryChangeOfTheHandReachesListenersWithTheHandAsItIsAfterwards) {
    holdEvents.clear();
    Held(CarPartType::Tire);
    parts->OnPressDropHeldHere();
    Held(CarPartType::Gas);
    parts->ForceDropHeldAt({1, 0, 1}, math::Forward(), math::Up(), 0.02f);
    Held(CarPartType::Key);
    parts->ConsumeHeld();
    const std::vector<bool> expected = {true, false, true, false, true, false};
    ASSERT_EQ(holdEvents.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(holdEvents[i].first, expected[i]) << i;
}

TEST_F(CarParts, TheInventoryCountsAddAndConsumeApartFromTheHand) {
    parts->AddPart(CarPartType::Tire, 2, false);
    parts->AddPart(CarPartType::Gas, 3, false);
    parts->AddPart(CarPartType::Key, 1, false);
    EXPECT_TRUE(parts->HasAnyPlaceable());
    // Takes both tires, so asking for one more fails. For gas, asking for 4 of 3 fails without
    // taking any, which is why asking for all 3 still succeeds afterwards.
    EXPECT_TRUE(parts->ConsumePart(CarPartType::Tire, 2));
    EXPECT_FALSE(parts->ConsumePart(CarPartType::Tire, 1));
    EXPECT_FALSE(parts->ConsumePart(CarPartType::Gas, 4));
    EXPECT_TRUE(parts->ConsumePart(CarPartType::Gas, 3));
    EXPECT_FALSE(parts->ConsumePart(CarPartType::Battery, 1));
    // Consuming the key succeeds without clearing hasKey, while the battery's flag is cleared at
    // the end of this test.
    EXPECT_TRUE(parts->ConsumePart(CarPartType::Key, 1));
    EXPECT_TRUE(parts->hasKey) << "the key stays";
    EXPECT_FALSE(parts->HasAnyPlaceable()) << "the key alone places nothing";
    // The last argument shows the part's model in the hand. No pickup object stands behind it, so
    // HasHeld stays false although a model is visible.
    parts->AddPart(CarPartType::Battery, 1, true);
    EXPECT_EQ(HeldModel(), "HandAkü");
    EXPECT_FALSE(parts->HasHeld()) << "a part added as held has no world object";
    EXPECT_TRUE(parts->ConsumePart(CarPartType::Battery, 1));
    EXPECT_FALSE(parts->hasBattery);
}

TEST_F(CarParts, SceneStartEmptiesTheHandAndReportsIt) {
    GameObject* other = GameObject::Create("Other");
    other->SetActive(false);
    auto* fresh = other->AddComponent<PlayerCarParts>();
    // Leftover values set before the object wakes. Its start must reset them, as a new scene
    // begins with nothing collected.
    fresh->tires = 3;
    fresh->hasKey = true;
    std::vector<bool> seen;
    // Subscribed while the object is still inactive, so the one report sent at the start is not
    // missed.
    Subscription sub =
        fresh->OnHoldChanged.Subscribe([&](bool held, std::optional<CarPartType>) { seen.push_back(held); });
    other->SetActive(true);
    Step();
    EXPECT_EQ(fresh->tires, 0);
    EXPECT_FALSE(fresh->hasKey);
    EXPECT_EQ(seen, std::vector<bool>{false});
}

TEST_F(CarParts, ShowWithATypeWithoutAModelHidesEveryModel) {
    visual->Show(CarPartType::Tire);
    visual->models.pop_back();  // the oil's entry goes, its object stays
    PlayerCarryVisual* partial = GameObject::Create("Partial")->AddComponent<PlayerCarryVisual>();
    // Borrows the rig's tire model, which is visible at this point. Showing the engine, for which
    // this list has no entry, must hide it and leave nothing shown.
    partial->models = {{CarPartType::Tire, visual->models[0].model}};
    // Called by hand because the models are filled in only after the component was added.
    partial->Awake();
    partial->Show(CarPartType::Engine);
    EXPECT_FALSE(visual->models[0].model->activeSelf());
    EXPECT_EQ(partial->Shown(), nullptr);
}

}  // namespace
