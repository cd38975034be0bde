/*
 * Computes the panel's display figures from plain numbers and keeps nothing between calls.
 */
#include "run/StatsUI/StatsFormat.h"

#include <cfenv>
#include <cmath>

#include "engine/core/Format.h"

std::string FormatPlayTime(double seconds) {
    // Written as a negated test so that not-a-number also ends here.
    if (!(seconds >= 0.5)) return "0:00";
    // A time span to the millisecond, then whole parts.
    const int64_t ms = static_cast<int64_t>(std::llround(seconds * 1000.0));
    // 3725.9 s leaves 3725 whole seconds: 1 hour, 2 minutes and 5 seconds, shown as "1:02:05".
    const int64_t totalSeconds = ms / 1000;
    const int64_t hours = totalSeconds / 3600;
    const int64_t minutes = (totalSeconds / 60) % 60;
    const int64_t secs = totalSeconds % 60;
    if (hours >= 1) return engine::Format("{0}:{1:00}:{2:00}", hours, minutes, secs);
    return engine::Format("{0}:{1:00}", minutes, secs);
}

int32_t SuccessPercent(int32_t wins, int32_t sessions) {
    const float rate = static_cast<float>(wins) * 100.0f / static_cast<float>(sessions == 0 ? 1 : sessions);
    // 1 win in 8 is 12.5 and gives 12; 3 in 8 is 37.5 and gives 38.
    return static_cast<int32_t>(std::nearbyintf(rate));  // the default rounding mode: half to even
}
