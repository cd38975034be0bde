// LocalizedDropdownOptions: writes a dropdown's option labels from language-file keys (one key per
// option, in order) and rewrites them when the language changes. The chosen value is kept.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Dropdown;
}

class LocalizedDropdownOptions : public engine::Behaviour {
public:
    engine::Ref<engine::Dropdown> dropdown;  // the dropdown on its own object when not set
    std::vector<std::string> optionKeys;

    // Sets the options to the keys' texts (when there is a localization service and keys).
    void Apply();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription languageChanged_;
};
