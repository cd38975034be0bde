// LanguageToggle: one toggle for two languages: on is `onLang`, off is `offLang`. It shows the
// current language, following language changes made elsewhere.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Toggle;
}

class LanguageToggle : public engine::Behaviour {
public:
    std::string onLang = "tr";
    std::string offLang = "en";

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
