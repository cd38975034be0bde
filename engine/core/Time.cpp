/*
 * Serves clock readings from one shared TimeState. The getters return stored values and do not
 * read the system clock, so they agree with each other until the state is advanced. Only the two
 * setters here change it, and they keep the old value on bad input.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

double SystemClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

TimeState& Time::State() {
    static TimeState state;
    return state;
}

float Time::deltaTime() {
    const TimeState& s = State();
    // Lets the same movement code work in both kinds of update; time() switches in the same way.
    return s.inFixedTimeStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
double Time::time() {
    const TimeState& s = State();
    return s.inFixedTimeStep ? s.fixedTime : s.time;
}
double Time::unscaledTime() {
    return State().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return State().realtime;
}
double Time::fixedTime() {
    return State().fixedTime;
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too;
    // infinity is caught by isfinite.
    if (!(seconds > 0.0001f) || !std::isfinite(seconds)) {
        Log::Warning("[Time] fixedDeltaTime must be positive; kept");
        return;
    }
    State().fixedDeltaTime = seconds;
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Zero passes, as it is how game time is paused.
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        Log::Warning("[Time] timeScale must be zero or positive; kept");
        return;
    }
    State().timeScale = scale;
}
int64_t Time::frameCount() {
    return State().frameCount;
}
bool Time::inFixedTimeStep() {
    return State().inFixedTimeStep;
}

}  // namespace engine
