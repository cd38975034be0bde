#include "engine/core/EventList.h"

namespace engine::detail {

void CallEventListEntry(const EventListEntry& entry, const OperationArg& dynamicValue) {
    GameObject* go = entry.target.Get();
    if (!go) return;  // a target destroyed at run time is skipped silently, like a missing listener
    Component* c = go->GetComponent(entry.component);
    if (!c) {
        Log::Warning("[EventList] '" + go->name() + "' has no " + entry.component);
        return;
    }
    if (!TypeRegistry::Call(*c, entry.operation, entry.dynamic ? dynamicValue : entry.argument))
        Log::Warning("[EventList] " + entry.component + " has no operation '" + entry.operation + "'");
}

}  // namespace engine::detail
