// The coin-bought upgrade tracks and how their prices grow.
#pragma once

#include <cstdint>

enum class UpgradeType : int32_t { Speed = 0, Invisibility = 1, Silence = 2 };
enum class CostMode : int32_t { Exponential = 0, Linear = 1 };
