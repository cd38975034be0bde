/*
 * Drives a player body through fixed physics steps and compares where it ends up, how fast it
 * moves and which flags it sets with worked numbers. The tests build a small scene from the shared
 * fixture's helpers, set fields, run a few steps so that start-up and the landing are over, then
 * inject stick or key input and step again before measuring. Fields that must count at start-up
 * are set before the first step, because the controller's start-up work runs inside it. Positions
 * are those of the capsule's centre, so a standing body rests at y = 1 and a crouched one at y =
 * 0.5, while MakePlayer takes the height of the feet.
 */
#include "player/Player/FPSCharacterController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Prefs.h"
#include "engine/render/Texture.h"
#include "player/Player/SprintController.h"
#include "tests/player/PlayerRig.h"

using namespace engine;
using namespace playertest;

namespace {

// ---- walking speed across upgrades, the speed applier, sprint and crouch -----------------------

struct SpeedCase {
    const char* name;
    int upgradeLevel;  // -1: no upgrades service
    bool applier;
    bool sprint;
    bool crouch;
    // Scales the walk, with a floor of one percent: a multiplier of 0 still gives 5 x 0.01 = 0.05
    // m/s.
    float externalMul;
    float expected;  // metres per second
};

class WalkingSpeed : public PlayerTest, public ::testing::WithParamInterface<SpeedCase> {};

// Checks the speed twice: from the distance the body really covered, and as the controller reports
// it. The rows show how the factors combine. An upgrade level adds 5 percent, so level 4 without
// an applier walks at 5 x 1.2 = 6 and crouches at 2 x 1.2 = 2.4. The applier puts its own base of
// 4.5 in place of 5, and sprinting multiplies that by 1.6 to 7.2. Crouching ignores both the
// applier's base and the sprint.
TEST_P(WalkingSpeed, MeasuredFromDisplacementPerPhysicsStep) {
    const SpeedCase& c = GetParam();
    if (c.upgradeLevel >= 0) {
        // The level is stored before the service is created, so it is already there whenever the
        // service first reads it.
        Prefs::SetInt(PlayerUpgrades::K_SPEED, c.upgradeLevel);
        GameObject::Create("Upgrades")->AddComponent<PlayerUpgrades>();
    }
    Floor();
    MakePlayer();
    MakeStick();
    if (c.applier) {
        auto* applier = GameObject::Create("SpeedApplier")->AddComponent<SpeedApplier>();
        applier->movementController = controller;
    }
    // Present in all rows, so a sprint row differs from its walking twin by the button press
    // alone. Without an applier the press leaves the speed at 5, because nothing carries the
    // sprint over to the controller.
    auto* sprint = GameObject::Create("Sprint")->AddComponent<SprintController>();
    StepPhysics(5);
    if (c.crouch) controller->ToggleCrouch();
    controller->SetExternalSpeedMultiplier(c.externalMul);
    HoldStick({0, 1});
    StepPhysics(30);  // a crouch lets the body drop half a metre first
    if (c.sprint) sprint->OnSprintButton();
    EXPECT_NEAR(MeasureSpeed(), c.expected, 2e-3f);
    EXPECT_NEAR(controller->GetCurrentSpeed(), c.expected, 1e-4f);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, WalkingSpeed, ::testing::Values(
    SpeedCase{"NoUpgradesWalk",              -1, false, false, false, 1.0f,  5.0f},
    SpeedCase{"NoUpgradesCrouch",            -1, false, false, true,  1.0f,  2.0f},
    SpeedCase{"NoApplierSprintChangesNothing",-1, false, true, false, 1.0f,  5.0f},
    SpeedCase{"NoApplierLevel4Walk",          4, false, false, false, 1.0f,  6.0f},
    SpeedCase{"NoApplierLevel4Crouch",        4, false, false, true,  1.0f,  2.4f},
    SpeedCase{"ApplierLevel0Walk",            0, true,  false, false, 1.0f,  4.5f},
    SpeedCase{"ApplierLevel0Sprint",          0, true,  true,  false, 1.0f,  7.2f},
    SpeedCase{"ApplierLevel0Crouch",          0, true,  false, true,  1.0f,  2.0f},
    // The speed upgrade enters once: 4.5 x 1.5, not 4.5 x 1.5 x 1.5.
    SpeedCase{"ApplierLevel10WalkUpgradeOnce",10, true,  false, false, 1.0f,  6.75f},
    SpeedCase{"ApplierLevel10Sprint",        10, true,  true,  false, 1.0f,  10.8f},
    SpeedCase{"ApplierLevel10Crouch",        10, true,  false, true,  1.0f,  3.0f},
    SpeedCase{"ApplierLevel10CrouchSprint",  10, true,  true,  true,  1.0f,  3.0f},
    SpeedCase{"ApplierWithoutUpgrades",      -1, true,  false, false, 1.0f,  4.5f},
    SpeedCase{"ExternalHalf",                -1, false, false, false, 0.5f,  2.5f},
    SpeedCase{"ExternalNeverBelowOnePercent",-1, false, false, false, 0.0f,  0.05f}),
    [](const ::testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(PlayerTest, ApplierFollowsAnUpgradeBoughtMidRunWithTheUpgradeOnce) {
    // No level is stored here, so the applier first writes its plain base of 4.5.
    auto* upgrades = GameObject::Create("Upgrades")->AddComponent<PlayerUpgrades>();
    Floor();
    MakePlayer();
    auto* applier = GameObject::Create("SpeedApplier")->AddComponent<SpeedApplier>();
    // As a scene file names it: the object, here through its transform.
    applier->movementController = &controller->transform();
    StepPhysics(2);
    EXPECT_EQ(applier->speedField(), controller);
    EXPECT_FLOAT_EQ(controller->moveSpeed, 4.5f);
    // Level 2 means a factor of 1.1, so 4.5 becomes 4.95. No physics step runs between raising the
    // event and the checks, so the applier has to write the new speed from inside the event.
    // GetCurrentSpeed must give 4.95 as well; 5.445 would mean that the controller had multiplied
    // the upgrade in a second time.
    upgrades->SetLevel(UpgradeType::Speed, 2);
    upgrades->OnUpgradesChanged.Raise();
    EXPECT_FLOAT_EQ(controller->moveSpeed, 4.5f * 1.1f);
    EXPECT_FLOAT_EQ(controller->GetCurrentSpeed(), 4.5f * 1.1f);
}

// The applier finds the field to write by its name. A name that the controller does not offer
// resolves to null, and the controller then keeps its own speed of 5.
TEST_F(PlayerTest, ApplierWithAnUnknownFieldWritesNothing) {
    Floor();
    MakePlayer();
    auto* applier = GameObject::Create("SpeedApplier")->AddComponent<SpeedApplier>();
    applier->movementController = controller;
    applier->speedFieldName = "walkSpeed";
    StepPhysics(2);
    EXPECT_EQ(applier->speedField(), nullptr);
    EXPECT_FLOAT_EQ(controller->moveSpeed, 5.0f);
    EXPECT_FLOAT_EQ(controller->GetCurrentSpeed(), 5.0f);
}

// ---- stick and keys ------------------------------------------------------------------------------

struct InputCase {
    const char* name;
    bool useStick;
    Vec2 stick;  // ring radii
    KeyCode keyA, keyB;
    // Applied to the stick before its length is limited to one: 0.8 doubled is 1.6, which is cut
    // back to 1 and walks at 5 m/s. A negative value turns the axis round.
    float joyXMul, joyYMul;
    Vec3 expected;  // metres per second, world
};

class StickInput : public PlayerTest, public ::testing::WithParamInterface<InputCase> {};

// Measures velocity as a vector, so that direction errors show as well as wrong speeds. The dead
// zone cuts small input off but does not rescale the rest: 0.07 gives nothing, while 0.1 gives 5 x
// 0.1 = 0.5 m/s.
TEST_P(StickInput, DeadZoneMultipliersAndUnitClampShapeTheWalk) {
    const InputCase& c = GetParam();
    Floor();
    MakePlayer();
    MakeStick();
    controller->joyXMul = c.joyXMul;
    controller->joyYMul = c.joyYMul;
    StepPhysics(3);
    if (c.useStick) HoldStick(c.stick);
    if (c.keyA != KeyCode::None) Input::InjectKey(c.keyA, true);
    if (c.keyB != KeyCode::None) Input::InjectKey(c.keyB, true);
    // Two steps let the input reach the body, so the 25 measured steps (0.5 s) run at a steady
    // speed.
    StepPhysics(2);
    const Vec3 from = body->position();
    StepPhysics(25);
    const Vec3 v = (body->position() - from) / (25 * Time::fixedDeltaTime());
    EXPECT_NEAR(v.x, c.expected.x, 2e-3f);
    EXPECT_NEAR(v.z, c.expected.z, 2e-3f);
    EXPECT_NEAR(v.y, 0.0f, 2e-3f);
}

// The share of 5 m/s on each axis of a diagonal walk, about 3.54; the two together have a length
// of 5 again, so diagonals are no faster.
constexpr float kHalfDiag = 5.0f * 0.70710678f;
constexpr KeyCode kNone = KeyCode::None;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, StickInput, ::testing::Values(
    InputCase{"InsideDeadZoneMovesNothing",  true,  {0.07f, 0}, kNone, kNone, 1, 1,  {0, 0, 0}},
    InputCase{"JustPastDeadZoneWalksSlowly", true,  {0.1f, 0},  kNone, kNone, 1, 1,  {0.5f, 0, 0}},
    InputCase{"HalfRight",                   true,  {0.5f, 0},  kNone, kNone, 1, 1,  {2.5f, 0, 0}},
    InputCase{"FarDiagonalFullSpeedNotMore", true,  {3, 3},     kNone, kNone, 1, 1,  {kHalfDiag, 0, kHalfDiag}},
    InputCase{"DoubledAxisClampsToOne",      true,  {0.8f, 0},  kNone, kNone, 2, 1,  {5, 0, 0}},
    InputCase{"InvertedForwardWalksBack",    true,  {0, 1},     kNone, kNone, 1, -1, {0, 0, -5}},
    InputCase{"KeysWAndDAreOneLongDiagonal", false, {0, 0},     KeyCode::W, KeyCode::D, 1, 1, {kHalfDiag, 0, kHalfDiag}},
    InputCase{"ArrowBack",                   false, {0, 0},     KeyCode::DownArrow, kNone, 1, 1, {0, 0, -5}},
    InputCase{"OppositeKeysCancel",          false, {0, 0},     KeyCode::A, KeyCode::D, 1, 1, {0, 0, 0}},
    InputCase{"StickWinsOverKeys",           true,  {0.5f, 0},  KeyCode::W, kNone, 1, 1, {2.5f, 0, 0}}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });
// clang-format on

// ---- settings, jump, crouch, orientation -----------------------------------------------------------

TEST_F(PlayerTest, OpenSettingsStopWalkingButNotFalling) {
    Floor();
    MakePlayer({0, 4, 0});
    MakeStick();
    GameSettings::isSettingsOpen = true;
    HoldStick({0, 1});
    const Vec3 start = body->position();
    // In 0.6 s a free fall covers about 1.77 m, well past the 1 m asked for below, while x and z
    // must not change at all.
    StepPhysics(30);
    EXPECT_FLOAT_EQ(body->position().x, start.x);
    EXPECT_FLOAT_EQ(body->position().z, start.z);
    EXPECT_LT(body->position().y, start.y - 1.0f) << "gravity still pulls";
    // The flag is static and so outlives this test's player; it is cleared here both for the
    // second half and for whatever runs next.
    GameSettings::isSettingsOpen = false;
    // Ten steps at 5 m/s are 1 m. The body has fallen about 3 of its 4 m by now, so this also
    // shows that walking works in the air.
    StepPhysics(10);
    EXPECT_GT(body->position().z, start.z + 0.9f);
}

// Follows one whole jump: the flag drops at once, a second press in the air changes nothing, and
// landing raises the flag again.
TEST_F(PlayerTest, JumpWorksOnlyFromTheGround) {
    Floor();
    MakePlayer();
    StepPhysics(10);
    ASSERT_TRUE(controller->isGrounded);
    controller->Jump();
    EXPECT_FALSE(controller->isGrounded);
    EXPECT_NEAR(body->velocity().y, 5.0f, 1e-4f) << "an impulse of 5 on a 1 kg body";
    // After 0.2 s the body has risen about 0.8 m, which takes the probe out of reach of the floor.
    StepPhysics(10);
    ASSERT_FALSE(controller->isGrounded) << "the probe is above the floor now";
    const float vy = body->velocity().y;
    controller->Jump();
    EXPECT_FLOAT_EQ(body->velocity().y, vy) << "a jump pressed in the air does nothing";
    float top = 0;
    // The whole flight lasts about 2 x 5 / 9.81 = 1.02 s and its top comes at 0.51 s, so these 1.6
    // s contain both the highest point and the landing.
    for (int i = 0; i < 80; ++i) {
        StepPhysics();
        top = std::max(top, body->position().y);
    }
    // The height gained is v² / 2g = 25 / 19.62, about 1.27 m above the resting centre at y = 1.
    EXPECT_NEAR(top - 1.0f, 25.0f / (2 * 9.81f), 0.1f);
    EXPECT_TRUE(controller->isGrounded) << "landing sets the flag again";
    EXPECT_NEAR(body->position().y, 1.0f, 0.02f);
}

// After 0.4 s of falling the body moves down at about 3.9 m/s. If the jump merely added its 5 m/s,
// about 1.1 would be left; the full 5 shows that the fall is cancelled first.
TEST_F(PlayerTest, JumpReplacesADownwardVelocity) {
    Floor();
    MakePlayer({0, 3, 0});
    StepPhysics(20);
    ASSERT_LT(body->velocity().y, -2.0f);
    controller->isGrounded = true;  // as a contact would report it
    controller->Jump();
    EXPECT_NEAR(body->velocity().y, 5.0f, 1e-4f);
}

// Without a probe nothing refreshes the flag from below, so it follows events: a contact whose
// normal points up sets it, and a jump clears it. The fall from 2 m takes about 0.64 s, well
// inside the 60 steps.
TEST_F(PlayerTest, NoGroundProbeLeavesTheFlagToContactsAndJumps) {
    Floor();
    MakePlayer({0, 2, 0});
    controller->groundCheck = nullptr;
    controller->isGrounded = false;
    StepPhysics(60);
    EXPECT_TRUE(controller->isGrounded) << "the landing contact's normal points up";
    controller->Jump();
    StepPhysics(5);
    EXPECT_FALSE(controller->isGrounded);
}

// A ceiling 1.3 m above the floor from z = 3 to z = 6: too low to walk under, high enough to crouch.
TEST_F(PlayerTest, CrouchGetsThroughTheLowPassageThatStandingCannot) {
    Floor();
    Box("Ceiling", {0, 2.15f, 4.5f}, {4, 1.7f, 3});
    MakePlayer();
    MakeStick();
    StepPhysics(5);
    HoldStick({0, 1});
    StepPhysics(100);
    EXPECT_NEAR(body->position().z, 3.0f - 0.5f - controller->moveSkinWidth, 0.01f) << "stopped at its edge";
    controller->ToggleCrouch();
    EXPECT_TRUE(controller->isCrouching);
    EXPECT_FLOAT_EQ(capsule->height(), 1.0f);
    // Three seconds at the crouched 2 m/s are 6 m, from z = 2.5 to about 8.5. Passing 6.5 puts the
    // whole capsule, radius 0.5, beyond the ceiling's far edge at z = 6, which matters for
    // standing up afterwards: the toggle stays crouched where there is no headroom.
    StepPhysics(150);
    EXPECT_GT(body->position().z, 6.5f) << "through and out the other side";
    EXPECT_NEAR(body->position().y, 0.5f, 0.02f) << "the short capsule rests half a metre lower";
    controller->ToggleCrouch();
    EXPECT_FALSE(controller->isCrouching);
    EXPECT_FLOAT_EQ(capsule->height(), 2.0f);
}

TEST_F(PlayerTest, CrouchIndicatorShowsThePostureSpriteWhenThereIsOne) {
    GameObject* indicator = GameObject::Create("CrouchIcon");
    RectTransform::Of(*indicator);
    auto* image = indicator->AddComponent<Image>();
    MakePlayer();
    controller->crouchImage = image;
    // Two separate textures, so that comparing pointers tells which posture is shown.
    controller->standingSprite = AssetRef<Texture>(std::make_shared<Texture>(2, 2));
    controller->crouchingSprite = AssetRef<Texture>(std::make_shared<Texture>(2, 2));
    StepPhysics();
    EXPECT_EQ(image->sprite.Get(), controller->standingSprite.Get()) << "set at scene start";
    controller->ToggleCrouch();
    EXPECT_EQ(image->sprite.Get(), controller->crouchingSprite.Get());
    // With the sprite taken away, standing up must leave the crouching picture in place and not
    // blank the image.
    controller->standingSprite = AssetRef<Texture>();
    controller->ToggleCrouch();
    EXPECT_EQ(image->sprite.Get(), controller->crouchingSprite.Get()) << "no standing sprite: unchanged";
}

TEST_F(PlayerTest, StartFreezesRotationInterpolatesAndStandsTall) {
    MakePlayer();
    // A wrong height set before the first step; start-up must put the standing height of 2 back.
    capsule->SetHeight(1.4f);
    StepPhysics();
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(body->interpolation(), RigidbodyInterpolation::Interpolate);
    EXPECT_FLOAT_EQ(capsule->height(), 2.0f);
}

// In swipe mode the walk takes its direction from the camera pivot, not from the body, which is
// still turning. The pivot faces +X while the body starts facing +Z, so a walk steered by the body
// would show up as movement in z.
TEST_F(PlayerTest, SwipeLookWalksAlongThePivotAndTurnsTheBodyTowardsIt) {
    Floor();
    MakePlayer();
    MakeStick();
    GameObject* pivot = GameObject::Create("YawPivot");
    pivot->transform().SetRotation(math::Euler(0, 90, 0));
    controller->cameraYawPivot = &pivot->transform();
    GameSettings::RequireInstance().SetControlMode(ControlMode::Swipe, false, false);
    HoldStick({0, 1});
    StepPhysics(2);
    const Vec3 from = body->position();
    StepPhysics(10);
    const Vec3 d = body->position() - from;
    EXPECT_NEAR(d.x, 5.0f * 10 * 0.02f, 1e-3f) << "walks along the pivot's forward (+X)";
    EXPECT_NEAR(d.z, 0.0f, 1e-3f);
    EXPECT_NEAR(controller->transform().eulerAngles().y, 90.0f, 1.0f)
        << "the body follows within a few steps";
}

// The same scene as the swipe test with only the control mode changed: the pivot's 90 degrees are
// ignored, the walk follows the body's own forward, and the body does not turn.
TEST_F(PlayerTest, JoystickLookWalksAlongTheBodyWithoutYawFollow) {
    Floor();
    MakePlayer();
    MakeStick();
    GameObject* pivot = GameObject::Create("YawPivot");
    pivot->transform().SetRotation(math::Euler(0, 90, 0));
    controller->cameraYawPivot = &pivot->transform();
    GameSettings::RequireInstance().SetControlMode(ControlMode::Joystick, false, false);
    HoldStick({0, 1});
    StepPhysics(2);
    const Vec3 from = body->position();
    StepPhysics(10);
    const Vec3 d = body->position() - from;
    EXPECT_NEAR(d.z, 1.0f, 1e-3f);
    EXPECT_NEAR(d.x, 0.0f, 1e-3f);
    EXPECT_NEAR(controller->transform().eulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(PlayerTest, WalkingIntoAWallStopsAtItAndSlidesAlongIt) {
    Floor();
    Box("Wall", {0, 1.5f, 3.15f}, {10, 3, 0.3f});  // face at z = 3
    MakePlayer();
    MakeStick();
    // A stick of length one, split into 3 m/s sideways and 4 m/s towards the wall. The wall is
    // reached after about 0.6 s, at x near 1.9, so passing x = 3 needs the sideways part to
    // continue along it.
    HoldStick({0.6f, 0.8f});
    StepPhysics(80);
    EXPECT_NEAR(body->position().z, 3.0f - 0.5f - controller->moveSkinWidth, 0.01f);
    EXPECT_GT(body->position().x, 3.0f) << "the sideways part of the walk goes on";
}

TEST_F(PlayerTest, SwitchedOffBodyNeitherMovesNorProbes) {
    Floor();
    MakePlayer({0, 1, 0});
    MakeStick();
    // Lets the body land from 1 m, which takes about 0.45 s, so that it rests on the floor when
    // the controller is switched off.
    StepPhysics(30);
    controller->SetEnabled(false);
    // Cleared by hand while the body stands on the floor: a probe that still ran would set it
    // again.
    controller->isGrounded = false;
    HoldStick({0, 1});
    const Vec3 from = body->position();
    StepPhysics(10);
    EXPECT_NEAR(body->position().z, from.z, 1e-4f);
    EXPECT_FALSE(controller->isGrounded);
}

}  // namespace
