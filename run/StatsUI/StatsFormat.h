// The statistics panel's figures as text: play time and success rate.
#pragma once

#include <cstdint>
#include <string>

// Below 0.5 s "0:00"; under an hour "m:ss"; from an hour "h:mm:ss" (parts truncated).
std::string FormatPlayTime(double seconds);
// wins x 100 / sessions (0 sessions count as 1) in single precision, rounded half to even.
int32_t SuccessPercent(int32_t wins, int32_t sessions);
