/*
 * Moves a tool id from a world object into ToolInventory and then destroys that object, in this
 * order, so the id is stored before the item goes.
 */
#include "world/Keys/ToolItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "world/Keys/ToolInventory.h"

using namespace engine;

ENGINE_COMPONENT(ToolItem) {
    type.Field("toolID", &ToolItem::toolID);
    type.Operation("Collect", &ToolItem::Collect);
}

void ToolItem::Collect() {
    // Blocks a repeated Collect on an item that is already queued for destruction.
    if (IsDestroyRequested() || gameObject().IsDestroyRequested()) return;
    ToolInventory* inventory = ToolInventory::Current();
    if (!inventory) {
        Log::Warning("[ToolItem] no ToolInventory in the scene; '" + toolID + "' left in place");
        return;
    }
    inventory->AddTool(toolID);
    Destroy(&gameObject());
}
