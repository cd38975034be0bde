// RectMask2D: clips the graphics under it (and pointer hits on them) to its own rectangle, as an
// axis-aligned screen rectangle. Scroll views put one on their viewport.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class RectMask2D final : public Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
