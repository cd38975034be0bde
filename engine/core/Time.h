// Time: the frame clock as game code reads it. All values are seconds.
//
// Game time (`time`, `deltaTime`) is scaled by `timeScale` and stands still at scale 0; real time
// (`unscaledTime`, `unscaledDeltaTime`, `realtimeSinceStartup`) keeps running. Inside FixedUpdate,
// `deltaTime` reads `fixedDeltaTime`. Headless runs and tests drive the clock with exact steps
// (Engine::Step(dt)), so every run is repeatable to the bit.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The source of real time for windowed runs; tests inject their own.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since some fixed start, monotonic.
    virtual double Now() const = 0;
};

// The process's monotonic clock.
class SystemClock final : public Clock {
public:
    double Now() const override;
};

struct TimeState {
    double time = 0;          // game seconds since start, scaled
    double unscaledTime = 0;  // real seconds of frames since start
    double realtime = 0;      // realtimeSinceStartup
    double fixedTime = 0;     // game seconds of fixed steps done
    float deltaTime = 0;      // game seconds of this frame (scaled, capped)
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    bool inFixedTimeStep = false;
    int64_t frameCount = 0;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static double fixedTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    // Negative values are refused and kept at the old scale.
    static void SetTimeScale(float scale);
    static int64_t frameCount();
    static bool inFixedTimeStep();

    // The state the accessors read; the engine owns and advances it.
    static TimeState& State();
};

}  // namespace engine
