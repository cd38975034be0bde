#include "world/Keys/KeyItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "foundation/Audio/AudioManager.h"
#include "world/Keys/KeyInventory.h"

using namespace engine;

ENGINE_COMPONENT(KeyItem) {
    type.Field("keyID", &KeyItem::keyID);
    type.Field("questToComplete", &KeyItem::questToComplete);
    type.Operation("Collect", &KeyItem::Collect);
}

void KeyItem::Collect() {
    if (IsDestroyRequested() || gameObject().IsDestroyRequested()) return;
    KeyInventory* inventory = KeyInventory::Current();
    if (!inventory) {
        Log::Warning("[KeyItem] no KeyInventory in the scene; key '" + keyID + "' left in place");
        return;
    }
    inventory->AddKey(keyID);
    // The quest system reports questToComplete once it exists in the scene.
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayUI("key_sound");
    Destroy(&gameObject());
}
