/*
 * Keeps one toggle in step with a choice between two languages. Both directions of the toggle set
 * a language, and the service's event brings the toggle back in line through Sync.
 */
#include "foundation/Localization/LanguageToggle.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Toggle.h"
#include "foundation/Localization/LocalizationManager.h"

using namespace engine;

ENGINE_COMPONENT(LanguageToggle) {
    type.Field("onLang", &LanguageToggle::onLang);
    type.Field("offLang", &LanguageToggle::offLang);
    type.Operation("Sync", &LanguageToggle::Sync);
}

void LanguageToggle::Awake() {
    toggle_ = GetComponent<Toggle>();
    if (Toggle* t = toggle_.Get()) {
        Ref<LanguageToggle> self(this);
        changed_ = t->onValueChanged.AddListener([self](bool on) {
            if (LanguageToggle* me = self.Get()) me->OnToggle(on);
        });
    }
}

void LanguageToggle::OnEnable() {
    LocalizationManager* m = LocalizationManager::Instance.Get();
    if (Toggle* t = toggle_.Get()) {
        std::string current = m ? m->CurrentLanguageCode() : std::string();
        // Without a service or a current language the toggle takes the state of `offLang`.
        if (current.empty()) current = offLang;
        suppress_ = true;
        t->SetIsOnWithoutNotify(current == onLang);
        suppress_ = false;
    }
    if (m) {
        Ref<LanguageToggle> self(this);
        languageChanged_ = m->OnLanguageChanged.Subscribe([self] {
            if (LanguageToggle* me = self.Get()) me->Sync();
        });
    }
}

void LanguageToggle::OnDisable() {
    languageChanged_.Reset();
}

// Any language other than `onLang` shows as off: with the default codes, a current "fr" looks the
// same as "en".
void LanguageToggle::Sync() {
    const LocalizationManager* m = LocalizationManager::Instance.Get();
    Toggle* t = toggle_.Get();
    if (!m || !t) return;
    suppress_ = true;
    t->SetIsOnWithoutNotify(m->CurrentLanguageCode() == onLang);
    suppress_ = false;
}

void LanguageToggle::OnToggle(bool on) {
    // Both states set a language here, so a handler run caused by showing the state must stop at
    // this point, or it would change the language.
    if (suppress_) return;
    if (LocalizationManager* m = LocalizationManager::Instance.Get())
        m->SetLanguage(on ? onLang : offLang, true);
}
