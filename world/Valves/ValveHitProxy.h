// ValveHitProxy: an extra collider that stands for a valve, so a wider area than the wheel itself
// aims at it.
#pragma once

#include "engine/core/Behaviour.h"

class ValveController;

class ValveHitProxy : public engine::Behaviour {
public:
    engine::Ref<ValveController> valve;
};
