// The thing of kind T the camera looks at, found leniently for the context buttons beside the
// crosshair: the nearest T along a sphere cast, else one inside a small sphere ahead (for things
// right in front of the lens), else the one under a plain ray. A T is found on a hit collider's
// object or its parents.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

template <class T>
T* FindInView(const engine::Camera& camera, float sphereRadius, float maxDistance, uint32_t mask,
              bool includeTriggers) {
    using namespace engine;
    const QueryTriggerInteraction triggers =
        includeTriggers ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore;
    const Vec3 origin = camera.transform().position();
    const Vec3 forward = camera.transform().forward();
    auto of = [](const Collider* c) -> T* { return c ? c->gameObject().GetComponentInParent<T>() : nullptr; };
    // Kept between calls (the buttons ask every frame), so a frame allocates nothing here.
    static std::vector<RaycastHit> hits;
    static std::vector<Collider*> nearby;
    // SphereCastAll comes nearest first.
    Physics::SphereCastAll(origin, sphereRadius, forward, hits, maxDistance, mask, triggers);
    for (const RaycastHit& hit : hits)
        if (T* found = of(hit.collider)) return found;
    const Vec3 centre = origin + forward * std::min(maxDistance, 1.5f);
    Physics::OverlapSphere(centre, 0.75f * sphereRadius, nearby, mask, triggers);
    for (const Collider* c : nearby)
        if (T* found = of(c)) return found;
    RaycastHit hit;
    if (Physics::Raycast(origin, forward, hit, maxDistance, mask, triggers)) return of(hit.collider);
    return nullptr;
}
