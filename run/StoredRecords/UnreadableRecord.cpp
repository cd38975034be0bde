/*
 * Looks for the first backup slot that is free or already holds the same text, so a record that
 * fails again at the next start takes no second slot.
 */
#include "run/StoredRecords/UnreadableRecord.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

using namespace engine;

namespace {
constexpr int kMaxBackups = 9;
}

std::string KeepUnreadableRecord(std::string_view key, std::string_view text, std::string_view tag) {
    const std::string base = std::string(key) + "_BACKUP";
    for (int slot = 1; slot <= kMaxBackups; ++slot) {
        // Slot 1 carries no number, so the endings run _BACKUP, _BACKUP_2 and on to _BACKUP_9.
        const std::string backup = slot == 1 ? base : base + "_" + std::to_string(slot);
        if (Prefs::HasKey(backup)) {
            // A slot with different text is passed over, never overwritten.
            if (Prefs::GetString(backup) != text) continue;
        } else {
            Prefs::SetString(backup, text);
            Prefs::Save();
        }
        Log::Warning(std::string(tag) + " " + std::string(key) + " could not be read; kept it under " +
                     backup + " and started from defaults");
        return backup;
    }
    Log::Error(std::string(tag) + " " + std::string(key) +
               " could not be read and every backup slot is taken; started from defaults");
    return {};
}
