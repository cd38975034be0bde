// LanguageUI: sets the language a button's event names, or detects it. Nothing without a
// localization service; detection never raises the language-changed event.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class LanguageUI : public engine::Behaviour {
public:
    void SetLanguageByCode(std::string code);
    void AutoDetect();
};
