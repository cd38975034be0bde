// AudioListener: the ears of the scene; put it on the main camera. The mix is heard from its
// transform's world position and rotation (the most recently enabled listener wins; with none,
// from the world origin facing +Z). It has no designer fields.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener final : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
