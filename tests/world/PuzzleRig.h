// The interaction hub's rig with a player who can carry: the object tagged "Player" with the hand
// carrier (its anchors under the main camera), the UI sounds of the puzzles, and helpers to turn the
// camera toward a point and to lay loose gears and valve handles about.
#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "player/Carry/PlayerGearCarrier.h"
#include "support/InteractionRig.h"
#include "world/Gears/GearPickup.h"
#include "world/Valves/ValveHandlePickup.h"

namespace testsupport {

class PuzzleTest : public InteractionTest {
protected:
    void SetUp() override {
        InteractionTest::SetUp();
        player = engine::GameObject::Create("Player");
        player->SetTag("Player");
        player->transform().SetPosition({0, 0, -0.5f});
        carrier = player->AddComponent<PlayerGearCarrier>();
        Step();
    }
    void LookAt(const engine::Vec3& point) {
        camera->transform().LookAt(point);
        Step();
    }
    // A loose gear lying on nothing (kinematic), well away from the aim.
    GearPickup* Gear(int id, const engine::Vec3& at = {3, 0.2f, 3}) {
        engine::GameObject* go = engine::GameObject::Create("Gear" + std::to_string(id));
        go->transform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.05f, 0.3f});
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* gear = go->AddComponent<GearPickup>();
        gear->gearId = id;
        return gear;
    }
    ValveHandlePickup* Handle(const engine::Vec3& at = {-3, 0.2f, 3}) {
        engine::GameObject* go = engine::GameObject::Create("Handle");
        go->transform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.05f, 0.3f});
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        return go->AddComponent<ValveHandlePickup>();
    }
    int Plays(const std::string& key) const {
        int n = 0;
        for (const std::string& k : PlayedKeys())
            n += k == key;
        return n;
    }

    engine::GameObject* player = nullptr;
    PlayerGearCarrier* carrier = nullptr;
};

}  // namespace testsupport
