// PersistentScoreService: the cumulative score of every run on this device, stored as decimal
// digits under "CumulativeScore_V1", never negative. Each write flushes the store. Stored text that
// is not a whole non-negative number is kept under a backup key and counts as 0.
#pragma once

#include <cstdint>

class PersistentScoreService {
public:
    static constexpr const char* KEY = "CumulativeScore_V1";

    static int64_t Total();
    static void SetTotal(int64_t value);
    // Total + max(0, delta), stopping at the largest 64-bit value.
    static void Add(int64_t delta);
    static void ResetAll() { SetTotal(0); }
};
