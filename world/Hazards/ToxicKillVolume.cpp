/*
 * Kills a tagged player on trigger entry and uses cooldown_ to swallow repeated entries.
 * OnTriggerEnter resolves the collider to a player, checks the list, adds the player and starts
 * CoKill. CoKill plays the effects, kills, waits and takes the player off the list again.
 */
#include "world/Hazards/ToxicKillVolume.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "world/Hazards/HazardDeath.h"

using namespace engine;

ENGINE_COMPONENT(ToxicKillVolume) {
    type.Field("playerTag", &ToxicKillVolume::playerTag);
    type.Field("retriggerDelay", &ToxicKillVolume::retriggerDelay);
    type.Field("deathSfx", &ToxicKillVolume::deathSfx);
    type.Field("deathVfxPrefab", &ToxicKillVolume::deathVfxPrefab);
}

GameObject* ToxicKillVolume::FindPlayerRoot(Collider& other) const {
    GameObject& own = other.gameObject();
    if (own.CompareTag(playerTag)) return &own;
    GameObject* candidate = nullptr;
    // When there is a rigid body, the hierarchy root is not tried, so the tag has to sit on the
    // collider's own object or on the body's object.
    if (Rigidbody* body = other.attachedRigidbody()) {
        candidate = &body->gameObject();
    } else {
        candidate = &other.transform().root()->gameObject();
    }
    return candidate->CompareTag(playerTag) ? candidate : nullptr;
}

bool ToxicKillVolume::IsCoolingDown(const GameObject& player) const {
    return std::any_of(cooldown_.begin(), cooldown_.end(),
                       [&](const Ref<GameObject>& r) { return r.Get() == &player; });
}

void ToxicKillVolume::OnTriggerEnter(Collider& other) {
    GameObject* player = FindPlayerRoot(other);
    if (!player || IsCoolingDown(*player)) return;
    // Entries of destroyed players read as null; drop them before adding.
    std::erase_if(cooldown_, [](const Ref<GameObject>& r) { return r.Get() == nullptr; });
    // Listed before the kill starts, so a second collider of the same player that enters meanwhile
    // is turned away.
    cooldown_.emplace_back(player);
    StartTask(CoKill(Ref<GameObject>(player)));
}

Task ToxicKillVolume::CoKill(Ref<GameObject> player) {
    if (deathSfx) AudioSource::PlayClipAtPoint(deathSfx, transform().position(), 1.0f);
    if (GameObject* p = player.Get()) {
        if (const Prefab* vfx = deathVfxPrefab.Get())
            Instantiate(*vfx, p->transform().position(), Quat(1, 0, 0, 0));
        KillPlayerByHazard(*p);
    }
    co_await WaitSeconds(retriggerDelay);
    // If the player was destroyed during the wait, both sides read null and this removes the dead
    // entries instead.
    std::erase_if(cooldown_, [&](const Ref<GameObject>& r) { return r.Get() == player.Get(); });
}
