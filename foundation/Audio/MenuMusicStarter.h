// MenuMusicStarter: starts the main-menu music when its scene starts.
#pragma once

#include "engine/core/Behaviour.h"

class MenuMusicStarter : public engine::Behaviour {
public:
    void Start() override;
};
