/*
 * Forwards a language code from a UI event, or a request for detection, to the localization
 * service. Both store the resulting language, but only the code raises the language-changed event.
 */
#include "foundation/Localization/LanguageUI.h"

#include "engine/core/Reflection.h"
#include "foundation/Localization/LocalizationManager.h"

ENGINE_COMPONENT(LanguageUI) {
    type.Operation("SetLanguageByCode", &LanguageUI::SetLanguageByCode);
    type.Operation("AutoDetect", &LanguageUI::AutoDetect);
}

void LanguageUI::SetLanguageByCode(std::string code) {
    if (LocalizationManager* m = LocalizationManager::Instance.Get()) m->SetLanguage(std::move(code), true);
}

void LanguageUI::AutoDetect() {
    if (LocalizationManager* m = LocalizationManager::Instance.Get()) m->AutoDetectLanguage();
}
