// ToolInventory: the string tool ids ("Hammer") the player has picked up in this scene, separate
// from the tool held in the hand. One per scene ("first wins"); blocked doors ask it for "Hammer".
// Instance reads as none once its object is destroyed.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

class ToolInventory : public engine::Behaviour {
public:
    static engine::Ref<ToolInventory> Instance;

    std::set<std::string, std::less<>> tools;

    // Adds the id (a repeat changes nothing) and always logs "Tool added: <id>".
    void AddTool(std::string_view toolID);
    bool HasTool(std::string_view toolID) const;
    // The live instance, or null (also while it is being destroyed).
    static ToolInventory* Current();

    void Awake() override;
};
