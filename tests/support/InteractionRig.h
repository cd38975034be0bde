// A headless engine with the interaction hub as the HUD wires it: a camera at eye height looking
// along +Z, the info panel (canvas group and text) and the action button, the keyed audio service
// with the door, key and UI sounds, and the scene's key and tool inventories. Targets are boxes
// placed in front of the camera.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/Interaction/RaycastInteractor.h"
#include "support/EngineFixture.h"
#include "support/KeyedAudio.h"
#include "world/Keys/KeyInventory.h"
#include "world/Keys/ToolInventory.h"

namespace testsupport {

class InteractionTest : public EngineTest {
protected:
    void SetUp() override {
        options_.windowWidth = 800;
        options_.windowHeight = 600;
        EngineTest::SetUp();
        audio =
            MakeKeyedAudio({"door_open", "door_close", "door_lock", "key_sound", "metal_open", "plank_break",
                            "note", "flashlight", "gear_true", "gear_false", "valve_true", "valve_release"});
        keys = engine::GameObject::Create("KeyInventory")->AddComponent<KeyInventory>();
        tools = engine::GameObject::Create("ToolInventory")->AddComponent<ToolInventory>();

        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition(kEye);
        camera = cam->AddComponent<engine::Camera>();

        engine::GameObject* canvasGo = engine::GameObject::Create("HUD");
        engine::RectTransform::Of(*canvasGo);
        canvasGo->AddComponent<engine::Canvas>();
        panel = engine::GameObject::Create("InfoPanel", &canvasGo->transform());
        engine::RectTransform::Of(*panel)->sizeDelta = {600, 60};
        group = panel->AddComponent<engine::CanvasGroup>();
        engine::GameObject* textGo = engine::GameObject::Create("InfoText", &panel->transform());
        engine::RectTransform::Of(*textGo)->sizeDelta = {600, 60};
        text = textGo->AddComponent<engine::Text>();
        button = engine::GameObject::Create("InteractButton", &canvasGo->transform());
        engine::RectTransform::Of(*button)->sizeDelta = {120, 120};
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>();

        engine::GameObject* hubGo = engine::GameObject::Create("Interactor");
        hubGo->SetActive(false);
        hub = hubGo->AddComponent<RaycastInteractor>();
        hub->infoPanel = panel;
        hub->infoText = text;
        hub->interactButton = button;
        hub->fpsCamera = camera;
        hubGo->SetActive(true);
        Step();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }

    // A box of `size` whose centre is `distance` metres in front of the eye.
    static engine::GameObject* Box(const std::string& name, float distance, engine::Vec3 size = {1, 1, 1},
                                   engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->transform().SetPosition(kEye + engine::Vec3(0, 0, distance));
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return go;
    }
    // Steps past the press ignore window of a button that just appeared.
    void WaitPastIgnoreWindow() { Step(12, 1.0f / 60.0f); }
    void Press() { hub->OnUIInteract(); }

    static constexpr engine::Vec3 kEye{0, 1.6f, 0};
    AudioManager* audio = nullptr;
    KeyInventory* keys = nullptr;
    ToolInventory* tools = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* panel = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Text* text = nullptr;
    engine::GameObject* button = nullptr;
    RaycastInteractor* hub = nullptr;
};

}  // namespace testsupport
