// Hiding over a real closet (the ClosetDoor animator) and a real player body: the timeline of
// entering and leaving (hidden only once the door has closed behind the player, and until it has
// closed again), the refusals (an occupied spot, no spot, a second request while a flow runs), the
// movement scripts and the hidden objects, the view turns, and the keyboard variant's key input.
#include "player/Hiding/PlayerHideController_Mobile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "player/Hiding/HideLook.h"
#include "player/Hiding/PlayerHideController.h"
#include "player/JoystickController/LookModeApplier.h"
#include "support/EngineFixture.h"
#include "world/HideSpot/HideSpot.h"

using namespace engine;

namespace {

// A script the hide flow switches off and on.
class MoveScript : public Behaviour {};

}  // namespace

// The anonymous namespace is closed before this macro and reopened after it, so the macro expands
// at global scope while MoveScript stays local to this file.
ENGINE_COMPONENT(MoveScript) {}

namespace {

// World yaw in degrees. Compare it through SameAngle, since a facing of 0 may also read as just
// under 360.
float YawOf(const Transform& t) {
    return t.eulerAngles().y;
}

// Angles equal up to the wrap at 360.
::testing::AssertionResult SameAngle(float a, float b) {
    // ShortestTurn is signed, so the absolute value makes the order of the arguments irrelevant.
    // For example 359.98 and 0.01 differ by 0.03 degrees and count as equal, where a plain
    // subtraction would give almost 360.
    const float d = std::fabs(hidelook::ShortestTurn(a, b));
    if (d < 0.05f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " and " << b << " differ by " << d << " degrees";
}

// Builds a player at the origin and a closet 3 m ahead of it, wires the touch controller to both,
// and counts the hidden and revealed events. The tests then drive the flow with Toggle and read
// its state at chosen times.
class Hiding : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Physics::SetGravity(Vec3(0, -9.81f, 0));
        GameObject* floor = GameObject::Create("Floor");
        // The box is 1 m thick and centred at -0.5, which puts its top face at y = 0.
        floor->transform().SetPosition(Vec3(0, -0.5f, 0));
        floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});

        player = GameObject::Create("Player");
        player->SetTag("Player");
        // The player stays inactive until every reference below is set, so nothing that runs on
        // activation meets a half-wired controller. The closet is built the same way.
        player->SetActive(false);
        body = player->AddComponent<Rigidbody>();
        capsule = player->AddComponent<CapsuleCollider>();
        move = player->AddComponent<MoveScript>();
        look = player->AddComponent<MoveScript>();
        // The holder carries the pitch of the view while the player object carries the yaw, so the
        // turn tests read the two angles from different transforms.
        GameObject* holder = GameObject::Create("CameraHolder", &player->transform());
        holder->transform().SetLocalPosition(Vec3(0, 1.6f, 0));
        cameraHolder = &holder->transform();
        hands = GameObject::Create("Hands", &holder->transform());
        hide = player->AddComponent<PlayerHideController_Mobile>();
        hide->rb = body;
        hide->playerCollider = capsule;
        // Two scripts of the same type, so that a test can switch one off beforehand and see that
        // the flow treats each by its own earlier state.
        hide->movementScripts = {move, look};
        hide->hideWhenHidden = {hands};
        hide->playerCamera = cameraHolder;
        player->transform().SetPosition(Vec3(0, 0.05f, 0));
        player->SetActive(true);

        GameObject* closet = GameObject::Create("Closet");
        closet->SetActive(false);
        closet->transform().SetPosition(Vec3(0, 0, 3));
        GameObject::Create("Hinge", &closet->transform());
        door = closet->AddComponent<Animator>();
        door->SetController(AssetRef<AnimatorController>::Load("Animators/ClosetDoor"));
        spot = closet->AddComponent<HideSpot>();
        spot->doorAnimator = door;
        GameObject* entry = GameObject::Create("Entry", &closet->transform());
        // With the closet at z = 3 this is z = 1.8 in the world, and the inside point below is z =
        // 3.2. They lie 1.4 m apart and the player starts at z = 0, so a distance check of 0.5 m
        // clearly tells outside from inside.
        entry->transform().SetLocalPosition(Vec3(0, 0.05f, -1.2f));
        entry->transform().SetLocalEulerAngles(Vec3(0, 0, 0));
        GameObject* inside = GameObject::Create("Inside", &closet->transform());
        inside->transform().SetLocalPosition(Vec3(0, 0.05f, 0.2f));
        // Pitch 10 and yaw 180 both differ from the entry point's zeros, so a test can see which
        // point the view was taken from and that pitch and yaw each reached the right transform.
        inside->transform().SetLocalEulerAngles(Vec3(10, 180, 0));
        spot->entryPoint = &entry->transform();
        spot->insidePoint = &inside->transform();
        closet->SetActive(true);

        // The events are static members of the controller class, so these counters are not tied to
        // one instance. The subscriptions are kept as fixture members because the lambdas write to
        // this fixture.
        hiddenSub = PlayerHideController_Mobile::OnPlayerHidden.Subscribe([this] { ++hiddenEvents; });
        revealedSub = PlayerHideController_Mobile::OnPlayerRevealed.Subscribe([this] { ++revealedEvents; });
        Step(10);
    }

    // Rounds to whole frames of 1/60 s, so 0.7 s is 42 frames. Rounding instead of cutting off
    // keeps a product that lands just under a whole number from losing a frame.
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds * 60.0f)), 1.0f / 60.0f); }

    // Hands the spot over directly, without a trigger, and only starts the flow. No frame is run
    // here, so a test can check what Toggle does before the first Step.
    void Enter() {
        hide->SetNearbySpot(spot);
        hide->Toggle();
    }
    // Enters and waits for the whole flow (2 door steps and the turn, under 2 s).
    void EnterFully() {
        Enter();
        StepSeconds(2.2f);
        // A failed ASSERT returns from this helper only, and the calling test runs on.
        ASSERT_TRUE(hide->IsHidden());
    }

    GameObject* player = nullptr;
    Rigidbody* body = nullptr;
    CapsuleCollider* capsule = nullptr;
    MoveScript* move = nullptr;
    MoveScript* look = nullptr;
    Transform* cameraHolder = nullptr;
    GameObject* hands = nullptr;
    PlayerHideController_Mobile* hide = nullptr;
    Animator* door = nullptr;
    HideSpot* spot = nullptr;
    int hiddenEvents = 0;
    int revealedEvents = 0;
    Subscription hiddenSub, revealedSub;
};

