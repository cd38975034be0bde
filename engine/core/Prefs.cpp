/*
 * Keeps typed key/value settings in memory and writes them to an SQLite file only when asked.
 * Opening reads the rows into a map; getters and setters then work on that map alone, and a change
 * marks its key as pending. Save writes the pending keys in one transaction and forgets the marks
 * once it has committed. Changes still pending at Open, OpenInMemory or Close are dropped with a
 * warning. A file found corrupt is renamed away and replaced by a fresh one, and when no file can
 * be used the settings live on in memory. One mutex guards the single store.
 */
#include "engine/core/Prefs.h"

#include <sqlite3.h>
#include <algorithm>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <set>
#include <variant>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Stored in the type column; never renumber.
enum class PrefType : int32_t { Int = 1, Float = 2, String = 3 };

using PrefValue = std::variant<int32_t, float, std::string>;

// The longest wait, in milliseconds, for a lock held by another connection before SQLite gives up
// with a busy error; the calling thread is blocked meanwhile.
constexpr int kBusyTimeoutMs = 200;
// Stores moved aside as corrupt are kept for a look, but only the newest few: a store that breaks
// on every start must not fill the disk.
constexpr size_t kKeptCorruptStores = 3;

// Corrupt makes Prefs::Open move the file aside and start over; Failed, for example on a lock or a
// missing permission, leaves the file where it is.
enum class OpenResult { Ok, Corrupt, Failed };

// Decides whether a Set is a change. Values of different types always differ, so replacing the int
// 1 with the float 1.0 is saved.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;  // bit-exact: NaN equals NaN, -0 differs from 0
    }
    return a == b;
}

// Keys and strings are outside input: control bytes shown as '?', long ones cut.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text.substr(0, 80)) {
        const auto b = static_cast<unsigned char>(c);
        out += b < 0x20 || b == 0x7F ? '?' : c;
    }
    if (text.size() > 80) out += "...";
    return out;
}

// Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xFF gives 11, which is SQLITE_CORRUPT.
bool IsCorruption(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The settings in memory together with the connection they are saved through. It takes no lock
// itself: the Prefs functions hold `mutex` around their use of it. `dirty` holds only keys; Commit
// looks the value up in `values`, and a dirty key that is missing there is written as a delete.
class Store {
public:
    ~Store() { CloseDatabase(); }  // at exit: no logging, the log may be gone already

    std::mutex mutex;
    // The transparent comparator allows lookups by string_view without building a string.
    std::map<std::string, PrefValue, std::less<>> values;
    std::set<std::string, std::less<>> nanReported;  // float keys already logged as NaN
    std::set<std::string, std::less<>> dirty;        // keys set or deleted since the last save
    bool clearAll = false;                           // DeleteAll since the last save
    bool open = false;
    fs::path path;

    bool HasChanges() const { return clearAll || !dirty.empty(); }

    // `nanReported` is left as it is, so a key is reported once per process and not once per
    // opened store.
    void Reset() {
        CloseDatabase();
        values.clear();
        dirty.clear();
        clearAll = false;
        open = false;
        path.clear();
    }

    // A key that changes and changes back stays pending: 5, then 6, then 5 again still writes the
    // 5 at the next save.
    void Set(std::string_view key, PrefValue value) {
        const auto it = values.find(key);
        if (it != values.end()) {
            if (SameValue(it->second, value)) return;  // unchanged: nothing to save
            it->second = std::move(value);
            MarkDirty(key);
            return;
        }
        values.emplace(std::string(key), std::move(value));
        MarkDirty(key);
    }

    // Deleting a key that is not in `values` leaves nothing to save. A key that was set and
    // deleted between two saves stays pending, and its delete may then match no row.
    void Delete(std::string_view key) {
        const auto it = values.find(key);
        if (it == values.end()) return;
        values.erase(it);
        MarkDirty(key);
    }

    // Earlier pending keys can be forgotten because the clear covers them, while later ones are
    // marked anew. Setting a, deleting all and setting b leaves clearAll with dirty = {b}.
    void DeleteAll() {
        values.clear();
        dirty.clear();
        clearAll = true;
    }

    // Opens `file` into `db_` and loads its rows; on anything but Ok the database is closed again.
    OpenResult OpenDatabase(const fs::path& file, std::string& why) {
        CloseDatabase();
        // NOMUTEX turns off SQLite's own locking of the connection; the store's mutex already lets
        // in one thread at a time.
        const int rc = sqlite3_open_v2(
            file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            // A failed open usually still yields a connection, which holds the message and must be
            // closed. It is null only when SQLite could not allocate one.
            why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            CloseDatabase();
            return OpenResult::Failed;
        }
        return Prepare(true, why);
    }

    // Uses the same table and statements as a file, so Save works unchanged, but the content is
    // gone once the connection closes.
    OpenResult OpenMemoryDatabase(std::string& why) {
        CloseDatabase();
        if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            why = "cannot create an in-memory database";
            CloseDatabase();
            return OpenResult::Failed;
        }
        return Prepare(false, why);
    }

    bool HasDatabase() const { return db_ != nullptr; }

    // The statements go first, because sqlite3_close refuses to close a connection that still has
    // unfinalized ones. Finalizing null does nothing, so this may be called at any stage of
    // opening and more than once.
    void CloseDatabase() {
        for (sqlite3_stmt** s : {&upsert_, &remove_, &clear_}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
    }

    // One transaction with every pending change; on failure nothing is written and all stays pending.
    bool Commit(std::string& why) {
        // IMMEDIATE takes the write lock up front, so a lock held elsewhere fails the save here
        // and not halfway through the rows.
        if (!Exec("BEGIN IMMEDIATE", why)) return false;
        bool ok = true;
        // Clearing after the loop would wipe the rows the loop has just written.
        if (clearAll) ok = Step(clear_, why);
        for (auto key = dirty.begin(); ok && key != dirty.end(); ++key) {
            const auto it = values.find(*key);
            if (it == values.end()) {
                // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text. That
                // holds here because the key lives in `dirty`, and Step clears the binding before
                // the loop moves on.
                sqlite3_bind_text(remove_, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
                ok = Step(remove_, why);
                continue;
            }
            sqlite3_bind_text(upsert_, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
            const PrefValue& value = it->second;
            if (const int32_t* i = std::get_if<int32_t>(&value)) {
                sqlite3_bind_int(upsert_, 2, static_cast<int>(PrefType::Int));
                sqlite3_bind_int64(upsert_, 3, *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                sqlite3_bind_int(upsert_, 2, static_cast<int>(PrefType::Float));
                // SQLite stores a NaN as NULL; a float row holding NULL reads back as NaN.
                if (std::isnan(*f)) {
                    sqlite3_bind_null(upsert_, 3);
                } else {
                    // A double holds every float exactly, so narrowing it again in LoadRow gives
                    // back the same value.
                    sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
                }
            } else {
                const std::string& s = std::get<std::string>(value);
                sqlite3_bind_int(upsert_, 2, static_cast<int>(PrefType::String));
                sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
            ok = Step(upsert_, why);
        }
        if (ok) ok = Exec("COMMIT", why);
        // Some errors make SQLite roll back by itself. Autocommit reads 0 only while a transaction
        // is still open, and only then is a ROLLBACK due. Its own message goes to `ignored` so
        // that `why` keeps the first cause.
        if (!ok && sqlite3_get_autocommit(db_) == 0) {
            std::string ignored;
            Exec("ROLLBACK", ignored);
        }
        return ok;
    }

private:
    void MarkDirty(std::string_view key) {
        if (dirty.find(key) == dirty.end()) dirty.emplace(key);
    }

    bool Exec(const char* sql, std::string& why) {
        char* message = nullptr;
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            why = message ? message : sqlite3_errstr(rc);
        }
        sqlite3_free(message);
        return rc == SQLITE_OK;
    }

    // Runs a prepared statement once and readies it for the next use. The message is read before
    // the reset, and the bindings are cleared so that no pointer bound as SQLITE_STATIC outlives
    // its string.
    bool Step(sqlite3_stmt* statement, std::string& why) {
        const int rc = sqlite3_step(statement);
        const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
        if (!ok) {
            why = sqlite3_errmsg(db_);
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return ok;
    }

    // Turns the connection's last error into a result and closes the connection; message and code
    // are read first because closing discards both. With `schemaErrorIsCorrupt` a plain
    // SQLITE_ERROR counts as corruption too, as when the file is sound SQLite but its `prefs`
    // table has other columns.
    OpenResult Classify(std::string& why, bool schemaErrorIsCorrupt) {
        why = sqlite3_errmsg(db_);
        const int rc = sqlite3_errcode(db_);
        CloseDatabase();
        if (IsCorruption(rc) || (schemaErrorIsCorrupt && (rc & 0xFF) == SQLITE_ERROR)) {
            return OpenResult::Corrupt;
        }
        return OpenResult::Failed;
    }

    // Journal settings, a quick integrity check, the table, the statements, then every row.
    OpenResult Prepare(bool file, std::string& why) {
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        if (file) {
            // SQLite reads the file lazily, so one that is no database at all typically shows up
            // here and not at the open call. In WAL mode, NORMAL syncs at checkpoints and not at
            // each commit: saves are cheap and the file stays consistent, but a power loss may
            // undo the latest ones.
            if (!Exec("PRAGMA journal_mode=WAL", why) || !Exec("PRAGMA synchronous=NORMAL", why)) {
                return Classify(why, false);
            }
            sqlite3_stmt* check = nullptr;
            if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
                return Classify(why, false);
            }
            const int rc = sqlite3_step(check);
            const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
            const bool healthy =
                verdict != nullptr && std::strcmp(reinterpret_cast<const char*>(verdict), "ok") == 0;
            if (!healthy) {
                // The verdict's text belongs to the statement, so it is copied before the finalize
                // frees it.
                const std::string detail = verdict ? reinterpret_cast<const char*>(verdict) : "";
                sqlite3_finalize(check);
                // Without a row the check itself could not run, perhaps because of a lock, so the
                // error code decides. A row other than "ok" describes actual damage.
                if (rc != SQLITE_ROW) return Classify(why, false);
                why = "integrity check: " + Printable(detail);
                CloseDatabase();
                return OpenResult::Corrupt;
            }
            sqlite3_finalize(check);
        }
        // `value` has no declared type, so SQLite stores what is bound unconverted: the text "12"
        // stays text. LoadRow's type checks rely on this.
        if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                  "value)",
                  why)) {
            return Classify(why, true);
        }
        // Prepared only after the table exists, since preparing resolves the table and its
        // columns. They are then reused until CloseDatabase.
        const struct {
            sqlite3_stmt** statement;
            const char* sql;
        } statements[] = {
            {&upsert_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
            {&remove_, "DELETE FROM prefs WHERE key = ?1"},
            {&clear_, "DELETE FROM prefs"},
        };
        for (const auto& s : statements) {
            if (sqlite3_prepare_v2(db_, s.sql, -1, s.statement, nullptr) != SQLITE_OK)
                return Classify(why, true);
        }
        return LoadRows(why);
    }

    OpenResult LoadRows(std::string& why) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &select, nullptr) !=
            SQLITE_OK) {
            return Classify(why, true);
        }
        values.clear();
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(select)) == SQLITE_ROW)
            LoadRow(select);
        sqlite3_finalize(select);
        // A read error leaves part of the rows in `values`; the callers then either open again or
        // Reset, so a partial load is never used.
        if (rc != SQLITE_DONE) return Classify(why, true);
        return OpenResult::Ok;
    }

    // A row that does not fit is skipped with a warning and does not fail the whole load. It stays
    // in the file, and one with a text key is replaced when that key is set again.
    void LoadRow(sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            Log::Warning("[Prefs] skipped a stored row whose key is not text");
            return;
        }
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        // Taken before the value is read, because reading a column as another type may convert it
        // and leave its reported type undefined.
        const int valueType = sqlite3_column_type(row, 2);
        // A type that is not an integer becomes -1, which matches no PrefType and ends in the
        // default case.
        const int64_t type =
            sqlite3_column_type(row, 1) == SQLITE_INTEGER ? sqlite3_column_int64(row, 1) : -1;
        auto skip = [&](std::string_view reason) {
            Log::Warning("[Prefs] skipped stored key '" + Printable(key) + "': " + std::string(reason));
        };
        switch (type) {
            case static_cast<int64_t>(PrefType::Int): {
                const int64_t v = sqlite3_column_int64(row, 2);
                // The range is checked in 64 bits: 2147483648 would turn negative if it were
                // narrowed first.
                if (valueType != SQLITE_INTEGER || v < INT32_MIN || v > INT32_MAX) {
                    skip("not a 32-bit integer");
                    return;
                }
                values[std::move(key)] = static_cast<int32_t>(v);
                return;
            }
            case static_cast<int64_t>(PrefType::Float): {
                if (valueType == SQLITE_NULL) {
                    values[std::move(key)] = NAN;
                    return;
                }
                const double d = sqlite3_column_double(row, 2);
                // Infinity passes, since a float can hold it. A finite value beyond FLT_MAX (about
                // 3.4e38), such as 1e39, has no float to become and is skipped.
                if ((valueType != SQLITE_FLOAT && valueType != SQLITE_INTEGER) ||
                    (std::isfinite(d) && std::fabs(d) > FLT_MAX)) {
                    skip("not a float");
                    return;
                }
                values[std::move(key)] = static_cast<float>(d);
                return;
            }
            case static_cast<int64_t>(PrefType::String): {
                if (valueType != SQLITE_TEXT) {
                    skip("not text");
                    return;
                }
                std::string text(reinterpret_cast<const char*>(sqlite3_column_text(row, 2)),
                                 static_cast<size_t>(sqlite3_column_bytes(row, 2)));
                values[std::move(key)] = std::move(text);
                return;
            }
            default:
                skip("unknown type " + (type < 0 ? std::string("(not an integer)") : std::to_string(type)));
                return;
        }
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
};

