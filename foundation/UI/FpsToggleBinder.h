// FpsToggleBinder: the settings toggle of the frames-per-second display. Shows the stored setting
// and stores the player's change, showing or hiding the counter at once.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Toggle;
}
class FpsCounter;

class FpsToggleBinder : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> toggle;  // none: the toggle on this object
    engine::Ref<FpsCounter> counter;     // none: the first counter in the loaded scenes, inactive too

    void Awake() override;
    void OnDestroy() override;

private:
    void OnToggleChanged(bool on);
    engine::Subscription subscription_;
};
