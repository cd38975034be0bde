// The player in the test level, as the game ships it: the "PlayerTest" scene composed at build time
// from the built test level, the services, the player prefab and its HUD.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/core/Core.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Prefs.h"
#include "engine/input/InputTimeline.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "foundation/GameSettings/GameSettings.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "player/JoystickController/JoystickManager.h"
#include "player/JoystickController/PlayerLookMotor.h"
#include "player/Player/FPSCameraHeadbob.h"
#include "player/Player/FPSCharacterController.h"
#include "player/Player/PlayerUpgrades.h"
#include "player/Player/SpeedApplier.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// SetUp starts the engine but leaves loading to the tests, so that one can store a preference
// before the level reads it, or load the level twice. After Load, a test drives the player through
// injected keys, direct calls or a scripted timeline, and steps the engine frame by frame.
class PlayerLevel : public testsupport::EngineTest {
protected:
    void SetUp() override {
        options_.windowWidth = 1280;
        options_.windowHeight = 720;
        EngineTest::SetUp();
    }
    // Can be called again within a test: the new scene brings a new player, and body is pointed at
    // it. A failed assertion ends this function but not the calling test.
    void Load() {
        ASSERT_TRUE(SceneManager::LoadSceneNow("PlayerTest"));
        body = FindObjectOfType<FPSCharacterController>();
        ASSERT_NE(body, nullptr);
    }
    // Frames of one fixed step each.
    void StepPhysics(int frames = 1) { Step(frames, Time::fixedDeltaTime()); }

    // Valid until the next load or until the engine is destroyed.
    FPSCharacterController* body = nullptr;
};

TEST_F(PlayerLevel, PutsThePlayerAtTheSpawnWithItsCameraHudAndServices) {
    Load();
    GameObject& player = body->gameObject();
    EXPECT_EQ(player.tag(), "Player");
    EXPECT_EQ(player.layer(), LayerMask::NameToLayer("Player"));
    EXPECT_NE(player.GetComponent<Rigidbody>(), nullptr);
    EXPECT_NE(player.GetComponent<CapsuleCollider>(), nullptr);
    const Vec3 spawn = GameObject::Find("Markers/PlayerSpawn")->transform().position();
    // The player's root is at its feet, so it coincides with the marker on the floor; the camera
    // check below measures eye height from the same point.
    EXPECT_NEAR(math::Distance(player.transform().position(), spawn), 0.0f, 1e-4f);

    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(FindObjectsOfType<Camera>().size(), 1u) << "the level's own camera was left out";
    EXPECT_TRUE(cam->transform().IsChildOf(player.transform()));
    EXPECT_NE(cam->GetComponent<FPSCameraHeadbob>(), nullptr);
    EXPECT_NE(cam->GetComponent<AudioListener>(), nullptr) << "the player hears from the camera";
    EXPECT_NEAR(cam->transform().position().y - spawn.y, 1.6f, 1e-4f);

    // Searching from the HUD's transform also reaches inactive children, which GameObject::Find
    // skips. The hidden layouts can therefore be checked for being present and switched off.
    const Transform& hud = GameObject::Find("PlayerHUD")->transform();
    for (const char* name : {"Joystick_Swipe", "Joystick_Fixed", "Joystick_Floating"})
        ASSERT_NE(hud.Find(name), nullptr) << name;
    EXPECT_TRUE(hud.Find("Joystick_Swipe")->gameObject().activeSelf()) << "nothing stored: the swipe layout";
    EXPECT_FALSE(hud.Find("Joystick_Fixed")->gameObject().activeSelf());
    EXPECT_FALSE(hud.Find("Joystick_Floating")->gameObject().activeSelf());
    EXPECT_TRUE(JoystickManager::Instance);
    EXPECT_TRUE(PlayerUpgrades::Instance);
    EXPECT_TRUE(CoinWallet::Instance);
    EXPECT_TRUE(GameSettings::Instance);

    // The ground check, the choice of stick and the walking speed are checked after a few frames,
    // since they are set by running components and not just by the loaded scene.
    StepPhysics(3);
    EXPECT_TRUE(body->isGrounded);
    EXPECT_EQ(body->joystick.Get(),
              GameObject::Find("PlayerHUD/Joystick_Swipe/SwipeMoveArea")->GetComponent<Joystick>())
        << "the body steers with the stick of the layout on screen";
    EXPECT_FLOAT_EQ(body->moveSpeed, 4.5f) << "the speed applier owns the walking speed";
    auto* motor = FindObjectOfType<PlayerLookMotor>();
    ASSERT_NE(motor, nullptr);
    EXPECT_EQ(motor->playerBody.Get(), &player.transform());
    // The look motor must turn the camera's direct parent, not the camera itself.
    EXPECT_EQ(motor->cameraHolder.Get(), cam->transform().parent());
    EXPECT_EQ(GameObject::Find("PlayerHUD/SwipeLook") != nullptr, true);
    EXPECT_EQ(GameObject::Find("PlayerHUD/JoystickLook"), nullptr) << "swipe look hides the look stick";
}

