/*
 * Reads, checks and writes the cumulative score as text; Add builds on Total and SetTotal, so it
 * gets the same checks.
 */
#include "run/GameOver/PersistentScoreService.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "engine/core/Prefs.h"
#include "run/StoredRecords/UnreadableRecord.h"

using namespace engine;

int64_t PersistentScoreService::Total() {
    if (!Prefs::HasKey(KEY)) return 0;
    const std::string text = Prefs::GetString(KEY);
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12abc" yields 12 and is caught by
    // the end check; an out-of-range number is caught by ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0) {
        KeepUnreadableRecord(KEY, text, "[Score]");
        return 0;
    }
    return value;
}

void PersistentScoreService::SetTotal(int64_t value) {
    Prefs::SetString(KEY, std::to_string(std::max<int64_t>(0, value)));
    Prefs::Save();
}

void PersistentScoreService::Add(int64_t delta) {
    const int64_t total = Total();
    const int64_t add = std::max<int64_t>(0, delta);
    // Compares with the room left before adding, because signed overflow is undefined; Total is
    // never negative, so the subtraction cannot overflow.
    SetTotal(add > std::numeric_limits<int64_t>::max() - total ? std::numeric_limits<int64_t>::max()
                                                               : total + add);
}
