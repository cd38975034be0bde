// DailyModeGate: the once-a-day lock of the two special modes, Vurlo and Hayalet. A run start in
// one of them stores the moment ("DMGATE_LAST_<Mode>", decimal UTC ticks); the mode is locked for
// the 24 hours that follow (a rolling window, not a calendar day). Time comes from the network
// clock once it is synchronised, else from the device. A missing or damaged stamp counts as never
// played, and a stamp in the future (a clock moved back) never locks for longer than one window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "run/DifficultMode/DifficultyMode.h"

class DailyModeGate {
public:
    static constexpr int64_t kWindowTicks = 24 * 3600 * 10'000'000LL;  // 24 hours

    static bool IsGatedMode(DifficultyMode mode);
    // UTC ticks: the network clock when it is ready, else the device clock.
    static int64_t NowUtc();
    static std::string Key(DifficultyMode mode);
    // The stored last start; none for a non-gated mode, a missing key or a damaged value.
    static std::optional<int64_t> GetLastPlayedUtc(DifficultyMode mode);
    // Ticks until the mode opens again: 0 when available, never more than one window.
    static int64_t GetRemaining(DifficultyMode mode);
    static bool IsAvailable(DifficultyMode mode);
    // Stores now as the mode's last start and flushes the store (gated modes only).
    static void MarkPlayed(DifficultyMode mode);
    static void Clear(DifficultyMode mode);

    // "HH:MM:SS" with whole hours (24 and up stay as they are), minutes and seconds of `ticks`.
    static std::string FormatRemaining(int64_t ticks);
    // A decimal 64-bit integer and nothing else.
    static std::optional<int64_t> ParseTicks(std::string_view text);
};
