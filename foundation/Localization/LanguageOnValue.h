// LanguageOnValue: sets its language when the toggle on its object is switched on.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class LanguageOnValue : public engine::Behaviour {
public:
    std::string code = "tr";

    void Awake() override;

private:
    engine::Subscription changed_;
};
