// CarryDropOnDeath: on the player's death, a carried kid and a carried gear are put back on the
// floor under the player. Fuel cans and valve handles follow in the day counter's drop of
// everything carried, in the same death.
#pragma once

#include "engine/core/Math.h"

class CarryDropOnDeath {
public:
    static void TryDropAt(const engine::Vec3& worldPos);
};
