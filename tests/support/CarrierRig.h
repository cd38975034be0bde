// The interaction rig with the puzzle hand: a floor whose top is at y = 0, the player (tagged
// "Player", feet at the origin, facing +Z) with its PlayerGearCarrier, whose hand anchors hang
// under the camera, and helpers that lay a gear-like item, a fuel can or the kid in front of the eye.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "player/Carry/CarriedItem.h"
#include "player/Carry/PlayerGearCarrier.h"
#include "support/InteractionRig.h"
#include "world/Generator/FuelCanPickup.h"
#include "world/Kid/KidPickup.h"

namespace testsupport {

// A plain carried item with one body and one box, standing in for a gear or a valve handle.
class TestCarriedItem : public CarriedItem {
public:
    void SetCarriedPhysics(bool carried) override {
        ++switches;
        lastCarried = carried;
        std::vector<engine::Ref<engine::Rigidbody>> bodies;
        std::vector<engine::Ref<engine::Collider>> colliders;
        CollectBodies(bodies, colliders);
        SwitchBodies(carried, bodies, colliders);
    }
    int switches = 0;
    bool lastCarried = false;
};

class CarrierTest : public InteractionTest {
protected:
    void SetUp() override {
        InteractionTest::SetUp();
        // The puzzle sounds besides the rig's own.
        DestroyImmediate(&audio->gameObject());
        audio =
            MakeKeyedAudio({"door_open", "door_close", "door_lock", "key_sound", "metal_open", "plank_break",
                            "note", "flashlight", "generator_empty", "generator_idle", "gear_false"});
        floor = engine::GameObject::Create("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
        player = engine::GameObject::Create("Player");
        player->SetTag("Player");
        carrier = player->AddComponent<PlayerGearCarrier>();
        Step();
    }

    // A 0.3 m box with a body, its centre `distance` metres ahead of the eye.
    template <class T>
    T* Item(const std::string& name, float distance = 1.5f) {
        engine::GameObject* go = Box(name, distance, {0.3f, 0.3f, 0.3f});
        go->SetActive(false);
        go->AddComponent<engine::Rigidbody>();
        T* item = go->AddComponent<T>();
        go->SetActive(true);
        return item;
    }
    TestCarriedItem* Gear(float distance = 1.5f) { return Item<TestCarriedItem>("Gear", distance); }
    TestCarriedItem* Valve(float distance = 1.5f) { return Item<TestCarriedItem>("ValveHandle", distance); }
    FuelCanPickup* Can(float distance = 1.5f) { return Item<FuelCanPickup>("FuelCan", distance); }
    KidPickup* Kid(float distance = 1.5f) { return Item<KidPickup>("Kid", distance); }

    // The info line's colours: white, yellow and red.
    static engine::Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static engine::Color White() { return {1, 1, 1, 1}; }

    engine::GameObject* floor = nullptr;
    engine::GameObject* player = nullptr;
    PlayerGearCarrier* carrier = nullptr;
};

}  // namespace testsupport
