// What the player hears in the test level as the game ships it: footsteps by floor material, the
// landing, the world ambience and the storage room's own ambience through its trigger, and the
// HUD's button clicks. Headless, on the loopback device, with the real physics.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "foundation/Audio/AmbienceDirector.h"
#include "foundation/Audio/AudioManager.h"
#include "foundation/GameSettings/GameSettings.h"
#include "player/JoystickController/PlayerLookMotor.h"
#include "player/Player/FPSCharacterController.h"
#include "support/EngineFixture.h"
#include "support/KeyedAudio.h"

using namespace engine;

namespace {

class PlayerLevelAudio : public testsupport::EngineTest {
protected:
    void SetUp() override {
        options_.windowWidth = 1280;
        options_.windowHeight = 720;
        EngineTest::SetUp();
        ASSERT_TRUE(SceneManager::LoadSceneNow("PlayerTest"));
        body = FindObjectOfType<FPSCharacterController>();
        ASSERT_NE(body, nullptr);
        rb = body->GetComponent<Rigidbody>();
        StepPhysics(5);
    }
    void TearDown() override {
        GameSettings::isSettingsOpen = false;
        EngineTest::TearDown();
    }
    void StepPhysics(int frames = 1) { Step(frames, Time::fixedDeltaTime()); }

    static std::vector<std::string> Steps() {
        std::vector<std::string> keys;
        for (const std::string& k : testsupport::PlayedKeys())
            if (k.rfind("step_", 0) == 0) keys.push_back(k);
        return keys;
    }
    static int Playing(std::string_view clip) {
        int n = 0;
        for (AudioSource* s : FindObjectsOfType<AudioSource>())
            n += s->isPlaying() && s->clip && s->clip->name() == clip;
        return n;
    }

    FPSCharacterController* body = nullptr;
    Rigidbody* rb = nullptr;
};

TEST_F(PlayerLevelAudio, TheCameraListensAndTheServicesAreThere) {
    ASSERT_NE(Camera::main(), nullptr);
    AudioListener* listener = Camera::main()->GetComponent<AudioListener>();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(AudioSystem::Instance()->activeListener(), listener);
    EXPECT_STREQ(AudioSystem::Instance()->BackendName(), "loopback");
    EXPECT_TRUE(AudioManager::Instance);
    EXPECT_TRUE(AmbienceDirector::Instance);
}

TEST_F(PlayerLevelAudio, WalkingNorthStepsOnTheHallsConcreteThenTheStudysWood) {
    AudioSystem::Instance()->ClearRecentPlays();
    // From the spawn (z = -4) through the hall's north opening into the study (wood from z = 6.2).
    Input::InjectKey(KeyCode::W, true);
    StepPhysics(160);  // 3.2 s at 4.5 m/s: to z = 10.4
    Input::InjectKey(KeyCode::W, false);
    StepPhysics();
    ASSERT_GT(body->transform().position().z, 9.0f);
    const std::vector<std::string> steps = Steps();
    ASSERT_GE(steps.size(), 8u);
    const auto firstWood = std::find(steps.begin(), steps.end(), "step_wood");
    ASSERT_NE(firstWood, steps.end()) << "no step on the study's wood";
    EXPECT_GE(firstWood - steps.begin(), 5) << "the hall is 10 m of concrete";
    EXPECT_TRUE(
        std::all_of(steps.begin(), firstWood, [](const std::string& k) { return k == "step_concrete"; }));
    EXPECT_TRUE(std::all_of(firstWood, steps.end(), [](const std::string& k) { return k == "step_wood"; }));
    // Walking speed 4.5 m/s: a step every 0.45 x (1 - 0.9 x 0.8 x 0.35) = 0.337 s, about 9 in 3.2 s.
    EXPECT_NEAR(static_cast<double>(steps.size()), 3.2 / 0.337, 1.5);
}

TEST_F(PlayerLevelAudio, AFallFromAMetreAndAHalfLandsWithASound) {
    rb->SetPosition(rb->position() + Vec3(0, 1.5f, 0));
    AudioSystem::Instance()->ClearRecentPlays();
    StepPhysics(60);
    ASSERT_TRUE(body->isGrounded);
    const std::vector<std::string> keys = testsupport::PlayedKeys();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "land"), 1);
}

TEST_F(PlayerLevelAudio, CrawlingIntoTheStorageCrossFadesToItsAmbienceAndLeavingBringsTheHouseBack) {
    AmbienceDirector* director = AmbienceDirector::Instance.Get();
    AudioManager* audio = AudioManager::Instance.Get();
    StepPhysics(50);  // the house loop has faded in (0.7 s)
    AudioSource* house = audio->Resolve(director->worldSrc());
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->clip->name(), "ambience_house");
    EXPECT_FLOAT_EQ(house->volume, 1.0f);
    EXPECT_FALSE(director->zoneSrc());

    // Crouch through the hall's low east opening and the crawlspace into the storage room.
    rb->SetPosition({4.5f, 0, -3});
    FindObjectOfType<PlayerLookMotor>()->AddDeltaDegrees(90.0f, 0.0f);
    body->ToggleCrouch();
    StepPhysics(5);
    Input::InjectKey(KeyCode::W, true);
    int frames = 0;
    while (!director->zoneSrc() && frames < 400) {
        StepPhysics();
        ++frames;
    }
    Input::InjectKey(KeyCode::W, false);
    ASSERT_TRUE(director->zoneSrc()) << "never reached the storage zone; x = "
                                     << body->transform().position().x;
    EXPECT_GT(body->transform().position().x, 9.9f) << "the zone begins at the storage's west wall";
    const AudioHandle basement = director->zoneSrc();
    EXPECT_EQ(audio->Resolve(basement)->clip->name(), "basement_ambience");
    StepPhysics(40);  // 0.8 s: both fades are done
    EXPECT_FLOAT_EQ(audio->Resolve(basement)->volume, 1.0f);
    EXPECT_EQ(Playing("ambience_house"), 0) << "the house loop faded out and went back";
    EXPECT_EQ(Playing("basement_ambience"), 1);

    // Back in the hall the house loop returns and the basement loop goes.
    rb->SetPosition({0, 0, 0});
    StepPhysics(50);
    EXPECT_FALSE(director->zoneSrc());
    EXPECT_EQ(Playing("basement_ambience"), 0);
    EXPECT_EQ(Playing("ambience_house"), 1);
    EXPECT_FLOAT_EQ(audio->Resolve(director->worldSrc())->volume, 1.0f);
}

TEST_F(PlayerLevelAudio, HudButtonsClick) {
    for (const char* name : {"PlayerHUD/JumpButton", "PlayerHUD/CrouchButton", "PlayerHUD/SprintButton",
                             "SettingsScreen/GearButton"}) {
        SCOPED_TRACE(name);
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr);
        AudioSystem::Instance()->ClearRecentPlays();
        go->GetComponent<Button>()->Press();
        EXPECT_EQ(testsupport::PlayedKeys(), std::vector<std::string>{"ui_click"});
        StepPhysics();
    }
}

}  // namespace
