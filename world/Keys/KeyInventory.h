// KeyInventory: the key ids the player has picked up in this scene. One per scene ("first wins":
// a later duplicate destroys its own object); locked doors ask it for their key id. Instance reads
// as none once its object is destroyed.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

class KeyInventory : public engine::Behaviour {
public:
    static engine::Ref<KeyInventory> Instance;

    std::set<std::string, std::less<>> keys;

    // Adds a new id (logging "Anahtar eklendi: <id>"); a repeated id changes nothing and logs nothing.
    void AddKey(std::string_view id);
    // Exact, case-sensitive comparison.
    bool HasKey(std::string_view id) const;
    // The live instance, or null (also while it is being destroyed).
    static KeyInventory* Current();

    void Awake() override;
};
