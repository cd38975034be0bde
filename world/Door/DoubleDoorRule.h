// DoubleDoorRule: the one rule both double doors follow when used, as a plain decision so it can
// be tested without a scene. Checked in order: the lock (whatever the type), stuck, planks, then
// the door simply toggles.
#pragma once

#include <string_view>

#include "world/Door/DoorType.h"
#include "world/Info/InfoImportance.h"

struct DoubleDoorDecision {
    enum class Action { Nothing, Refuse, BreakPlanksAndToggle, Toggle };
    Action action = Action::Nothing;
    std::string_view message;  // empty: no message
    InfoImportance level = InfoImportance::Normal;
};

DoubleDoorDecision DecideDoubleDoor(DoorType type, bool isLocked, bool planksLeft, bool requiresHammer,
                                    bool hammerHeld);

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Prefab;
template <class T>
class Ref;
template <class T>
class AssetRef;
}  // namespace engine

// Breaks both leaves' planks: the effect at each plank that exists, the plank destroyed, then the
// break sound once on `source` when both exist.
void BreakDoubleDoorPlanks(engine::Ref<engine::GameObject>& left, engine::Ref<engine::GameObject>& right,
                           const engine::AssetRef<engine::Prefab>& effect, engine::AudioSource* source,
                           const engine::AssetRef<engine::AudioClip>& sound);

// The hammer in the scene's tool inventory; false without one.
bool HammerHeld();
