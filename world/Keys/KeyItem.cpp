/*
 * Turns a key in the world into an id in KeyInventory, then reports the quest, plays the sound and
 * destroys the object. The inventory is looked up first, so a failed pick-up has no side effects.
 */
#include "world/Keys/KeyItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "foundation/Audio/AudioManager.h"
#include "run/Quest/QuestSystem.h"
#include "world/Keys/KeyInventory.h"

using namespace engine;

ENGINE_COMPONENT(KeyItem) {
    type.Field("keyID", &KeyItem::keyID);
    type.Field("questToComplete", &KeyItem::questToComplete);
    type.Operation("Collect", &KeyItem::Collect);
}

void KeyItem::Collect() {
    // A second Collect after destruction was requested stops here, so quest and sound are not
    // repeated.
    if (IsDestroyRequested() || gameObject().IsDestroyRequested()) return;
    KeyInventory* inventory = KeyInventory::Current();
    if (!inventory) {
        Log::Warning("[KeyItem] no KeyInventory in the scene; key '" + keyID + "' left in place");
        return;
    }
    inventory->AddKey(keyID);
    // An empty questToComplete means the key reports no quest.
    if (QuestSystem* quests = QuestSystem::Instance.Get(); quests && !questToComplete.empty())
        quests->CompleteQuest(questToComplete);
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayUI("key_sound");
    Destroy(&gameObject());
}
