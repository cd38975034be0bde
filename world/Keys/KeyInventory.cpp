/*
 * Keeps the collected key ids in one set behind a static reference that Awake claims. Current
 * filters that reference, so an instance already queued for destruction is no longer handed out.
 */
#include "world/Keys/KeyInventory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"

using namespace engine;

Ref<KeyInventory> KeyInventory::Instance;

ENGINE_COMPONENT(KeyInventory) {
    type.Order(-50);
}

KeyInventory* KeyInventory::Current() {
    KeyInventory* inv = Instance.Get();
    return inv && !inv->IsDestroyRequested() && !inv->gameObject().IsDestroyRequested() ? inv : nullptr;
}

void KeyInventory::Awake() {
    // An old instance on its way out reads as none here, so a new one can take over at once.
    KeyInventory* current = Current();
    if (current && current != this) {
        Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void KeyInventory::AddKey(std::string_view id) {
    // The set's transparent std::less<> lets find take the string_view directly, without building
    // a std::string.
    if (keys.find(id) != keys.end()) return;
    keys.emplace(id);
    Log::Info("Anahtar eklendi: " + std::string(id));
}

bool KeyInventory::HasKey(std::string_view id) const {
    return keys.find(id) != keys.end();
}