// Follows one enter through its stages. The checks fall at about 0.72 s (still outside), 0.92 s
// (inside, view turning), 1.22 s (turned, door closing) and 2.12 s (hidden), so a change to the
// door time or the turn time moves the stages against these marks.
TEST_F(Hiding, EnteringCountsAsHiddenOnlyOnceTheDoorHasClosed) {
    Enter();
    EXPECT_TRUE(spot->IsOccupied()) << "the spot is taken at once";
    EXPECT_EQ(hide->CurrentSpot(), spot);
    Step();
    // One frame in, the animator may still be blending, and then Open is only the next state and
    // not yet the current one.
    EXPECT_TRUE(door->GetCurrentAnimatorStateInfo(0).IsName("Open") ||
                door->GetNextAnimatorStateInfo(0).IsName("Open"));
    StepSeconds(0.7f);
    EXPECT_GT(math::Distance(player->transform().position(), spot->insidePoint->position()), 0.5f)
        << "the player waits outside while the door opens";
    StepSeconds(0.2f);
    EXPECT_LT(math::Distance(player->transform().position(), spot->insidePoint->position()), 0.01f);
    // Inside, the body is kinematic, so gravity and contacts no longer move it away from the
    // inside point.
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(move->enabled());
    EXPECT_FALSE(hide->IsHidden());
    StepSeconds(0.3f);
    EXPECT_FALSE(hands->activeSelf()) << "hands go once the view has turned";
    EXPECT_FALSE(hide->IsHidden()) << "the door is still closing";
    EXPECT_EQ(hiddenEvents, 0);
    StepSeconds(0.9f);
    EXPECT_TRUE(hide->IsHidden());
    EXPECT_EQ(hiddenEvents, 1);
    EXPECT_TRUE(capsule->enabled()) << "the body's collider is never switched off";
}