Store& TheStore() {
    static Store store;
    return store;
}

// UTC keeps the stamps in order across time zone and daylight-saving changes. PruneMovedAside
// sorts by them and counts on their fixed 15 characters: eight digits, a dash, six digits.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &utc);
    return buf;
}

// Renames the store (and its WAL and shared-memory files) out of the way; never overwrites.
bool MoveAside(const fs::path& file, fs::path& aside, std::string& why) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    std::error_code ec;
    for (int n = 1; n <= 1000; ++n) {
        const fs::path candidate = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        // A leftover "-wal" also makes a name taken, because the renames below would replace it.
        if (fs::exists(candidate, ec) || fs::exists(candidate.string() + "-wal", ec)) continue;
        fs::rename(file, candidate, ec);
        if (ec) {
            why = ec.message();
            return false;
        }
        // The WAL may hold commits that are not in the main file yet, so the moved copy needs it.
        // Left behind, it would lie beside the fresh database created under the old name.
        for (const char* suffix : {"-wal", "-shm"}) {
            const fs::path companion = file.string() + suffix;
            if (fs::exists(companion, ec)) fs::rename(companion, candidate.string() + suffix, ec);
        }
        aside = candidate;
        return true;
    }
    why = "no free name to move it to";
    return false;
}

// Removes all but the newest kKeptCorruptStores moved-aside copies of `file` (with their WAL and
// shared-memory files), one log line each.
void PruneMovedAside(const fs::path& file) {
    const std::string prefix = file.filename().string() + ".corrupt-";
    std::vector<std::string> asides;
    std::error_code ec;
    for (fs::directory_iterator it(file.parent_path().empty() ? "." : file.parent_path(), ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // Companion files are not stores of their own and must not count towards the limit; they
        // are removed along with their main file below.
        if (name.ends_with("-wal") || name.ends_with("-shm")) continue;
        asides.push_back(name);
    }
    if (asides.size() <= kKeptCorruptStores) return;
    // Oldest first: by the UTC stamp ("yyyymmdd-HHMMSS"), then by the "-<n>" MoveAside adds when
    // one second saw several.
    auto age = [&](const std::string& name) {
        const std::string rest = name.substr(prefix.size());
        // "<stamp>-3" is 17 characters long, with the dash at position 15 and the number from 16
        // on, giving 3; a bare stamp gives 1. Comparing numbers and not text puts "-10" after
        // "-9".
        const long n = rest.size() > 16 && rest[15] == '-' ? std::strtol(rest.c_str() + 16, nullptr, 10) : 1;
        return std::make_pair(rest.substr(0, 15), n);
    };
    std::sort(asides.begin(), asides.end(),
              [&](const std::string& a, const std::string& b) { return age(a) < age(b); });
    // With five copies and three kept, i takes the values 0 and 1, the two oldest.
    for (size_t i = 0; i + kKeptCorruptStores < asides.size(); ++i) {
        const fs::path old = file.parent_path() / asides[i];
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(old.string() + suffix, ec);
        Log::Warning("[Prefs] removed " + old.string() +
                     ", an old store moved aside as corrupt (the newest " +
                     std::to_string(kKeptCorruptStores) + " are kept)");
    }
}

// Also closes the database that was open. A pending DeleteAll counts as one change in the logged
// number.
void DropUnsaved(Store& store) {
    if (store.HasChanges()) {
        Log::Warning("[Prefs] dropped " + std::to_string(store.dirty.size() + (store.clearAll ? 1 : 0)) +
                     " unsaved changes (closing does not save)");
    }
    store.Reset();
}

}  // namespace

