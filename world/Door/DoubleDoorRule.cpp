/*
 * Turns a door's state into a refusal, a toggle or a plank break, and carries out that break.
 * DecideDoubleDoor changes nothing in the scene: its caller supplies the facts, for which
 * HammerHeld can look up the tool, and has to act on the returned action.
 */
#include "world/Door/DoubleDoorRule.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefab.h"
#include "world/Keys/ToolInventory.h"

using namespace engine;

DoubleDoorDecision DecideDoubleDoor(DoorType type, bool isLocked, bool planksLeft, bool requiresHammer,
                                    bool hammerHeld) {
    using A = DoubleDoorDecision::Action;
    // The flag decides here, not the type: a Locked or CodeLocked door with isLocked false reaches
    // the plain toggle below.
    if (isLocked) {
        if (type == DoorType::CodeLocked)
            return {A::Refuse, "Kapı şifre ile açılmalı.", InfoImportance::Important};
        return {A::Refuse, "Kapı kilitli.", InfoImportance::Important};
    }
    switch (type) {
        case DoorType::Stuck:
            return {A::Refuse, "Kapı sıkışmış. Açılmıyor.", InfoImportance::Normal};
        case DoorType::Blocked:
            if (planksLeft) {
                // With requiresHammer false the planks give way without any tool.
                if (requiresHammer && !hammerHeld)
                    return {A::Refuse, "Kapı tahtalı. Çekiç gerekli!", InfoImportance::Critical};
                return {A::BreakPlanksAndToggle, "Tahtalar kırıldı.", InfoImportance::Normal};
            }
            return {A::Toggle, {}, InfoImportance::Normal};
        case DoorType::Normal:
        case DoorType::Locked:
        case DoorType::CodeLocked:
            return {A::Toggle, {}, InfoImportance::Normal};
    }
    return {};
}

void BreakDoubleDoorPlanks(Ref<GameObject>& left, Ref<GameObject>& right, const AssetRef<Prefab>& effect,
                           AudioSource* source, const AssetRef<AudioClip>& sound) {
    // Pointers, so that Reset empties the caller's own references and a second call finds no plank
    // to break.
    for (Ref<GameObject>* plank : {&left, &right}) {
        GameObject* go = plank->Get();
        if (!go) continue;
        if (const Prefab* prefab = effect.Get())
            Instantiate(*prefab, go->transform().position(), Quat(1, 0, 0, 0));
        Destroy(go);
        plank->Reset();
    }
    // Outside the loop, so two planks still give one sound.
    if (source && sound) source->PlayOneShot(sound);
}

bool HammerHeld() {
    const ToolInventory* tools = ToolInventory::Current();
    return tools && tools->HasTool("Hammer");
}
