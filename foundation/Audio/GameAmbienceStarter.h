// GameAmbienceStarter: a simpler ambience than the director: starts a list of fixed looping
// ambiences when its scene starts (at library volume, no fade) and gives them back when destroyed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "foundation/Audio/AudioHandle.h"

class GameAmbienceStarter : public engine::Behaviour {
public:
    std::vector<std::string> ambienceKeys{"ambience_factory"};
    // Optional, matched to the keys by index; a key without a point plays at the starter.
    std::vector<engine::Ref<engine::Transform>> points;
    float musicFadeOut = 1;  // seconds, real time

    const std::vector<AudioHandle>& loops() const { return loops_; }

    void Start() override;
    void OnDestroy() override;

private:
    std::vector<AudioHandle> loops_;
};