// The leave gives control back in the middle: at 0.9 s the player already stands outside with
// scripts, hands and physics restored, yet still counts as hidden. The event, the freed spot and
// the cleared current spot are checked after the second door step.
TEST_F(Hiding, LeavingStaysHiddenUntilTheDoorHasClosedAgain) {
    EnterFully();
    hide->Toggle();
    StepSeconds(0.9f);
    EXPECT_LT(math::Distance(player->transform().position(), spot->entryPoint->position()), 0.01f)
        << "out at the entry point once the door is open";
    EXPECT_TRUE(move->enabled());
    EXPECT_TRUE(hands->activeSelf());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(hide->IsHidden()) << "still hidden while the door closes";
    EXPECT_EQ(revealedEvents, 0);
    StepSeconds(0.9f);
    EXPECT_FALSE(hide->IsHidden());
    EXPECT_EQ(revealedEvents, 1);
    EXPECT_FALSE(spot->IsOccupied());
    EXPECT_EQ(hide->CurrentSpot(), nullptr);
}

TEST_F(Hiding, ASecondLeaveWhileLeavingIsRefused) {
    EnterFully();
    hide->Toggle();
    StepSeconds(0.3f);
    hide->Toggle();  // still hidden: without the guard this would start a second leave
    // Long enough for a second leave begun at 0.3 s to finish as well, so its extra event would be
    // counted.
    StepSeconds(3.0f);
    EXPECT_EQ(revealedEvents, 1);
    EXPECT_FALSE(hide->IsHidden());
    EXPECT_FALSE(spot->IsOccupied());
}

TEST_F(Hiding, ASecondEnterWhileEnteringIsRefused) {
    Enter();
    StepSeconds(0.3f);
    // The player is not hidden yet at this point, so this Toggle arrives as another request to
    // enter, not as a leave.
    hide->Toggle();
    StepSeconds(3.0f);
    EXPECT_EQ(hiddenEvents, 1);
    EXPECT_TRUE(hide->IsHidden());
}

TEST_F(Hiding, AnOccupiedSpotOrNoSpotIsNotEntered) {
    spot->SetOccupied(true);
    Enter();
    EXPECT_FALSE(hide->IsFlowRunning());
    // Freed again before the second attempt, so that the missing spot is the only reason left to
    // refuse.
    spot->SetOccupied(false);
    hide->SetNearbySpot(nullptr);
    hide->Toggle();
    EXPECT_FALSE(hide->IsFlowRunning());
    // The time a full enter takes, which shows that neither refused request starts late.
    StepSeconds(2.2f);
    EXPECT_FALSE(hide->IsHidden());
    EXPECT_EQ(hiddenEvents, 0);
}

// Occupancy is kept on the spot, so a controller that knows nothing of the first one is refused
// too. The second controller has no body or camera wired, as the refusal has to come before they
// matter.
TEST_F(Hiding, ASecondControllerCannotEnterAnOccupiedSpot) {
    EnterFully();
    GameObject* other = GameObject::Create("Other");
    auto* second = other->AddComponent<PlayerHideController_Mobile>();
    second->SetNearbySpot(spot);
    second->Toggle();
    EXPECT_FALSE(second->IsFlowRunning());
}

// Leaving has to restore the state each script had before the enter. Switching the whole list on
// would wrongly enable the one that was off.
TEST_F(Hiding, AScriptThatWasOffBeforeHidingStaysOff) {
    look->SetEnabled(false);
    EnterFully();
    hide->Toggle();
    StepSeconds(2.0f);
    EXPECT_TRUE(move->enabled());
    EXPECT_FALSE(look->enabled());
}

