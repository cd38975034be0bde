/*
 * Joins the toggle, the stored setting and the counter. Awake pushes the stored value to the other
 * two; after that each toggle change goes through OnToggleChanged, which stores it first and then
 * applies it to the counter, if there is one.
 */
#include "foundation/UI/FpsToggleBinder.h"

#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Toggle.h"
#include "foundation/UI/FpsCounter.h"
#include "foundation/UI/FpsSetting.h"

using namespace engine;

ENGINE_COMPONENT(FpsToggleBinder) {
    type.Field("toggle", &FpsToggleBinder::toggle);
    type.Field("counter", &FpsToggleBinder::counter);
}

void FpsToggleBinder::Awake() {
    if (!toggle) toggle = GetComponent<Toggle>();
    if (!counter) counter = FindObjectOfType<FpsCounter>(true);
    const bool on = FpsSetting::Enabled();
    if (Toggle* t = toggle.Get()) {
        // Set before the listener is added, so this does not store the setting again.
        t->SetIsOn(on);
        Ref<FpsToggleBinder> self(this);
        subscription_ = t->onValueChanged.AddListener([self](bool value) {
            if (FpsToggleBinder* b = self.Get()) b->OnToggleChanged(value);
        });
    }
    if (FpsCounter* c = counter.Get()) c->ApplyVisibility(on);
}

void FpsToggleBinder::OnDestroy() {
    subscription_.Reset();
}

void FpsToggleBinder::OnToggleChanged(bool on) {
    FpsSetting::SetEnabled(on);
    if (FpsCounter* c = counter.Get()) c->ApplyVisibility(on);
}
