// NetworkTimeProvider: the network clock of the daily reward. A warm-up asks a fixed, ordered list
// of HTTP time sources (a "Date" response header, or a time member of a JSON answer) and, when none
// answers, one SNTP server from a worker thread. Each success sets the offset between the server's
// UTC clock and the device's and raises OnTimeReady; a failed source is silent and leaves the last
// good offset as it was. Every wait runs on real time. The first instance survives scene changes; a
// later one destroys its own object. Nothing is stored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"

enum class HttpTimeSourceKind : int32_t { DateHeader = 0, JsonMember = 1 };

// One HTTP time source: the address and how its time is read.
struct HttpTimeSource {
    std::string url;
    HttpTimeSourceKind kind = HttpTimeSourceKind::DateHeader;
    std::string member;  // JsonMember: the member holding the ISO 8601 time ("utc_datetime")

    template <class B>
    static void Reflect(B& s) {
        s.Field("url", &HttpTimeSource::url);
        s.Field("kind", &HttpTimeSource::kind);
        s.Field("member", &HttpTimeSource::member);
    }
};

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<HttpTimeSourceKind> {
    static const std::vector<std::pair<std::string, HttpTimeSourceKind>>& Get();
};
}  // namespace engine

class NetworkTimeProvider : public engine::Behaviour {
public:
    static engine::Ref<NetworkTimeProvider> Instance;

    // Largest JSON answer read, in bytes; a longer body is refused unread.
    static constexpr size_t kMaxAnswerBytes = 64 * 1024;
    // Real seconds every HTTP source may take.
    static constexpr double kHttpTimeoutSeconds = 5;

    std::vector<HttpTimeSource> httpDateUrls = DefaultSources();
    std::string ntpServer = "pool.ntp.org";
    int32_t ntpPort = 123;
    int32_t ntpTimeoutMs = 2500;  // real milliseconds, send and receive each

    engine::Event<> OnTimeReady;

    bool HasAccurateTime() const { return timeReady_; }
    // Server UTC minus device UTC, in ticks, at the last success; 0 until then.
    int64_t OffsetTicks() const { return offsetTicks_; }
    // The server's time (UTC ticks) at the last success.
    std::optional<int64_t> NetworkUtc() const { return networkUtc_; }
    bool IsWarming() const { return warming_; }

    // Starts the warm-up unless one is running.
    void StartWarmupIfNeeded();
    // Takes a server time (UTC ticks) as the truth now.
    void ApplyServerTime(int64_t serverUtcTicks);

    engine::Task TryFetchHttp(HttpTimeSource source);
    engine::Task TryFetchNtp(std::string server);

    // Real seconds the SNTP answer is waited for: the socket's time-out plus half a second.
    static double NtpWaitLimitSeconds(int32_t timeoutMs);
    // The UTC ticks of an SNTP answer (milliseconds since 1900-01-01), or nothing past 9999.
    static std::optional<int64_t> TicksFromNtpMilliseconds(uint64_t ms);
    static uint32_t SwapEndianness(uint32_t x);
    static std::vector<HttpTimeSource> DefaultSources();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task CoWarmup();

    bool timeReady_ = false;
    bool warming_ = false;
    int64_t offsetTicks_ = 0;
    std::optional<int64_t> networkUtc_;
};
