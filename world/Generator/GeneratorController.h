// GeneratorController: the generator the lever needs. Fuelled from the carried fuel can (the
// action button), it starts once: the running sound, its "On" animation and its powered event.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"

namespace engine {
class Animator;
}
class PlayerGearCarrier;

class GeneratorController : public engine::Behaviour {
public:
    bool IsPowered = false;
    std::string needFuelMsg = "Benzin bulmalısın.";
    std::string poweredMsg = "Jeneratör çalışıyor.";  // the hub's prompt while running
    bool destroyFuelOnUse = true;
    bool consumeOnce = true;
    engine::Ref<engine::Animator> animator;
    std::string powerOnTrigger = "On";
    engine::AssetRef<engine::AudioClip> powerOnSfx;
    engine::EventList<> OnPowered;

    // True when the generator runs afterwards; a fuel can in hand is used up.
    [[nodiscard]] bool TryFuelFromCarrier(PlayerGearCarrier* carrier);
    void PowerUp();
};
