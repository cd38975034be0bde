// TimeSync: a simple network clock for the once-a-day gate. One HTTP HEAD request to `timeUrl`;
// the response's "Date" header gives the offset between the server's clock and the device's, and
// `NowUtc` is the device's UTC time corrected by it. A failed request keeps the offset of the last
// good sync (zero before any, so `NowUtc` is then the device time). `IsReady` is false from process start
// until the first sync ends (success or not) and while any later sync runs. The first instance survives scene
// changes; a later one destroys its own object. Network waits run on real time. Nothing is stored.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"

class TimeSync : public engine::Behaviour {
public:
    static engine::Ref<TimeSync> Instance;

    std::string timeUrl = "https://www.iana.org/";
    float timeoutSeconds = 5.0f;  // real seconds, rounded to a whole second (at least 1)
    bool autoSyncOnStart = true;
    bool resyncWhenBackOnline = true;  // kept for content; nothing reads it

    static bool IsReady() { return ready_; }
    // UTC ticks: the device's time plus the offset of the last sync.
    static int64_t NowUtc();
    // Server minus device, in ticks; zero until a sync succeeds.
    static int64_t OffsetTicks() { return offsetTicks_; }
    // Starts one more sync.
    void ForceSync();
    // Back to the state at process start (tests).
    static void ResetClock();

    // The request's time-out: `seconds` rounded to a whole number, halves to even, at least 1.
    static int RequestTimeoutSeconds(float seconds);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::Task CoSync();

private:
    static bool ready_;
    static int64_t offsetTicks_;
};