// Checks two things for each image: that it names the expected sprite, and that the sprite really
// loaded. The second part then follows one icon through crouching and standing up.
TEST_F(PlayerLevel, HudDrawsTheBuiltSpritesAndItsPostureIconFollowsTheCrouch) {
    Load();
    StepPhysics(2);
    const Transform& hud = GameObject::Find("PlayerHUD")->transform();
    const std::pair<const char*, const char*> sprites[] = {
        {"Joystick_Swipe/SwipeMoveArea/Ring", "Sprites/JoystickBase.png"},
        {"Joystick_Swipe/SwipeMoveArea/Ring/Knob", "Sprites/JoystickKnob.png"},
        {"Joystick_Fixed/FixedStick/Ring", "Sprites/JoystickBase.png"},
        {"Joystick_Fixed/FixedStick/Ring/Knob", "Sprites/JoystickKnob.png"},
        {"Joystick_Floating/FloatingMoveArea/Ring", "Sprites/JoystickBase.png"},
        {"Joystick_Floating/FloatingMoveArea/Ring/Knob", "Sprites/JoystickKnob.png"},
        {"JoystickLook/LookStick", "Sprites/JoystickBase.png"},
        {"JoystickLook/LookStick/Knob", "Sprites/JoystickKnob.png"},
        {"SprintButton", "Sprites/RoundedRect.png"},
        {"JumpButton", "Sprites/RoundedRect.png"},
        {"CrouchButton", "Sprites/RoundedRect.png"},
    };
    for (const auto& [path, sprite] : sprites) {
        SCOPED_TRACE(path);
        const Transform* t = hud.Find(path);
        ASSERT_NE(t, nullptr);
        const Image* image = t->gameObject().GetComponent<Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->sprite.Path(), sprite);
        // Path() would match even if the file were missing from the build, so the loaded texture
        // is checked separately.
        ASSERT_TRUE(image->sprite) << "the built sprite loaded";
        EXPECT_GT(image->sprite->width(), 0);
    }

    const Transform* icon = hud.Find("CrouchButton/PostureIcon");
    ASSERT_NE(icon, nullptr);
    const Image* posture = icon->gameObject().GetComponent<Image>();
    ASSERT_NE(posture, nullptr);
    // Compares the pointers: the body has to hold this very image, or toggling the crouch would
    // change an icon that isn't on screen.
    EXPECT_EQ(body->crouchImage.Get(), posture) << "the body got the HUD's icon";
    EXPECT_EQ(posture->sprite.Path(), "Sprites/IconStanding.png");
    ASSERT_TRUE(posture->sprite);
    body->ToggleCrouch();
    // No frame runs after ToggleCrouch, so the icon has to change within the call itself.
    EXPECT_EQ(posture->sprite.Path(), "Sprites/IconCrouching.png");
    EXPECT_TRUE(posture->sprite);
    body->ToggleCrouch();
    EXPECT_EQ(posture->sprite.Path(), "Sprites/IconStanding.png");
}