TEST_F(Hiding, EnteringTurnsTheViewOverAQuarterSecondAndLeavingAtOnce) {
    // The start yaw of 30 leaves 150 degrees to turn, so the halfway reading is far from both
    // ends. Transform and body get the same rotation so that they agree when physics next steps.
    player->transform().SetRotation(math::AngleAxis(30, math::Up()));
    body->SetRotation(player->transform().rotation());
    Enter();
    StepSeconds(0.8f);
    Step();  // the door wait ends this frame and the turn starts
    const float startYaw = YawOf(player->transform());
    // Six frames into a turn of fifteen.
    StepSeconds(0.1f);
    const float midYaw = YawOf(player->transform());
    EXPECT_FALSE(SameAngle(midYaw, 180)) << "still turning";
    EXPECT_FALSE(SameAngle(midYaw, startYaw));
    StepSeconds(0.25f);
    EXPECT_TRUE(SameAngle(YawOf(player->transform()), 180));
    // The inside point's pitch goes to the camera holder, its yaw to the player.
    EXPECT_TRUE(SameAngle(cameraHolder->localEulerAngles().x, 10));
    StepSeconds(1.0f);
    ASSERT_TRUE(hide->IsHidden());

    hide->Toggle();
    StepSeconds(0.8f);
    Step();
    EXPECT_TRUE(SameAngle(YawOf(player->transform()), 0)) << "out: the entry point's facing at once";
    EXPECT_TRUE(SameAngle(cameraHolder->localEulerAngles().x, 0));
}

// The result lies above -180 and goes up to and including 180, so an exact half turn comes out
// positive. From 270 to 80 the plain difference is -190, which wraps to 170.
TEST_F(Hiding, TurnsTheShorterWayRound) {
    const struct {
        float from, to, turn;
    } cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {90, 270, 180}, {270, 80, 170}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(hidelook::ShortestTurn(c.from, c.to), c.turn) << c.from << " -> " << c.to;
}

TEST_F(Hiding, ASpotWithoutDoorTimeWaitsTheFallbackPerDoorStep) {
    // A door time of zero selects the fallback wait. The two checks place its end between 0.75 s
    // and 0.85 s.
    spot->doorAnimTime = 0;
    Enter();
    StepSeconds(0.75f);
    EXPECT_GT(math::Distance(player->transform().position(), spot->insidePoint->position()), 0.5f);
    StepSeconds(0.1f);
    EXPECT_LT(math::Distance(player->transform().position(), spot->insidePoint->position()), 0.01f);
}

TEST_F(Hiding, ASpotWithoutPointsOrDoorLeavesThePlayerWhereItIs) {
    // Without an animator there is nothing to wait for, so the door steps shrink to a frame each
    // and do not use the fallback time. Without an inside point the player is not moved.
    spot->doorAnimator = nullptr;
    spot->insidePoint = nullptr;
    const Vec3 before = player->transform().position();
    Enter();
    StepSeconds(0.5f);
    EXPECT_TRUE(hide->IsHidden()) << "door steps of one frame each, a turn of 0.25 s";
    EXPECT_LT(math::Distance(player->transform().position(), before), 0.01f);
}

TEST_F(Hiding, TheLookModeApplierReappliesOnBothEvents) {
    GameObject* hud = GameObject::Create("HUD");
    hud->SetActive(false);
    auto* applier = hud->AddComponent<LookModeApplier>();
    GameObject* swipe = GameObject::Create("SwipeLook", &hud->transform());
    auto* swipeInput = swipe->AddComponent<MoveScript>();
    applier->swipeScripts = {swipeInput};
    hud->SetActive(true);
    Step();
    // The flow and the applier now both control the same look input: the flow switches it off on
    // entering, and the applier answers the hidden event by switching it on.
    hide->movementScripts = {move, swipeInput};
    Enter();
    StepSeconds(0.9f);
    EXPECT_FALSE(swipeInput->enabled()) << "the flow switched the look input off";
    StepSeconds(1.3f);
    ASSERT_TRUE(hide->IsHidden());
    EXPECT_TRUE(swipeInput->enabled()) << "the hidden event applied the look mode again";
    // Switched off by hand with the HUD deactivated before the leave, so a reaction of the applier
    // to the revealed event would show as the input coming back on. The event count below proves
    // the event was raised.
    swipeInput->SetEnabled(false);
    hud->SetActive(false);
    hide->Toggle();
    StepSeconds(2.0f);
    EXPECT_FALSE(swipeInput->enabled()) << "a disabled applier no longer listens";
    EXPECT_EQ(revealedEvents, 1);
}

