// ShowOncePanel: an intro panel shown at start until the player dismisses it once with its button;
// the dismissal is stored as "IntroPanelShown" = 1.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
}

class ShowOncePanel : public engine::Behaviour {
public:
    static constexpr const char* PrefKey = "IntroPanelShown";

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Button> okButton;

    void DismissPanel();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Subscription clicks_;
};