// The second Load replaces the HUD and the player, so the new body has to be connected to the new
// Fixed stick and not to the layout that is shown by default.
TEST_F(PlayerLevel, JoystickLayoutSurvivesReloadingTheLevel) {
    Load();
    JoystickManager::Instance->SetMode(JoystickMode::Fixed, true);
    Load();
    StepPhysics(2);
    EXPECT_EQ(GameObject::Find("PlayerHUD/Joystick_Swipe"), nullptr);
    EXPECT_EQ(GameObject::Find("PlayerHUD/Joystick_Floating"), nullptr);
    GameObject* fixed = GameObject::Find("PlayerHUD/Joystick_Fixed/FixedStick");
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(body->joystick.Get(), fixed->GetComponent<Joystick>());
    // Loading the level a second time must not leave a second manager beside the first.
    EXPECT_EQ(FindObjectsOfType<JoystickManager>().size(), 1u);
}

TEST_F(PlayerLevel, CorruptStoredLayoutStillLeavesAMovementStick) {
    // Stored before Load, because the layout is picked while the level starts. The value 5 matches
    // none of the three layouts, and the floating one is expected in its place.
    Prefs::SetInt(JoystickManager::PrefKey, 5);
    Load();
    StepPhysics(2);
    ASSERT_NE(GameObject::Find("PlayerHUD/Joystick_Floating"), nullptr);
    ASSERT_NE(body->joystick.Get(), nullptr);
    EXPECT_TRUE(body->joystick->gameObject().activeInHierarchy());
}

// The same opening is tried twice with W held throughout: standing, where the player must be
// stopped, and crouched, where it must get through. The first half proves that the opening really
// is too low, so the second can't pass by accident.
TEST_F(PlayerLevel, CrouchedPlayerCrawlsThroughTheLowOpeningIntoTheCrawlspace) {
    Load();
    // Face east in front of the hall's 1.2 m high opening into the crawlspace (z = -3).
    body->GetComponent<Rigidbody>()->SetPosition({4.5f, 0, -3});
    // The player starts facing north (+Z); a quarter turn to the right makes W walk along +X,
    // towards the opening.
    FindObjectOfType<PlayerLookMotor>()->AddDeltaDegrees(90.0f, 0.0f);
    StepPhysics(5);
    Input::InjectKey(KeyCode::W, true);
    // Sixty steps are 1.2 s, enough for 5.4 m at walking speed. Unblocked, the player would get
    // from x = 4.5 to about 9.9, so staying below 5.8 means it was stopped.
    StepPhysics(60);
    const float standingX = body->transform().position().x;
    EXPECT_LT(standingX, 5.8f) << "too tall for the 1.2 m opening";
    body->ToggleCrouch();
    // From below 5.8 to beyond 9.0 is at least 3.2 m in 2.4 s, so the crouched player has to
    // average more than 1.3 m/s.
    StepPhysics(120);
    EXPECT_GT(body->transform().position().x, 9.0f) << "crawled in";
    Input::InjectKey(KeyCode::W, false);
    StepPhysics();
}

// W for 80 steps with a jump, a swipe of 160 px to the right (67.5 degrees), then W for 50 steps.
constexpr const char* kRun = R"({"events": [
    {"frame": 10,  "type": "keyDown", "key": "W"},
    {"frame": 40,  "type": "key", "key": "Space"},
    {"frame": 90,  "type": "keyUp", "key": "W"},
    {"frame": 100, "type": "drag", "finger": 1, "from": [1000, 500], "to": [1160, 500], "frames": 20},
    {"frame": 130, "type": "keyDown", "key": "W"},
    {"frame": 180, "type": "keyUp", "key": "W"}]})";

