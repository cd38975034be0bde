// GearPlatformSlot: a marker on the gear board's platform. While the player aims at it the gear
// drop button is not usable, so a press meant for the board never drops the gear in hand.
#pragma once

#include "engine/core/Behaviour.h"

class GearPlatformSlot : public engine::Behaviour {};
