/*
 * Each language button passes a fixed code to the localization service, which loads and stores it
 * and raises the language-changed event so that listening widgets follow.
 */
#include "foundation/Localization/LanguageButtons.h"

#include "engine/core/Reflection.h"
#include "foundation/Localization/LocalizationManager.h"

ENGINE_COMPONENT(LanguageButtons) {
    type.Operation("SetTurkish", &LanguageButtons::SetTurkish);
    type.Operation("SetEnglish", &LanguageButtons::SetEnglish);
    type.Operation("SetFrench", &LanguageButtons::SetFrench);
    type.Operation("SetGerman", &LanguageButtons::SetGerman);
    type.Operation("AutoDetect", &LanguageButtons::AutoDetect);
}

namespace {
void Set(const char* code) {
    if (LocalizationManager* m = LocalizationManager::Instance.Get()) m->SetLanguage(code, true);
}
}  // namespace

void LanguageButtons::SetTurkish() {
    Set("tr");
}
void LanguageButtons::SetEnglish() {
    Set("en");
}
void LanguageButtons::SetFrench() {
    Set("fr");
}
void LanguageButtons::SetGerman() {
    Set("de");
}
// Detection also stores its result, so it replaces a language the player chose earlier.
void LanguageButtons::AutoDetect() {
    if (LocalizationManager* m = LocalizationManager::Instance.Get()) m->AutoDetectLanguage();
}
