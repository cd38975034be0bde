// The interaction rig with the car's side of the game: a floor whose top is at y = 0, the player
// (tagged "Player", feet at the origin, facing +Z) with its car-part hand and one hand model per part
// type, and helpers that lay a part or park the repair station in front of the eye.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "player/Carry/PlayerCarryVisual.h"
#include "support/InteractionRig.h"
#include "world/Car/CarRepairStation.h"
#include "world/CarParts/CarPartPickup.h"
#include "world/CarParts/PlayerCarParts.h"

namespace testsupport {

class CarTest : public InteractionTest {
protected:
    void SetUp() override {
        InteractionTest::SetUp();
        floor = engine::GameObject::Create("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});

        player = engine::GameObject::Create("Player");
        player->SetTag("Player");
        player->SetActive(false);
        visual = player->AddComponent<PlayerCarryVisual>();
        for (CarPartType t : kAllParts) {
            engine::GameObject* model =
                engine::GameObject::Create("Hand" + CarPartDisplayName(t), &player->transform());
            visual->models.push_back({t, model});
        }
        parts = player->AddComponent<PlayerCarParts>();
        parts->carryVisual = visual;
        holds = parts->OnHoldChanged.Subscribe([this](bool held, std::optional<CarPartType> type) {
            holdEvents.push_back({held, type});
        });
        player->SetActive(true);
        Step();
    }

    // A part 0.4 m on a side whose pivot is at its centre, `distance` metres ahead of the eye.
    CarPartPickup* Part(CarPartType type, float distance = 1.5f) {
        engine::GameObject* go = Box("Part" + CarPartDisplayName(type), distance, {0.4f, 0.4f, 0.4f});
        auto* pickup = go->AddComponent<CarPartPickup>();
        pickup->partType = type;
        return pickup;
    }
    CarPartPickup* Held(CarPartType type) {
        CarPartPickup* pickup = Part(type, 10);
        EXPECT_TRUE(parts->PickUpToHand(pickup));
        return pickup;
    }
    // The car, 2.5 m ahead of the eye, with four tire models and the engine, battery and oil models.
    CarRepairStation* Station() {
        engine::GameObject* go = engine::GameObject::Create("Car");
        go->SetActive(false);
        go->transform().SetPosition(kEye + engine::Vec3(0, 0, 2.5f));
        go->AddComponent<engine::BoxCollider>()->SetSize({1.5f, 1, 1});
        auto* car = go->AddComponent<CarRepairStation>();
        for (int i = 0; i < 4; ++i)
            car->tireVisuals.push_back(
                engine::GameObject::Create("Tire" + std::to_string(i), &go->transform()));
        car->engineVisual = engine::GameObject::Create("Engine", &go->transform());
        car->batteryVisual = engine::GameObject::Create("Battery", &go->transform());
        car->oilVisual = engine::GameObject::Create("Oil", &go->transform());
        car->carReadyVfx = engine::GameObject::Create("ReadyVfx", &go->transform());
        go->SetActive(true);
        return car;
    }
    // Installs one held part of `type`; what TryPlaceFrom said.
    bool Install(CarRepairStation* car, CarPartType type) {
        Held(type);
        return car->TryPlaceFrom(parts);
    }
    std::string HeldModel() const {
        const engine::GameObject* shown = visual->Shown();
        return shown ? shown->name() : "";
    }

    static constexpr CarPartType kAllParts[] = {CarPartType::Tire,   CarPartType::Battery,
                                                CarPartType::Engine, CarPartType::Key,
                                                CarPartType::Gas,    CarPartType::EngineOil};
    engine::GameObject* floor = nullptr;
    engine::GameObject* player = nullptr;
    PlayerCarryVisual* visual = nullptr;
    PlayerCarParts* parts = nullptr;
    std::vector<std::pair<bool, std::optional<CarPartType>>> holdEvents;
    engine::Subscription holds;
};

}  // namespace testsupport
