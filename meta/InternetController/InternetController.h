// InternetController: tells the game whether the phone can reach the internet. It probes
// `connectivityUrl` with an HTTP HEAD request every `checkInterval` seconds of real time (no
// request at all while the device reports no network), keeps the result as a NetStatus with the
// latency of the last probe, and raises the static OnStatusChanged when either changes. The first
// instance survives scene changes; a later one destroys its own object.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "meta/InternetController/NetStatus.h"

class InternetController : public engine::Behaviour {
public:
    static engine::Ref<InternetController> Instance;
    // Raised with the new status when the status or the latency changes.
    static engine::Event<NetStatus> OnStatusChanged;

    std::string connectivityUrl = "https://www.google.com/";
    float checkInterval = 3.0f;  // real seconds between probes, at least 0.25
    int32_t requestTimeout = 4;  // real seconds, held to 1..30
    bool runOnStart = true;

    NetStatus Status() const { return status_; }
    bool IsOnline() const { return status_ == NetStatus::Online; }
    // Milliseconds the last probe took; -1 before the first and after a failed one.
    int64_t lastLatencyMs() const { return lastLatencyMs_; }

    void Begin();
    void Stop();
    // One probe.
    engine::Task CheckNow();
    void SetStatus(NetStatus newStatus, int64_t latency);

    static int32_t ClampTimeout(int32_t seconds);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task CoMonitor();
    NetStatus status_ = NetStatus::Unknown;
    int64_t lastLatencyMs_ = -1;
    engine::TaskHandle monitor_;
};
