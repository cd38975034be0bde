/*
 * Turns the time reported by a remote server into a correction for the device clock.
 * StartWarmupIfNeeded launches CoWarmup, which awaits one source after another; each fetch reduces
 * its answer to UTC ticks and hands them to ApplyServerTime, the one place where the offset, the
 * ready flag and the network time change. The fetch tasks return no value, so the warm-up reads
 * timeReady_ to decide whether to go on. The SNTP query is polled once a frame, so the wait does
 * not block the game.
 */
#include "meta/NetworkClock/NetworkTimeProvider.h"

#include <memory>

#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/net/Sntp.h"
#include "meta/NetworkClock/HttpDate.h"
#include "meta/NetworkClock/TimeAnswer.h"
#include "meta/NetworkClock/UtcClock.h"

using namespace engine;

Ref<NetworkTimeProvider> NetworkTimeProvider::Instance;

const std::vector<std::pair<std::string, HttpTimeSourceKind>>& engine::EnumNames<HttpTimeSourceKind>::Get() {
    static const std::vector<std::pair<std::string, HttpTimeSourceKind>> names = {
        {"DateHeader", HttpTimeSourceKind::DateHeader}, {"JsonMember", HttpTimeSourceKind::JsonMember}};
    return names;
}

ENGINE_COMPONENT(NetworkTimeProvider) {
    type.Order(-95);
    type.Field("httpDateUrls", &NetworkTimeProvider::httpDateUrls);
    type.Field("ntpServer", &NetworkTimeProvider::ntpServer);
    type.Field("ntpPort", &NetworkTimeProvider::ntpPort);
    type.Field("ntpTimeoutMs", &NetworkTimeProvider::ntpTimeoutMs);
    type.Operation("StartWarmupIfNeeded", &NetworkTimeProvider::StartWarmupIfNeeded);
}

std::vector<HttpTimeSource> NetworkTimeProvider::DefaultSources() {
    return {
        {"https://www.google.com/", HttpTimeSourceKind::DateHeader, ""},
        {"https://www.bing.com/", HttpTimeSourceKind::DateHeader, ""},
        {"https://worldtimeapi.org/api/timezone/Etc/UTC", HttpTimeSourceKind::JsonMember, "utc_datetime"},
        {"https://worldclockapi.com/api/json/utc/now", HttpTimeSourceKind::JsonMember, "currentDateTime"}};
}

void NetworkTimeProvider::Awake() {
    if (!ClaimFirstInstance(this, Instance)) return;
    DontDestroyOnLoad(&gameObject());
}

void NetworkTimeProvider::OnDestroy() {
    // Only the instance that holds the reference clears it; destroying a duplicate must leave the
    // first one registered.
    if (Instance.Get() == this) Instance = nullptr;
}

// Reverses the four bytes: 0x11223344 becomes 0x44332211.
uint32_t NetworkTimeProvider::SwapEndianness(uint32_t x) {
    return ((x & 0x000000FFu) << 24) | ((x & 0x0000FF00u) << 8) | ((x & 0x00FF0000u) >> 8) |
           ((x & 0xFF000000u) >> 24);
}

double NetworkTimeProvider::NtpWaitLimitSeconds(int32_t timeoutMs) {
    // Whole milliseconds first, so 2500 gives exactly 3.0 s.
    const int64_t ms = static_cast<int64_t>(timeoutMs < 0 ? 0 : timeoutMs) + 500;
    return static_cast<double>(ms) / 1000.0;
}

std::optional<int64_t> NetworkTimeProvider::TicksFromNtpMilliseconds(uint64_t ms) {
    // 1900-01-01 is a valid date, so the optional always holds a value here.
    static const int64_t epoch1900 = *UtcClock::FromDateTime(1900, 1, 1, 0, 0, 0);
    constexpr uint64_t kTicksPerMs = 10'000;
    // The limit is divided instead of multiplying ms first, so neither the product nor the sum
    // below can overflow. An ms of 1000 gives 10,000,000 ticks, one second after the epoch.
    if (ms > static_cast<uint64_t>(UtcClock::kMaxTicks - epoch1900) / kTicksPerMs) return std::nullopt;
    return epoch1900 + static_cast<int64_t>(ms * kTicksPerMs);
}

void NetworkTimeProvider::ApplyServerTime(int64_t serverUtcTicks) {
    // An out-of-range time is dropped before any state changes, and OnTimeReady stays silent.
    if (!UtcClock::IsValid(serverUtcTicks)) return;
    // Both values lie in 0001..9999, so their difference cannot overflow.
    offsetTicks_ = serverUtcTicks - UtcClock::DeviceNow();
    timeReady_ = true;
    networkUtc_ = serverUtcTicks;
    // Raised last, so handlers already see the new offset, flag and time.
    OnTimeReady.Raise();
}

void NetworkTimeProvider::StartWarmupIfNeeded() {
    if (warming_ || IsDestroyPending()) return;
    StartTask(CoWarmup());
}

Task NetworkTimeProvider::CoWarmup() {
    warming_ = true;
    // A copy: the list may be edited while the warm-up waits.
    const std::vector<HttpTimeSource> sources = httpDateUrls;
    for (const HttpTimeSource& source : sources) {
        co_await TryFetchHttp(source);
        if (timeReady_) {
            warming_ = false;
            co_return;
        }
    }
    co_await TryFetchNtp(ntpServer);
    warming_ = false;
}

Task NetworkTimeProvider::TryFetchHttp(HttpTimeSource source) {
    const bool json = source.kind == HttpTimeSourceKind::JsonMember;
    // A JSON time sits in the body and needs a GET with a size cap; a Date header arrives with a
    // HEAD, without any body.
    HttpRequest request = json ? HttpRequest::Get(source.url, kHttpTimeoutSeconds, kMaxAnswerBytes)
                               : HttpRequest::Head(source.url, kHttpTimeoutSeconds);
    request.connectTimeoutSeconds = kHttpTimeoutSeconds;
    const HttpResponse r = co_await Http::Send(std::move(request));
    if (!r.IsSuccess()) co_return;
    std::optional<int64_t> server;
    if (json) {
        server = ReadTimeAnswer(r.body, source.member);
    } else if (std::optional<std::string_view> date = r.Header("Date")) {
        server = ParseHttpDate(*date);
    }
    if (server) ApplyServerTime(*server);
}

Task NetworkTimeProvider::TryFetchNtp(std::string server) {
    // A port outside 1..65535 would be cut to 16 bits by the cast, so it falls back to 123, the
    // standard NTP port.
    const uint16_t port = static_cast<uint16_t>(ntpPort > 0 && ntpPort <= 65535 ? ntpPort : 123);
    const std::shared_ptr<SntpQuery> query = SntpQuery::Start(std::move(server), port, ntpTimeoutMs);
    const double limit = NtpWaitLimitSeconds(ntpTimeoutMs);
    double waited = 0;
    while (!query->IsDone() && waited < limit) {
        co_await NextFrame();
        // Unscaled frame time keeps the limit in real seconds even when the game's time scale is
        // zero.
        waited += Time::unscaledDeltaTime();
    }
    // A worker that ends after the limit writes into the record nobody reads any more.
    if (!query->IsDone()) co_return;
    if (const std::optional<uint64_t> ms = query->result()) {
        if (const std::optional<int64_t> ticks = TicksFromNtpMilliseconds(*ms)) ApplyServerTime(*ticks);
    }
}
