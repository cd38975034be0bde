/*
 * Listens to the toggle beside it and passes its code to the localization service when that goes
 * on.
 */
#include "foundation/Localization/LanguageOnValue.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Toggle.h"
#include "foundation/Localization/LocalizationManager.h"

using namespace engine;

ENGINE_COMPONENT(LanguageOnValue) {
    type.Field("code", &LanguageOnValue::code);
}

void LanguageOnValue::Awake() {
    Toggle* toggle = GetComponent<Toggle>();
    if (!toggle) return;
    // The listener holds a checked reference, so a call after this component is gone does nothing.
    Ref<LanguageOnValue> self(this);
    changed_ = toggle->onValueChanged.AddListener([self](bool on) {
        LanguageOnValue* me = self.Get();
        if (!me || !on) return;
        if (LocalizationManager* m = LocalizationManager::Instance.Get()) m->SetLanguage(me->code, true);
    });
}
