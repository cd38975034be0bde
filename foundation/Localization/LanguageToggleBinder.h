// LanguageToggleBinder: makes a set of language toggles one exclusive group with exactly one
// toggle on: the first that is on stays on, or the first toggle when none is.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Toggle;
class ToggleGroup;
}  // namespace engine

class LanguageToggleBinder : public engine::Behaviour {
public:
    engine::Ref<engine::ToggleGroup> languageGroup;            // none: the group on this object
    std::vector<engine::Ref<engine::Toggle>> languageToggles;  // none: every toggle below, inactive too

    void Awake() override;
};
