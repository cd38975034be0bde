// DropUIBlocker: marks a spot where the held item is to be used (a generator socket, a seat), so
// the carry drop button gets out of the way while the camera looks at it.
#pragma once

#include "engine/core/Behaviour.h"

class DropUIBlocker : public engine::Behaviour {
public:
    bool hideDropUI = true;
};