// Reuses the closet scene with the keyboard controller on the same player and a trigger around the
// closet.
class KeyboardHiding : public Hiding {
protected:
    void SetUp() override {
        Hiding::SetUp();
        // Both controllers sit on one player, so the touch one is disabled to leave the keyboard
        // one in charge.
        hide->SetEnabled(false);
        keys = player->AddComponent<PlayerHideController>();
        keys->disableWhileHidden = {move};
        keys->playerCamera = cameraHolder;
        auto* trigger = spot->gameObject().AddComponent<BoxCollider>();
        trigger->SetIsTrigger(true);
        // Centred on the closet at z = 3, the trigger reaches from z = 1 to z = 5, so the player
        // at z = 0 starts outside it.
        trigger->SetSize({2, 2, 4});
        Step();
    }
    // The key is down for one frame and up for the next, so a following call is seen as a new
    // press.
    void PressE() {
        Input::InjectKey(KeyCode::E, true);
        Step();
        Input::InjectKey(KeyCode::E, false);
        Step();
    }
    PlayerHideController* keys = nullptr;
};

TEST_F(KeyboardHiding, TheSpotsTriggerMakesItNearAndEEntersAndLeaves) {
    EXPECT_EQ(keys->NearbySpot(), nullptr);
    PressE();
    EXPECT_FALSE(keys->IsFlowRunning()) << "no spot near: E does nothing";
    player->transform().SetPosition(Vec3(0, 0.05f, 2.0f));
    // Body and transform are moved together so that physics sees the player inside the trigger,
    // and the next frames let it report the contact.
    body->SetPosition(Vec3(0, 0.05f, 2.0f));
    Step(3);
    EXPECT_EQ(keys->NearbySpot(), spot);
    PressE();
    StepSeconds(1.8f);
    EXPECT_TRUE(keys->IsHidden());
    EXPECT_FALSE(move->enabled());
    EXPECT_TRUE(SameAngle(YawOf(player->transform()), 180));
    // The inside point is pitched by 10, but this variant levels the camera and takes only the yaw
    // from the point.
    EXPECT_TRUE(SameAngle(cameraHolder->eulerAngles().x, 0)) << "the camera looks level";
    PressE();
    StepSeconds(1.8f);
    EXPECT_FALSE(keys->IsHidden());
    EXPECT_TRUE(move->enabled());
    EXPECT_FALSE(spot->IsOccupied());
}

// The two holds of 0.3 s add up to more than 0.5 s, yet the flow has not started after the second,
// so the time must count from the latest press. Holding on to 0.6 s starts it.
TEST_F(KeyboardHiding, WithAHoldTimeTheKeyMustBeHeld) {
    keys->interactHoldTime = 0.5f;
    keys->SetNearbySpot(spot, true);
    Input::InjectKey(KeyCode::E, true);
    StepSeconds(0.3f);
    Input::InjectKey(KeyCode::E, false);
    Step();
    EXPECT_FALSE(keys->IsFlowRunning()) << "released too early; the timer starts again";
    Input::InjectKey(KeyCode::E, true);
    StepSeconds(0.3f);
    EXPECT_FALSE(keys->IsFlowRunning());
    StepSeconds(0.3f);
    EXPECT_TRUE(keys->IsFlowRunning());
    Input::InjectKey(KeyCode::E, false);
}

// With overlapping triggers the exit of an old spot can arrive after the entry of a new one. An
// exit therefore clears the nearby spot only when it names the one being remembered.
TEST_F(KeyboardHiding, LeavingTheTriggerForgetsOnlyThatSpot) {
    keys->SetNearbySpot(spot, true);
    GameObject* otherGo = GameObject::Create("Other");
    auto* other = otherGo->AddComponent<HideSpot>();
    keys->SetNearbySpot(other, false);
    EXPECT_EQ(keys->NearbySpot(), spot);
    keys->SetNearbySpot(spot, false);
    EXPECT_EQ(keys->NearbySpot(), nullptr);
}

}  // namespace
