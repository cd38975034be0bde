/*
 * Passes the player's trigger events on to the current AmbienceDirector and ignores other
 * colliders. The zone keeps no playback state: loops and fades belong to the director, and without
 * one the events do nothing.
 */
#include "foundation/Audio/AmbienceZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "foundation/Audio/AmbienceDirector.h"

using namespace engine;

ENGINE_COMPONENT(AmbienceZone) {
    type.Field("ambienceKey", &AmbienceZone::ambienceKey);
    type.Field("sfxPoint", &AmbienceZone::sfxPoint);
    type.Operation("Reset", &AmbienceZone::Reset);
}

// Read at the moment of entry, so a moved point counts from the next entry on.
Vec3 AmbienceZone::SoundPoint() const {
    if (Transform* point = sfxPoint.Get()) return point->position();
    return transform().position();
}

void AmbienceZone::Reset() {
    if (Collider* c = GetComponent<Collider>()) c->SetIsTrigger(true);
}

void AmbienceZone::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (AmbienceDirector* director = AmbienceDirector::Instance.Get())
        director->EnterZone(ambienceKey, SoundPoint());
}

void AmbienceZone::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (AmbienceDirector* director = AmbienceDirector::Instance.Get()) director->ExitZone();
}
