// PlayerQuestInventory: a flag for a collected fuel can, for scene content that wants one without
// carrying the can in hand.
#pragma once

#include "engine/core/Behaviour.h"

class PlayerQuestInventory : public engine::Behaviour {
public:
    bool hasFuelCan = false;

    void AddFuelCan();
    // Whether a can was there; the flag is cleared.
    [[nodiscard]] bool TryConsumeFuelCan();
};
