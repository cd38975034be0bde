/*
 * Turns a physics impact into a noise on NoiseSystem, with a sound, added drag and a delayed
 * removal. Start first excludes the player's colliders, so that contact with the player does not
 * count as an impact.
 */
#include "enemy/Noise/NoiseThrowable.h"

#include <vector>

#include "enemy/Noise/NoiseSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

ENGINE_COMPONENT(NoiseThrowable) {
    type.Field("loudness", &NoiseThrowable::loudness);
    type.Field("noiseOnFirstImpactOnly", &NoiseThrowable::noiseOnFirstImpactOnly);
    type.Field("impactSfx", &NoiseThrowable::impactSfx);
    type.Field("destroyAfter", &NoiseThrowable::destroyAfter);
}

void NoiseThrowable::IgnoreCollisionsWith(GameObject& root) {
    std::vector<Collider*> mine, theirs;
    GetComponentsInChildren<Collider>(mine, true);
    root.GetComponentsInChildren<Collider>(theirs, true);
    // Collisions are ignored per pair, so two colliders here and three there take six calls.
    // Colliders added to either object later are not covered.
    for (Collider* a : mine)
        for (Collider* b : theirs)
            Physics::IgnoreCollision(*a, *b, true);
}

void NoiseThrowable::Start() {
    if (GameObject* player = GameObject::FindWithTag("Player")) IgnoreCollisionsWith(*player);
}

void NoiseThrowable::OnCollisionEnter(const Collision& collision) {
    // With noiseOnFirstImpactOnly off, each new contact goes through all the steps below again.
    if (noiseOnFirstImpactOnly && triggered_) return;
    triggered_ = true;
    // A collision may carry no contact points; the object's own position then stands in.
    const Vec3 point = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
    Log::Info(Format("[NoiseThrowable] Impact at ({0:F2}, {1:F2}, {2:F2}), loudness={3}", point.x, point.y,
                     point.z, loudness));
    NoiseSystem::Emit(point, loudness);
    if (impactSfx) AudioSource::PlayClipAtPoint(impactSfx, point);
    if (Rigidbody* rb = GetComponent<Rigidbody>()) rb->SetDrag(2.5f);
    if (destroyAfter > 0) Destroy(&gameObject(), destroyAfter);
}
