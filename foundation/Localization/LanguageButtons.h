// LanguageButtons: four buttons for fixed languages and one for automatic detection. Each does
// nothing without a localization service; detection never raises the language-changed event.
#pragma once

#include "engine/core/Behaviour.h"

class LanguageButtons : public engine::Behaviour {
public:
    void SetTurkish();
    void SetEnglish();
    void SetFrench();
    void SetGerman();
    void AutoDetect();
};
