/*
 * Tells whether a drop can make a pickup and registers the record's fields by name for reflection;
 * a field added to the struct stays unknown to reflection until it has a line here too.
 */
#include "player/Tools/ToolDef.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

using namespace engine;

bool ToolDef::HasPickupTemplate() const {
    // Either source is enough, a prefab asset or a hidden scene copy; with neither set the answer
    // is false.
    return static_cast<bool>(pickupPrefab) || pickupTemplate.Get() != nullptr;
}

void ToolDef::Reflect(StructBuilder<ToolDef>& s) {
    s.Field("type", &ToolDef::type);
    s.Field("handPrefab", &ToolDef::handPrefab);
    s.Field("damage", &ToolDef::damage);
    s.Field("cooldown", &ToolDef::cooldown);
    s.Field("swingSfx", &ToolDef::swingSfx);
    s.Field("swingTrigger", &ToolDef::swingTrigger);
    s.Field("swingAnimState", &ToolDef::swingAnimState);
    s.Field("hitDelay", &ToolDef::hitDelay);
    s.Field("pickupPrefab", &ToolDef::pickupPrefab);
    s.Field("pickupTemplate", &ToolDef::pickupTemplate);
    s.Field("handScale", &ToolDef::handScale);
    s.Field("handPosOffset", &ToolDef::handPosOffset);
    s.Field("handEulerOffset", &ToolDef::handEulerOffset);
    s.Field("useTrigger", &ToolDef::useTrigger);
    s.Field("useAnimState", &ToolDef::useAnimState);
}
