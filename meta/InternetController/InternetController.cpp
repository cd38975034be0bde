/*
 * Runs a loop that alternates one probe with one pause and passes every result to SetStatus, which
 * stores it and notifies listeners. CheckNow can also run outside the loop, as InternetPopupUI's
 * retry does, and reports the same way.
 */
#include "meta/InternetController/InternetController.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/device/Device.h"
#include "engine/net/Http.h"

using namespace engine;

Ref<InternetController> InternetController::Instance;
Event<NetStatus> InternetController::OnStatusChanged;

ENGINE_COMPONENT(InternetController) {
    type.Field("connectivityUrl", &InternetController::connectivityUrl);
    type.Field("checkInterval", &InternetController::checkInterval);
    type.Field("requestTimeout", &InternetController::requestTimeout);
    type.Field("runOnStart", &InternetController::runOnStart);
    type.Operation("Begin", &InternetController::Begin);
    type.Operation("Stop", &InternetController::Stop);
}

namespace {
int64_t UnixMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
}  // namespace

int32_t InternetController::ClampTimeout(int32_t seconds) {
    return std::clamp(seconds, 1, 30);
}

void InternetController::Awake() {
    if (!ClaimFirstInstance(this, Instance)) return;
    DontDestroyOnLoad(&gameObject());
}

void InternetController::Start() {
    if (runOnStart) Begin();
}

void InternetController::OnDestroy() {
    // A later duplicate is destroyed too, so only the registered instance may clear the pointer.
    if (Instance.Get() == this) Instance = nullptr;
}

void InternetController::Begin() {
    // Stopping first keeps at most one loop running however often Begin is called.
    Stop();
    monitor_ = StartTask(CoMonitor());
}

void InternetController::Stop() {
    if (monitor_) StopTask(monitor_);
    monitor_ = {};
}

Task InternetController::CoMonitor() {
    for (;;) {
        co_await CheckNow();
        // The pause starts after the probe ends, so a probe that takes 4 s with a 3 s interval
        // puts 7 s between starts. The floor keeps a zero or negative interval from probing
        // without pause.
        co_await WaitSecondsRealtime(std::max(checkInterval, 0.25f));
    }
}

Task InternetController::CheckNow() {
    if (Device::reachability() == Reachability::None) {
        SetStatus(NetStatus::Offline, -1);
        co_return;
    }
    const int64_t started = UnixMilliseconds();
    // A setting of 0 becomes 1 s and 60 becomes 30 s.
    const double timeout = ClampTimeout(requestTimeout);
    HttpRequest request = HttpRequest::Head(connectivityUrl, timeout);
    request.connectTimeoutSeconds = timeout;
    const HttpResponse r = co_await Http::Send(std::move(request));
    if (r.IsSuccess())
        SetStatus(NetStatus::Online, std::max<int64_t>(0, UnixMilliseconds() - started));
    else
        SetStatus(NetStatus::Offline, -1);
}

void InternetController::SetStatus(NetStatus newStatus, int64_t latency) {
    // Latency counts as a change: Online at 120 ms followed by Online at 135 ms raises the event
    // again, so handlers must tolerate repeats of the same status.
    if (newStatus == status_ && latency == lastLatencyMs_) return;
    status_ = newStatus;
    lastLatencyMs_ = latency;
    OnStatusChanged.Raise(newStatus);
}