// What a run is judged by: where it ended, which way the player faced, the highest point reached
// and whether it was back on the ground.
struct RunResult {
    Vec3 position;
    float yaw;
    float topY;
    bool grounded;
};

// Takes the engine as a parameter so that the test can run it on two engines in turn. It also sets
// the caller's body, which would otherwise still point into the engine destroyed between the runs.
RunResult PlayScriptedRun(Engine& engine, FPSCharacterController*& body) {
    EXPECT_TRUE(SceneManager::LoadSceneNow("PlayerTest"));
    body = FindObjectOfType<FPSCharacterController>();
    std::string error;
    std::optional<InputTimeline> timeline = ParseInputTimeline(kRun, error);
    EXPECT_TRUE(timeline) << error;
    ScriptedInput::Play(*timeline);
    // Zeroed, so topY starts at floor height and the maximum below begins from there.
    RunResult r{};
    // The last event is at frame 180; the remaining 80 frames, 1.6 s, let the player come to rest
    // before the result is read.
    for (int frame = 0; frame < 260; ++frame) {
        engine.Step(Time::fixedDeltaTime());
        r.topY = std::max(r.topY, body->transform().position().y);
    }
    r.position = body->GetComponent<Rigidbody>()->position();
    r.yaw = FindObjectOfType<PlayerLookMotor>()->yaw;
    r.grounded = body->isGrounded;
    return r;
}

// The first run is compared with a position worked out by hand, the second with the first run bit
// by bit. The first comparison catches wrong movement, the second anything that varies between
// runs, such as state left over from the earlier engine.
TEST_F(PlayerLevel, ScriptedRunWalksTurnsAndJumpsToAKnownPlaceTheSameWayTwice) {
    const RunResult first = PlayScriptedRun(engine(), body);
    EXPECT_NEAR(first.yaw, 67.5f, 1e-3f);
    EXPECT_GT(first.topY, 1.0f) << "the jump left the floor";
    EXPECT_TRUE(first.grounded);
    // 80 steps north at 4.5 m/s from the spawn (0, 0, -4), then 50 steps at 67.5 degrees.
    const float s = 4.5f * Time::fixedDeltaTime();
    // One step covers 4.5 x 0.02 = 0.09 m. That gives x = 4.5 x sin(67.5) = 4.16 and z = -4 + 7.2
    // + 4.5 x cos(67.5) = 4.92. The jump falls within the first 80 steps and isn't allowed to
    // change the horizontal pace.
    const Vec3 expected{50 * s * std::sin(67.5f * math::kDeg2Rad), 0,
                        -4 + 80 * s + 50 * s * std::cos(67.5f * math::kDeg2Rad)};
    // The tolerance is less than a quarter of one 0.09 m step, so walking a single frame too many
    // or too few on the first leg already shows up in z.
    EXPECT_NEAR(first.position.x, expected.x, 0.02f);
    EXPECT_NEAR(first.position.z, expected.z, 0.02f);
    EXPECT_NEAR(first.position.y, expected.y, 0.02f);

    // The old engine is destroyed before the new one is built, so the two never exist together.
    // Until the next call sets it again, body must not be used.
    engine_.reset();
    engine_ = std::make_unique<Engine>(options_);
    const RunResult second = PlayScriptedRun(engine(), body);
    // Compares the raw bytes, with no tolerance: a difference in the last bit of a coordinate
    // fails, and so would 0.0 against -0.0, which == treats as equal.
    EXPECT_EQ(std::memcmp(&first.position, &second.position, sizeof(Vec3)), 0)
        << "bit-identical: " << second.position.x << ", " << second.position.y << ", " << second.position.z;
    EXPECT_EQ(std::memcmp(&first.yaw, &second.yaw, sizeof(float)), 0);
}

}  // namespace