// Switches to the store in `file`, creating it and its folder when needed. On false the settings
// live in the map alone: IsOpen is false, and Save returns false as soon as there is a change to
// write.
bool Prefs::Open(const fs::path& file) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    DropUnsaved(store);

    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    std::string why;
    std::error_code sizeEc;
    // SQLite takes an empty file for a new database and opens it without complaint, so this
    // warning is the only sign that stored content may be gone.
    if (!ec && fs::is_regular_file(file, sizeEc) && fs::file_size(file, sizeEc) == 0 && !sizeEc) {
        Log::Warning("[Prefs] " + file.string() +
                     " is empty: no stored settings or progress to load, starting from the defaults");
    }
    OpenResult result = ec ? OpenResult::Failed : store.OpenDatabase(file, why);
    if (ec) why = "cannot create its folder: " + ec.message();

    if (result == OpenResult::Corrupt) {
        fs::path aside;
        std::string moveWhy;
        // OpenDatabase has already closed its connection on Corrupt, so the files are not held
        // open here while they are renamed.
        if (!MoveAside(file, aside, moveWhy)) {
            Log::Error("[Prefs] " + file.string() + " is not a valid store (" + why +
                       ") and could not be moved aside (" + moveWhy + "); using a store in memory");
            store.Reset();
            return false;
        }
        Log::Error("[Prefs] " + file.string() + " is not a valid store (" + why + "); moved it to " +
                   aside.string() + " and started a fresh store");
        PruneMovedAside(file);
        // Tried once more and no further: if the fresh file does not open either, the next block
        // falls back to memory.
        result = store.OpenDatabase(file, why);
    }
    if (result != OpenResult::Ok) {
        Log::Error("[Prefs] cannot open " + file.string() + " (" + why + "); using a store in memory");
        store.Reset();
        return false;
    }
    store.open = true;
    store.path = file;
    return true;
}

