// HidePromptUI: a label that tells the keyboard player what E does at a hide spot, "E: Dolaba Gir"
// outside and "E: Dolaptan Çık" while that player is hidden.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}
class PlayerHideController;

class HidePromptUI : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<PlayerHideController> player;

    void Update() override;
};
