// LocalizedText: shows one language-file key's text on the label of its object and refreshes it
// when the language changes. A label whose key is empty is never touched.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class LocalizedText : public engine::Behaviour {
public:
    std::string key;

    // Sets the label to the key's text (when there is a localization service and a key).
    void Apply();
    void SetKey(std::string newKey, bool applyNow = true);
    // For designer event lists: sets the key and applies it.
    void UI_SetKey(std::string newKey) { SetKey(std::move(newKey), true); }
    // Applies every LocalizedText of the loaded scenes, inactive ones too.
    static void ForceRefreshAll();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Text> label_;
    engine::Subscription languageChanged_;
};
