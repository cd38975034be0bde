// A headless engine with a floor, the player's body (rigid body, capsule, controller, ground probe,
// camera holder with the main camera) and an on-screen movement stick, built in code the way the
// player prefab is, for the player's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameSettings/GameSettings.h"
#include "player/JoystickController/JoystickManager.h"
#include "player/JoystickController/LookModeApplier.h"
#include "player/Player/FPSCharacterController.h"
#include "player/Player/PlayerUpgrades.h"
#include "player/Player/SpeedApplier.h"
#include "support/EngineFixture.h"

namespace playertest {

using engine::Vec2;
using engine::Vec3;

constexpr int kPlayerLayer = 8;
constexpr int kEnvironmentLayer = 11;
constexpr uint32_t kGroundMask = ~(1u << kPlayerLayer);

class PlayerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        options_.windowWidth = 800;
        options_.windowHeight = 600;
        EngineTest::SetUp();
    }
    void TearDown() override {
        GameSettings::isSettingsOpen = false;
        EngineTest::TearDown();
    }

    // Frames of exactly one fixed step each (0.02 s).
    void StepPhysics(int steps = 1) { Step(steps, engine::Time::fixedDeltaTime()); }

    static engine::BoxCollider* Box(const std::string& name, const Vec3& center, const Vec3& size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetPosition(center);
        go->SetLayer(kEnvironmentLayer);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }
    // A 60 x 60 m floor whose top face is at y = 0.
    static engine::BoxCollider* Floor() { return Box("Floor", {0, -0.5f, 0}, {60, 1, 60}); }

    // The body standing on the floor at `feet`, facing +Z: root at feet + 1 m (capsule 2 m tall),
    // ground probe at the feet, camera holder 0.6 m above the root with the main camera in it.
    FPSCharacterController* MakePlayer(const Vec3& feet = {0, 0, 0}) {
        engine::GameObject* root = engine::GameObject::Create("Player");
        root->SetActive(false);
        root->SetTag("Player");
        root->SetLayer(kPlayerLayer);
        root->transform().SetPosition(feet + Vec3(0, 1, 0));
        body = root->AddComponent<engine::Rigidbody>();
        capsule = root->AddComponent<engine::CapsuleCollider>();
        controller = root->AddComponent<FPSCharacterController>();
        engine::GameObject* probe = engine::GameObject::Create("GroundCheck", &root->transform());
        probe->transform().SetLocalPosition({0, -1.0f, 0});
        controller->groundCheck = &probe->transform();
        controller->groundLayer = kGroundMask;
        engine::GameObject* holder = engine::GameObject::Create("CameraHolder", &root->transform());
        holder->transform().SetLocalPosition({0, 0.6f, 0});
        cameraHolder = &holder->transform();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera", &holder->transform());
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        root->SetActive(true);
        return controller;
    }

    // A 200 x 200 movement stick centred at kStickCentre on an 800 x 600 canvas at 1:1.
    engine::Joystick* MakeStick() {
        engine::GameObject* canvasGo = engine::GameObject::Create("HUD");
        engine::RectTransform::Of(*canvasGo);
        auto* canvas = canvasGo->AddComponent<engine::Canvas>();
        canvas->uiScaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
        engine::GameObject* area = engine::GameObject::Create("MoveStick", &canvasGo->transform());
        area->SetActive(false);
        engine::RectTransform* rt = engine::RectTransform::Of(*area);
        rt->anchoredPosition = kStickCentre - Vec2(400, 300);
        rt->sizeDelta = {200, 200};
        area->AddComponent<engine::Image>();
        stick = area->AddComponent<engine::Joystick>();
        stick->background = rt;
        area->SetActive(true);
        if (controller) controller->joystick = stick;
        return stick;
    }
    // Holds the movement stick at `v` (ring radii) with finger 1 from the next frame on; a first
    // hold presses the ring's centre for one fixed step, then moves there.
    void HoldStick(Vec2 v) {
        if (!stickDown_) {
            engine::Input::InjectTouchDown(1, kStickCentre);
            stickDown_ = true;
            StepPhysics();
        }
        engine::Input::InjectTouchMove(1, kStickCentre + v * 100.0f);
    }
    void ReleaseStick() {
        if (stickDown_) engine::Input::InjectTouchUp(1, kStickCentre);
        stickDown_ = false;
    }

    // Metres per second over `steps` fixed steps, horizontally, from the simulated pose.
    float MeasureSpeed(int steps = 25) {
        const Vec3 from = body->position();
        StepPhysics(steps);
        Vec3 d = body->position() - from;
        d.y = 0;
        return glm::length(d) / (static_cast<float>(steps) * engine::Time::fixedDeltaTime());
    }

    static constexpr Vec2 kStickCentre{150, 150};

    engine::Rigidbody* body = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    FPSCharacterController* controller = nullptr;
    engine::Transform* cameraHolder = nullptr;
    engine::Camera* camera = nullptr;
    engine::Joystick* stick = nullptr;

private:
    bool stickDown_ = false;
};

}  // namespace playertest
