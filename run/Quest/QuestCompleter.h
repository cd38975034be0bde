// QuestCompleter: completes one quest when its operation is called, so a scene's mechanism (an
// animation event at the end of the valve room's draining, the attic hatch opening) can close the
// quest it belongs to.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class QuestCompleter : public engine::Behaviour {
public:
    std::string questID;

    // Completes `questID` in the scene's quest system; nothing without one or with a blank id.
    void Complete();
};
