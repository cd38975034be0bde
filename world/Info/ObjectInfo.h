// ObjectInfo: the text the interaction prompt shows on the info line while the player aims at this
// object, and its importance (the colour). Doors overwrite it with their refusal messages, so the
// prompt keeps repeating why a door will not open.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "world/Info/InfoImportance.h"

class ObjectInfo : public engine::Behaviour {
public:
    std::string infoText;
    InfoImportance importance = InfoImportance::Normal;
};
