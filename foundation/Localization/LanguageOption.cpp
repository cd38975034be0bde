/*
 * Keeps one toggle in step with one language, in both directions. Switching it on sets the
 * language in the service; the service then raises its event, and every enabled option runs Sync
 * to show whether it is the current one.
 */
#include "foundation/Localization/LanguageOption.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Toggle.h"
#include "foundation/Localization/LocalizationManager.h"

using namespace engine;

ENGINE_COMPONENT(LanguageOption) {
    type.Field("langCode", &LanguageOption::langCode);
    type.Operation("Sync", &LanguageOption::Sync);
}

void LanguageOption::Awake() {
    toggle_ = GetComponent<Toggle>();
    if (Toggle* t = toggle_.Get()) {
        Ref<LanguageOption> self(this);
        changed_ = t->onValueChanged.AddListener([self](bool on) {
            if (LanguageOption* me = self.Get()) me->OnToggle(on);
        });
    }
}

void LanguageOption::OnEnable() {
    if (LocalizationManager* m = LocalizationManager::Instance.Get()) {
        Ref<LanguageOption> self(this);
        languageChanged_ = m->OnLanguageChanged.Subscribe([self] {
            if (LanguageOption* me = self.Get()) me->Sync();
        });
    }
    // Language changes made while this was disabled were not heard, so the toggle catches up here.
    Sync();
}

void LanguageOption::OnDisable() {
    languageChanged_.Reset();
}

void LanguageOption::Sync() {
    const LocalizationManager* m = LocalizationManager::Instance.Get();
    Toggle* t = toggle_.Get();
    if (!m || !t) return;
    suppress_ = true;
    t->SetIsOnWithoutNotify(m->CurrentLanguageCode() == langCode);
    suppress_ = false;
}

// Going off sets nothing: the option that goes on names the new language. Changes made by Sync
// itself are ignored too.
void LanguageOption::OnToggle(bool on) {
    if (!on || suppress_) return;
    if (LocalizationManager* m = LocalizationManager::Instance.Get()) m->SetLanguage(langCode, true);
}
