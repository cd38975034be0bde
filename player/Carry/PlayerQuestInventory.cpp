/*
 * Stores the can as a yes or no, not a count: two AddFuelCan calls in a row allow one successful
 * TryConsumeFuelCan.
 */
#include "player/Carry/PlayerQuestInventory.h"

#include "engine/core/Reflection.h"
#include "player/Interaction/RaycastInteractor.h"

using namespace engine;

ENGINE_COMPONENT(PlayerQuestInventory) {
    type.Field("hasFuelCan", &PlayerQuestInventory::hasFuelCan);
    type.Operation("AddFuelCan", &PlayerQuestInventory::AddFuelCan);
}

void PlayerQuestInventory::AddFuelCan() {
    hasFuelCan = true;
    // The flag is already set, so without a hub only the message is lost.
    if (RaycastInteractor* hub = RaycastInteractor::Instance.Get())
        hub->ShowTemporaryInfo("Benzin bidonunu aldın.", InfoImportance::Normal, 1.2f);
}

bool PlayerQuestInventory::TryConsumeFuelCan() {
    const bool had = hasFuelCan;
    hasFuelCan = false;
    return had;
}
