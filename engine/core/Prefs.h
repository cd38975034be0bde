// The player's preferences and progress: a typed key-value store kept in SQLite (WAL journal).
//
//   Prefs::Open(Prefs::DefaultPath("kilnhollow"));   // once at start-up
//   Prefs::SetInt("coins", coins);                    // memory only...
//   Prefs::Save();                                    // ...until this commits every change at once
//
// Values are typed: GetInt of a key stored as a float or a string gives the default (likewise for
// the other getters); HasKey is true whatever the type; a Set of another type replaces the value.
// GetFloat of a NaN value gives the default and logs one warning for that key.
// Sets and deletes change memory only. Save writes every change since the last Save (sets, deletes,
// DeleteAll) in one transaction, so a crash loses at most the unsaved changes and never leaves half
// a save on disk. synchronous=NORMAL: a power cut (not a crash) may also roll back the last saves,
// never corrupt them. Close does NOT save: call Save first.
//
// Robustness: a file that is not a valid store is renamed to "<name>.corrupt-<UTC yyyymmdd-HHMMSS>"
// (kept, never overwritten), one "[Prefs]" error line names both paths, and a fresh store starts.
// A stored row of unknown type or with a bad value is skipped with a warning and left on disk. An
// open that fails entirely logs an error and leaves an in-memory store in place; so does any use
// before Open. Values set before Open are dropped by Open. Every statement binds its parameters.
// Main-thread API; calls are serialised by a lock all the same.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Prefs {
public:
    // Opens (creating it and its folders) the store file and loads every value into memory.
    // False when the file could not be used at all; the store then lives in memory only.
    static bool Open(const std::filesystem::path& file);
    // A store without a file, for tests and tools; Save runs the same SQL on an in-memory database.
    static void OpenInMemory();
    // Drops the store and every unsaved change (logged as a warning when there were any).
    static void Close();
    // True after a successful Open or OpenInMemory, until Close.
    static bool IsOpen();
    // The open store's file; empty for in-memory stores.
    static std::filesystem::path Path();
    // $GAME_DATA_DIR/prefs.db when that is set, else $XDG_DATA_HOME/<gameId>/prefs.db, else
    // ~/.local/share/<gameId>/prefs.db.
    static std::filesystem::path DefaultPath(std::string_view gameId);

    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Commits every change since the last Save in one transaction. True when nothing was pending or
    // everything was written. On failure (disk full, store locked) logs an error, keeps the changes
    // pending for the next Save and returns false. Before Open (or after a failed one) there is no
    // file to write: returns false and keeps the changes in memory.
    static bool Save();
    static bool HasUnsavedChanges();

private:
    friend class PrefsJournal;
    static void Record(std::string_view entry);
};

// Records every write made through Prefs while it lives, as "set KEY", "delete KEY", "delete all"
// and "save" — so tests can check which keys a component writes, in which order, and how often it
// flushes. Journals nest; each sees every write.
class PrefsJournal {
public:
    PrefsJournal();
    ~PrefsJournal();
    PrefsJournal(const PrefsJournal&) = delete;
    PrefsJournal& operator=(const PrefsJournal&) = delete;
    const std::vector<std::string>& Entries() const { return entries_; }
    int SaveCount() const;
    void Clear() { entries_.clear(); }

private:
    friend class Prefs;
    std::vector<std::string> entries_;
};

}  // namespace engine
