/*
 * Keeps one process-wide clock offset, taken from a web server's Date header, and applies it to
 * the device time on request. Start or ForceSync runs CoSync, which writes the static offset and
 * ready flag; NowUtc only reads the offset and never waits for a sync.
 */
#include "meta/NetworkClock/TimeSync.h"

#include <cmath>

#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/net/Http.h"
#include "meta/NetworkClock/HttpDate.h"
#include "meta/NetworkClock/UtcClock.h"

using namespace engine;

Ref<TimeSync> TimeSync::Instance;
bool TimeSync::ready_ = false;
int64_t TimeSync::offsetTicks_ = 0;

ENGINE_COMPONENT(TimeSync) {
    type.Field("timeUrl", &TimeSync::timeUrl);
    type.Field("timeoutSeconds", &TimeSync::timeoutSeconds);
    type.Field("autoSyncOnStart", &TimeSync::autoSyncOnStart);
    type.Field("resyncWhenBackOnline", &TimeSync::resyncWhenBackOnline);
    type.Operation("ForceSync", &TimeSync::ForceSync);
}

void TimeSync::Awake() {
    if (!ClaimFirstInstance(this, Instance)) return;
    DontDestroyOnLoad(&gameObject());
}

void TimeSync::Start() {
    if (autoSyncOnStart) ForceSync();
}

void TimeSync::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void TimeSync::ForceSync() {
    StartTask(CoSync());
}

void TimeSync::ResetClock() {
    ready_ = false;
    offsetTicks_ = 0;
}

int64_t TimeSync::NowUtc() {
    const int64_t device = UtcClock::DeviceNow();
    // Without a live instance the stored offset is ignored and the plain device time is returned.
    if (!Instance) return device;
    const int64_t now = device + offsetTicks_;
    return UtcClock::IsValid(now) ? now : device;
}

int TimeSync::RequestTimeoutSeconds(float seconds) {
    // NaN and infinity are caught here, before the conversion to int, which is undefined for them.
    if (!std::isfinite(seconds) || seconds < 1.0f) return 1;
    if (seconds > 3600.0f) return 3600;
    const double lower = std::floor(seconds);
    const double fraction = seconds - lower;
    int whole = static_cast<int>(lower);
    // The fraction of a float is exact in double, so comparing with 0.5 is reliable: 2.5 stays 2,
    // 3.5 becomes 4.
    if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) ++whole;
    return whole < 1 ? 1 : whole;
}

Task TimeSync::CoSync() {
    ready_ = false;
    const HttpResponse r = co_await Http::Head(timeUrl, RequestTimeoutSeconds(timeoutSeconds));
    std::optional<int64_t> server;
    if (r.IsSuccess()) {
        if (std::optional<std::string_view> date = r.Header("Date")) server = ParseHttpDate(*date);
    }
    // A failed re-sync keeps the offset of the last good one: a dropped connection says nothing
    // about the device's clock.
    if (server) offsetTicks_ = *server - UtcClock::DeviceNow();
    ready_ = true;
}
