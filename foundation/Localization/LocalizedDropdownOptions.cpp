#include "foundation/Localization/LocalizedDropdownOptions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Dropdown.h"
#include "foundation/Localization/LocalizationManager.h"

using namespace engine;

ENGINE_COMPONENT(LocalizedDropdownOptions) {
    type.Field("dropdown", &LocalizedDropdownOptions::dropdown);
    type.Field("optionKeys", &LocalizedDropdownOptions::optionKeys);
    type.Operation("Apply", &LocalizedDropdownOptions::Apply);
}

void LocalizedDropdownOptions::Awake() {
    if (!dropdown) dropdown = GetComponent<Dropdown>();
    Apply();
}

void LocalizedDropdownOptions::OnEnable() {
    Apply();
    if (LocalizationManager* m = LocalizationManager::Instance.Get()) {
        Ref<LocalizedDropdownOptions> self(this);
        languageChanged_ = m->OnLanguageChanged.Subscribe([self] {
            if (LocalizedDropdownOptions* o = self.Get()) o->Apply();
        });
    }
}

void LocalizedDropdownOptions::OnDisable() {
    languageChanged_.Reset();
}

void LocalizedDropdownOptions::Apply() {
    const LocalizationManager* m = LocalizationManager::Instance.Get();
    Dropdown* d = dropdown.Get();
    if (!m || !d || optionKeys.empty()) return;
    std::vector<std::string> labels;
    labels.reserve(optionKeys.size());
    for (const std::string& key : optionKeys)
        labels.push_back(m->Get(key));
    d->options = std::move(labels);
    d->RefreshShownValue();
}