void Prefs::OpenInMemory() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    DropUnsaved(store);
    std::string why;
    if (store.OpenMemoryDatabase(why) != OpenResult::Ok) {
        Log::Error("[Prefs] " + why);
        store.Reset();
    }
    // Set even when the database could not be created; the map then serves reads and writes, and
    // Save returns false while changes are pending.
    store.open = true;
}

void Prefs::Close() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    DropUnsaved(store);
}

bool Prefs::IsOpen() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.open;
}

fs::path Prefs::Path() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.path;
}

// The first match wins: GAME_DATA_DIR, used without the game id, then an absolute XDG_DATA_HOME,
// then HOME, and last a folder relative to the working directory. A variable set to an empty
// string counts as unset. With only HOME=/home/u, the id "demo" gives
// /home/u/.local/share/demo/prefs.db.
fs::path Prefs::DefaultPath(std::string_view gameId) {
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? v : "";
    };
    if (const std::string dir = env("GAME_DATA_DIR"); !dir.empty()) return fs::path(dir) / "prefs.db";
    const fs::path id(gameId.empty() ? std::string_view("game") : gameId);
    if (const std::string xdg = env("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / id / "prefs.db";
    }
    if (const std::string home = env("HOME"); !home.empty())
        return fs::path(home) / ".local" / "share" / id / "prefs.db";
    return id / "prefs.db";
}

