/*
 * Holds the collected tool ids in a set reached through Current, after Awake has claimed the
 * static reference. Current gives null for an instance whose component or object is queued for
 * destruction.
 */
#include "world/Keys/ToolInventory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"

using namespace engine;

Ref<ToolInventory> ToolInventory::Instance;

ENGINE_COMPONENT(ToolInventory) {
    type.Order(-50);
}

ToolInventory* ToolInventory::Current() {
    ToolInventory* inv = Instance.Get();
    return inv && !inv->IsDestroyRequested() && !inv->gameObject().IsDestroyRequested() ? inv : nullptr;
}

void ToolInventory::Awake() {
    // Comparing against Current rather than Instance lets a new inventory replace one that is
    // already being destroyed.
    ToolInventory* current = Current();
    if (current && current != this) {
        Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void ToolInventory::AddTool(std::string_view toolID) {
    tools.emplace(toolID);
    Log::Info("Tool added: " + std::string(toolID));
}

bool ToolInventory::HasTool(std::string_view toolID) const {
    return tools.find(toolID) != tools.end();
}
