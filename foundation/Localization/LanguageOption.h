// LanguageOption: one toggle per language. Switched on it sets its language; it shows on exactly
// while its language is the current one, following language changes made elsewhere.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Toggle;
}

class LanguageOption : public engine::Behaviour {
public:
    std::string langCode = "tr";

    // Shows the current language on the toggle without raising its event.
    void Sync();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnToggle(bool on);

    engine::Ref<engine::Toggle> toggle_;
    bool suppress_ = false;
    engine::Subscription changed_;
    engine::Subscription languageChanged_;
};