namespace {

// The pointers are not owned: the constructor below adds a journal and the destructor erases it.
std::vector<PrefsJournal*>& Journals() {
    static std::vector<PrefsJournal*> journals;
    return journals;
}

}  // namespace

// The setters, deletes and Save call this before they touch the store, so an entry tells of the
// call and not its outcome. Setting an unchanged value or a save that fails is recorded too.
void Prefs::Record(std::string_view entry) {
    for (PrefsJournal* j : Journals())
        j->entries_.emplace_back(entry);
}

PrefsJournal::PrefsJournal() {
    Journals().push_back(this);
}

PrefsJournal::~PrefsJournal() {
    std::erase(Journals(), this);
}

int PrefsJournal::SaveCount() const {
    // Setters write "set " before the key, so a key named "save" is not counted.
    return static_cast<int>(std::count(entries_.begin(), entries_.end(), "save"));
}

void Prefs::SetInt(std::string_view key, int32_t value) {
    Record("set " + std::string(key));
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.Set(key, value);
}

// There is no conversion between types; a key of another type reads as missing. After
// SetFloat("x", 2.0f), GetInt("x", 7) returns 7.
int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    const auto it = store.values.find(key);
    if (it == store.values.end()) return defaultValue;
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

void Prefs::SetFloat(std::string_view key, float value) {
    Record("set " + std::string(key));
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.Set(key, value);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    const auto it = store.values.find(key);
    if (it == store.values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    if (!v) return defaultValue;
    if (std::isnan(*v)) {
        // A NaN stored value would poison every sum it enters (a volume, a sensitivity): it reads
        // as missing. The stored value is left as it is until the game sets the key again.
        if (store.nanReported.emplace(key).second)
            Log::Warning("[Prefs] '" + std::string(key) + "' holds NaN; read as its default");
        return defaultValue;
    }
    return *v;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Record("set " + std::string(key));
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.Set(key, std::string(value));
}

// Returns a copy made under the lock, so a later set on another thread cannot change the caller's
// string.
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    const auto it = store.values.find(key);
    if (it == store.values.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

// True whatever the type, even for a float key holding NaN, which GetFloat reads as its default.
bool Prefs::HasKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.values.find(key) != store.values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    Record("delete " + std::string(key));
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.Delete(key);
}

void Prefs::DeleteAll() {
    Record("delete all");
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.DeleteAll();
}

// Writes all pending changes or none, and returns true when there are none, even without a
// database. The lock is held throughout, so getters and setters on other threads wait for the
// disk.
bool Prefs::Save() {
    Record("save");
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.HasChanges()) return true;
    if (!store.HasDatabase()) return false;  // no store was opened: nowhere to write
    std::string why;
    if (!store.Commit(why)) {
        Log::Error("[Prefs] save failed (" + why + "); " +
                   std::to_string(store.dirty.size() + (store.clearAll ? 1 : 0)) +
                   " changes kept for the next save");
        return false;
    }
    // Cleared only after the commit, so that a failed save leaves every change for the next one to
    // write.
    store.dirty.clear();
    store.clearAll = false;
    return true;
}

bool Prefs::HasUnsavedChanges() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.HasChanges();
}

}  // namespace engine
