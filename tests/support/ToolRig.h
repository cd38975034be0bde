// The interaction rig with a player that holds hand tools: the player object (tagged "Player")
// with its tool manager, a library of an axe and a wrench whose swing plays the tone "swing", hand
// models with the game's tool animator, pickup templates with a solid box, and a floor whose top
// is at y = 0. Barricades and pickups are made in front of the camera.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Prefab.h"
#include "player/Tools/PlayerToolManager.h"
#include "support/InteractionRig.h"
#include "world/Tools/BreakableBarricade.h"
#include "world/Tools/ToolPickup.h"

namespace testsupport {

// A hand model: the game's tool animator over a "Pivot" child with a solid box that must not stay
// solid in the hand.
inline engine::AssetRef<engine::Prefab> HandModelPrefab(const std::string& name) {
    nlohmann::json j = {
        {"name", name},
        {"components", {{{"type", "Animator"}, {"controller", "Animators/ToolInHand"}}}},
        {"children",
         {{{"name", "Pivot"},
           {"position", {0.25, -0.3, 0.5}},
           {"components", {{{"type", "MeshRenderer"}, {"mesh", "Box"}}, {{"type", "BoxCollider"}}}},
           {"scale", {0.05, 0.4, 0.05}}}}}};
    return engine::AssetRef<engine::Prefab>(std::make_shared<engine::Prefab>(std::move(j)));
}

// A pickup template: a ToolPickup with no tool of its own over a 0.6 x 0.1 x 0.1 box.
inline engine::AssetRef<engine::Prefab> PickupPrefab(const std::string& name) {
    nlohmann::json j = {
        {"name", name},
        {"components", {{{"type", "ToolPickup"}}, {{"type", "BoxCollider"}, {"size", {0.1, 0.6, 0.1}}}}}};
    return engine::AssetRef<engine::Prefab>(std::make_shared<engine::Prefab>(std::move(j)));
}

class ToolTest : public InteractionTest {
protected:
    void SetUp() override {
        InteractionTest::SetUp();
        swing = engine::AssetRef<engine::AudioClip>(SineClip("swing", 0.3f));
        floor = engine::GameObject::Create("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});

        player = engine::GameObject::Create("Player");
        player->SetTag("Player");
        player->SetActive(false);
        tools = player->AddComponent<PlayerToolManager>();
        tools->fpsCamera = camera;
        tools->toolDefs = {Def(ToolType::Axe), Def(ToolType::Wrench)};
        player->SetActive(true);
        Step();
    }

    ToolDef Def(ToolType type) {
        ToolDef d;
        d.type = type;
        d.handPrefab = HandModelPrefab(ToolTypeName(type) + "InHand");
        d.pickupPrefab = PickupPrefab(ToolTypeName(type) + "Pickup");
        d.swingSfx = swing;
        d.useTrigger = "Use";
        d.useAnimState = "Use";
        return d;
    }

    // A barricade whose hit point is `distance` metres ahead of the eye, with a collider the
    // interaction ray stops on and a blocker mesh child.
    BreakableBarricade* Barricade(float distance, ToolType required = ToolType::Axe) {
        engine::GameObject* go = Box("Barricade", distance, {1.2f, 2, 0.2f});
        engine::GameObject* mesh = engine::GameObject::Create("Planks", &go->transform());
        go->SetActive(false);
        auto* b = go->AddComponent<BreakableBarricade>();
        b->requiredTool = required;
        b->blockerCollider = go->GetComponent<engine::BoxCollider>();
        b->blockerMesh = mesh;
        b->debugLogs = false;
        go->SetActive(true);
        return b;
    }

    // A pickup lying `distance` metres ahead (on the line of sight) holding `def`.
    ToolPickup* Pickup(const ToolDef& def, float distance, const std::string& name = "Pickup") {
        engine::GameObject* go = Box(name, distance, {0.3f, 0.3f, 0.3f});
        auto* p = go->AddComponent<ToolPickup>();
        p->tool = def;
        return p;
    }

    std::string Line() const { return text->text; }

    engine::GameObject* floor = nullptr;
    engine::GameObject* player = nullptr;
    PlayerToolManager* tools = nullptr;
    engine::AssetRef<engine::AudioClip> swing;
};

}  // namespace testsupport
