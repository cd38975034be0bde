// ToolDef: everything the game knows about one hand tool: its models, its swing (damage, cooldown,
// hit delay, sound, animation) and its use animation. A plain record copied by value: the tool
// manager's library holds one per type, a pickup holds its own, and a pickup hands a copy over.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "player/Tools/ToolType.h"

namespace engine {
class GameObject;
template <class T>
class StructBuilder;
}  // namespace engine

struct ToolDef {
    ToolType type = ToolType::None;
    engine::AssetRef<engine::Prefab> handPrefab;   // model shown in hand; none: held without a model
    int damage = 1;                                // of one hit
    float cooldown = 0.7f;                         // seconds of game time between two uses
    engine::AssetRef<engine::AudioClip> swingSfx;  // one-shot at the hit point as a swing starts
    std::string swingTrigger = "Swing";
    std::string swingAnimState;                     // used when the trigger is absent
    float hitDelay = 0.15f;                         // seconds of game time from the swing to the hit
    engine::AssetRef<engine::Prefab> pickupPrefab;  // world pickup made when the tool is dropped
    // A hidden scene copy of a pickup, used instead of pickupPrefab when the pickup that handed the
    // tool over named no template (the pickup itself is destroyed when taken).
    engine::Ref<engine::GameObject> pickupTemplate;
    float handScale = 1;
    engine::Vec3 handPosOffset{0.0f};    // metres, added to the hand model's local position
    engine::Vec3 handEulerOffset{0.0f};  // degrees, applied after the hand model's local rotation
    std::string useTrigger;              // the use (button) animation
    std::string useAnimState;

    // True when a drop can make a pickup of this tool.
    bool HasPickupTemplate() const;

    static void Reflect(engine::StructBuilder<ToolDef>& s);
};
