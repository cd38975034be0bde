// NetStatus: what the connectivity check last found.
#pragma once

#include <cstdint>

enum class NetStatus : int32_t { Offline = 0, Online = 1, Unknown = 2 };
