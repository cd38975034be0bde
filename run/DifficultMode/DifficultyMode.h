// DifficultyMode: the run's difficulty, as stored and reported.
#pragma once

#include <cstdint>

enum class DifficultyMode : int32_t { Vurlo = 0, Hayalet = 1, Kolay = 2, Normal = 3, Zor = 4, Tehlikeli = 5 };
