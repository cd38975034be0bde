// Helpers for physics tests: a headless engine per test and one-line builders for the usual shapes.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace physicstest {

using engine::Vec3;

inline engine::BoxCollider* Box(const std::string& name, const Vec3& position, const Vec3& size,
                                int layer = 0) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(position);
    go->SetLayer(layer);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
}

inline engine::SphereCollider* Sphere(const std::string& name, const Vec3& position, float radius,
                                      int layer = 0) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(position);
    go->SetLayer(layer);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(radius);
    return sphere;
}

inline engine::Rigidbody* Body(engine::Collider& collider, float mass = 1.0f) {
    auto* body = collider.gameObject().AddComponent<engine::Rigidbody>();
    body->SetMass(mass);
    return body;
}

// A 40 x 40 m floor whose top face is at y = 0.
inline engine::BoxCollider* Floor(int layer = 0) {
    return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}, layer);
}

class PhysicsTest : public testsupport::EngineTest {
protected:
    // Frames of exactly one fixed step each.
    void StepPhysics(int steps = 1) { Step(steps, engine::Time::fixedDeltaTime()); }
};

}  // namespace physicstest
