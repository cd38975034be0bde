#include "foundation/Localization/LocalizedText.h"

#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "foundation/Localization/LocalizationManager.h"

using namespace engine;

ENGINE_COMPONENT(LocalizedText) {
    type.Field("key", &LocalizedText::key);
    type.Operation("Apply", &LocalizedText::Apply);
    type.Operation("SetKey", &LocalizedText::UI_SetKey);
}

void LocalizedText::Awake() {
    label_ = GetComponent<Text>();
    Apply();
}

void LocalizedText::OnEnable() {
    Apply();
    if (LocalizationManager* m = LocalizationManager::Instance.Get()) {
        Ref<LocalizedText> self(this);
        languageChanged_ = m->OnLanguageChanged.Subscribe([self] {
            if (LocalizedText* t = self.Get()) t->Apply();
        });
    }
}

void LocalizedText::OnDisable() {
    languageChanged_.Reset();
}

void LocalizedText::Apply() {
    const LocalizationManager* m = LocalizationManager::Instance.Get();
    if (!m || key.empty()) return;
    if (!label_) label_ = GetComponent<Text>();
    if (Text* t = label_.Get()) t->text = m->Get(key);
}

void LocalizedText::SetKey(std::string newKey, bool applyNow) {
    key = std::move(newKey);
    if (applyNow) Apply();
}

void LocalizedText::ForceRefreshAll() {
    for (LocalizedText* t : FindObjectsOfType<LocalizedText>(true))
        t->Apply();
}
