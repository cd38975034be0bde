// Small levels for the enemy: each wall and floor is both baked into the navigation mesh (real
// Recast) and made a Bullet box collider on the "Environment" layer, so the enemy walks on Detour
// and looks through Bullet. The player is a capsule tagged "Player" with a PlayerDeath and a
// camera child; the enemy is built in code as the game's prefab builds it, without the figure.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "enemy/Enemy/EnemyAI.h"
#include "enemy/Enemy/EnemyHealth.h"
#include "enemy/Enemy/EnemySenseSources.h"
#include "enemy/Noise/NoiseSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavBakeGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "player/Interaction/HideControl.h"
#include "player/Player/PlayerDeath.h"
#include "tests/engine/nav/NavFixtures.h"

// A hide controller the tests switch by hand; raises the game-wide signals as the real one does.
class EnemyTestHide : public engine::Behaviour, public HideControl {
public:
    bool hidden = false;
    Kind HideControlKind() const override { return Kind::Touch; }
    bool IsHidden() const override { return hidden; }
    void Toggle() override { Set(!hidden); }
    void SetNearbySpot(HideSpot*) override {}
    void Set(bool h) {
        hidden = h;
        if (h)
            enemysense::OnPlayerHidden.Raise();
        else
            enemysense::OnPlayerRevealed.Raise();
    }
};

class EnemyTestLight : public engine::Behaviour, public StunLight {
public:
    bool on = true;
    bool IsOn() const override { return on; }
};

class EnemyTestStealth : public engine::Behaviour, public StealthAbility {
public:
    bool active = false, reduced = false;
    float multiplier = 1;
    bool IsActive() const override { return active; }
    bool IsNoiseReduced() const override { return reduced; }
    float CurrentNoiseMultiplier() const override { return multiplier; }
};

namespace enemytest {

using engine::GameObject;
using engine::Vec3;

class EnemyRig : public navtest::NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        PlayerDeath::GlobalInvuln = false;
        environment = engine::LayerMask::NameToLayer("Environment");
        ASSERT_GE(environment, 0);
    }
    void TearDown() override {
        PlayerDeath::GlobalInvuln = false;
        NavTest::TearDown();
    }

    // A box both walkable/blocking for the mesh and solid for rays.
    void Solid(const Vec3& min, const Vec3& max, int layer = -1, bool bake = true) {
        if (bake) navtest::Block(geometry, min, max);
        GameObject* go = GameObject::Create("Solid");
        go->SetLayer(layer < 0 ? environment : layer);
        go->transform().SetPosition((min + max) * 0.5f);
        go->AddComponent<engine::BoxCollider>()->SetSize(max - min);
    }
    // A floor slab over x0..x1, z0..z1 with its top at y = 0.
    void FloorSlab(float x0, float z0, float x1, float z1) { Solid({x0, -0.2f, z0}, {x1, 0, z1}); }
    void Wall(float x0, float z0, float x1, float z1) { Solid({x0, 0, z0}, {x1, 3, z1}); }
    void Bake() { Use(geometry); }

    // A 30 x 30 m open floor.
    void OpenFloor() {
        FloorSlab(-15, -15, 15, 15);
        Bake();
    }

    EnemyAI* MakeEnemy(const Vec3& at, float yawDegrees = 0) {
        GameObject* go = GameObject::Create("Enemy");
        go->SetLayer(engine::LayerMask::NameToLayer("Enemy"));
        go->transform().SetPosition(at);
        go->transform().SetEulerAngles({0, yawDegrees, 0});
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        agent->SetAngularSpeed(720);
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->SetCenter({0, 0.95f, 0});
        capsule->SetRadius(0.35f);
        capsule->SetHeight(1.9f);
        health = go->AddComponent<EnemyHealth>();
        enemy = go->AddComponent<EnemyAI>();
        enemy->obstacleMask = 1u << environment;
        return enemy;
    }

    GameObject* MakePlayer(const Vec3& at) {
        GameObject* go = GameObject::Create("Player");
        go->SetTag("Player");
        go->SetLayer(engine::LayerMask::NameToLayer("Player"));
        go->transform().SetPosition(at);
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->SetCenter({0, 1, 0});
        capsule->SetRadius(0.4f);
        capsule->SetHeight(2);
        death = go->AddComponent<PlayerDeath>();
        hide = go->AddComponent<EnemyTestHide>();
        stealth = go->AddComponent<EnemyTestStealth>();
        GameObject* cam = GameObject::Create("Main Camera", &go->transform());
        cam->SetTag("MainCamera");
        cam->transform().SetLocalPosition({0, 1.6f, 0});
        camera = &cam->transform();
        player = go;
        return go;
    }

    engine::Transform* Waypoint(const Vec3& at) {
        GameObject* go = GameObject::Create("WP");
        go->transform().SetPosition(at);
        return &go->transform();
    }

    // Steps frames of 1/60 s for `seconds` of game time.
    void Run(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Steps until `done` holds or `seconds` have passed; the seconds it took, or -1.
    template <class Pred>
    float RunUntil(Pred done, float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 1; i <= frames; ++i) {
            Step();
            if (done()) return static_cast<float>(i) / 60.0f;
        }
        return -1;
    }
    Vec3 EnemyPos() const { return enemy->transform().position(); }
    void PlacePlayer(const Vec3& at) { player->transform().SetPosition(at); }

    navtest::NavBakeGeometry geometry;
    int environment = 0;
    EnemyAI* enemy = nullptr;
    EnemyHealth* health = nullptr;
    GameObject* player = nullptr;
    PlayerDeath* death = nullptr;
    EnemyTestHide* hide = nullptr;
    EnemyTestStealth* stealth = nullptr;
    engine::Transform* camera = nullptr;
};

}  // namespace enemytest
