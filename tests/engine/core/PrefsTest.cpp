/*
 * Drives a static key-value store through its whole life: values are set in memory, written to a
 * SQLite file by Save and read back after Close and Open. The store is shared by the whole
 * process, so the fixture closes it around its tests and gives each one a temporary folder of its
 * own. Further tests kill a saving child process, hold the write lock from a second connection or
 * plant damaged files. They then check which values survived, what was logged and which files were
 * moved aside.
 */
#include "engine/core/Prefs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;

namespace {

// Reads the raw bytes without newline translation; a file that cannot be opened comes back as an
// empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "k7" and the like. (Built up by append: GCC 12 misreports `"k" + std::to_string(n)` at -O3.)
std::string Numbered(std::string_view prefix, int n) {
    std::string s(prefix);
    s += std::to_string(n);
    return s;
}

// Replaces the whole content of the file. The folder must exist already, as a stream does not
// create it. The temporary stream closes at the end of the statement, so the bytes are visible to
// whatever opens the file next.
void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A second, plain connection to a store file: to look at what is really on disk and to tamper.
class RawDb {
public:
    explicit RawDb(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // A failed ASSERT returns from this helper only; the calling test is marked as failed but goes
    // on with its next line.
    void Exec(const std::string& sql) {
        char* message = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << message;
    }
    // Gives the first column of the first row, or -1 when there is no row or the statement fails.
    // A COUNT(*) is never negative, so -1 cannot pass for a real count.
    int64_t QueryInt(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr);
        const int64_t v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
        sqlite3_finalize(s);
        return v;
    }

private:
    sqlite3* db_ = nullptr;
};

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Close();
        // mkdtemp writes the chosen name over the six X characters, so it needs a writable buffer
        // that already holds the full pattern.
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The "save" folder is not created here: Open has to do that. Tests that plant a file
        // before the first Open create the folder themselves.
        file_ = dir_ / "save" / "prefs.db";
    }
    void TearDown() override {
        // The store is closed before its folder goes, so no connection is left on deleted files.
        // The error_code overload keeps a failed cleanup from throwing.
        Prefs::Close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Close drops the values held in memory, so whatever is read afterwards came from the file.
    // Changes not saved before this call are lost.
    void Reopen() {
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(file_));
    }

    // Lists the stores that were moved aside. Their WAL and shared-memory companions are left out,
    // so one store counts once. The order is whatever the directory gives, and the folder must
    // exist or the iterator throws.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(file_.parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path dir_, file_;
};

// One row of the table below. The getters are asked with the defaults -1, -1.5 and "def", so an
// expected value equal to its default means that this getter must not answer for the stored type.
struct TypedCase {
    const char* name;
    std::function<void()> store;  // writes key "k"
    bool present;
    int32_t asInt;
    float asFloat;
    const char* asString;
};

class PrefsTyped : public PrefsTest, public ::testing::WithParamInterface<TypedCase> {};

// Getters only answer for their own type; the same holds after the value went through the file.
TEST_P(PrefsTyped, GettersAnswerOnlyForTheStoredTypeBeforeAndAfterReopening) {
    const TypedCase& c = GetParam();
    ASSERT_TRUE(Prefs::Open(file_));
    c.store();
    // Pass 0 reads what was just set in memory. The Reopen at its end makes pass 1 read the same
    // expectations from the file, which catches a type or value that changes on its way through
    // the database.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after Save, Close and Open");
        EXPECT_EQ(Prefs::HasKey("k"), c.present);
        EXPECT_EQ(Prefs::GetInt("k", -1), c.asInt);
        EXPECT_EQ(Prefs::GetFloat("k", -1.5f), c.asFloat);
        EXPECT_EQ(Prefs::GetString("k", "def"), c.asString);
        EXPECT_TRUE(Prefs::Save());
        Reopen();
    }
}

// The values sit at the edges: both ends of the 32-bit range, and 1e-40, which is below the
// smallest normal float (about 1.18e-38) and would turn into 0 if subnormals were flushed. The
// empty string must count as present, unlike the missing key.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsTyped,
    ::testing::Values(
        TypedCase{"Missing", [] {}, false, -1, -1.5f, "def"},
        TypedCase{"Int", [] { Prefs::SetInt("k", 42); }, true, 42, -1.5f, "def"},
        TypedCase{"IntMin", [] { Prefs::SetInt("k", INT32_MIN); }, true, INT32_MIN, -1.5f, "def"},
        TypedCase{"IntMax", [] { Prefs::SetInt("k", INT32_MAX); }, true, INT32_MAX, -1.5f, "def"},
        TypedCase{"Float", [] { Prefs::SetFloat("k", 2.5f); }, true, -1, 2.5f, "def"},
        TypedCase{"FloatTiny", [] { Prefs::SetFloat("k", 1e-40f); }, true, -1, 1e-40f, "def"},
        TypedCase{"String", [] { Prefs::SetString("k", "x"); }, true, -1, -1.5f, "x"},
        TypedCase{"EmptyStringIsAValue", [] { Prefs::SetString("k", ""); }, true, -1, -1.5f, ""},
        TypedCase{"LaterTypeReplaces",
                  [] {
                      // A key holds one value of one type, so the float takes the place of the int
                      // and GetInt falls back to its default.
                      Prefs::SetInt("k", 1);
                      Prefs::SetFloat("k", 0.25f);
                  },
                  true, -1, 0.25f, "def"},
        TypedCase{"DeletedIsMissing",
                  [] {
                      Prefs::SetInt("k", 1);
                      Prefs::DeleteKey("k");
                  },
                  false, -1, -1.5f, "def"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, AwkwardKeysAndValuesRoundTripThroughTheFile) {
    ASSERT_TRUE(Prefs::Open(file_));
    const std::string injection = "'; DROP TABLE prefs; --";
    // The length is passed because a constructor from a plain pointer would stop at the NUL and
    // keep only "a".
    const std::string withNul("a\0b", 3);
    const std::string big(100000, 'z');
    Prefs::SetString(injection, injection);
    Prefs::SetString(withNul, withNul);
    Prefs::SetInt("", 7);
    // The literal is split before the "e" because a hex escape takes every hex digit that follows;
    // joined, \xA7e would be read as one escape.
    Prefs::SetString(
        "t\xC3\xBCrk\xC3\xA7"
        "e",
        "\xC4\x9F\xC4\xB1");
    Prefs::SetString("big", big);
    Prefs::SetFloat("nan", NAN);
    Prefs::SetFloat("inf", -INFINITY);
    Prefs::SetFloat("negzero", -0.0f);
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    EXPECT_EQ(Prefs::GetString(injection), injection);
    EXPECT_EQ(Prefs::GetString(withNul), withNul);
    // If keys were cut at the NUL on their way to the file, the value stored under the three-byte
    // key would turn up under "a".
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt(""), 7);
    EXPECT_EQ(Prefs::GetString("t\xC3\xBCrk\xC3\xA7"
                               "e"),
              "\xC4\x9F\xC4\xB1");
    EXPECT_EQ(Prefs::GetString("big"), big);
    // A stored NaN reads as missing (the default), and stays stored until it is set again.
    EXPECT_EQ(Prefs::GetFloat("nan", 1.0f), 1.0f);
    EXPECT_TRUE(Prefs::HasKey("nan"));
    EXPECT_EQ(Prefs::GetFloat("inf"), -INFINITY);
    // -0.0f == 0.0f is true, so a plain comparison would not notice a lost sign.
    EXPECT_TRUE(std::signbit(Prefs::GetFloat("negzero", 1.0f)));
}

// Repaired: a NaN stored volume passed through every clamp and silenced the game for good.
TEST_F(PrefsTest, StoredNaNReadsAsTheDefaultAndIsLoggedOnce) {
    ASSERT_TRUE(Prefs::Open(file_));
    Prefs::SetFloat("audio.music", NAN);
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    LogCapture log;
    EXPECT_EQ(Prefs::GetFloat("audio.music", 0.8f), 0.8f);
    // A different default on the second read shows that the caller's own default is returned, not
    // one remembered from the first read.
    EXPECT_EQ(Prefs::GetFloat("audio.music", 0.5f), 0.5f);
    EXPECT_TRUE(log.Contains("[Prefs] 'audio.music' holds NaN; read as its default"));
    // Two reads, one warning: code that asks for the value every frame must not flood the log.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    Prefs::SetFloat("audio.music", 0.25f);
    EXPECT_EQ(Prefs::GetFloat("audio.music", 0.8f), 0.25f);
}

// SetUp has closed the store, so the fork carries no open SQLite connection into the child, which
// SQLite forbids using there. The child must leave through _exit; returning would run the
// fixture's TearDown in the child too and delete the folder the parent still needs.
TEST_F(PrefsTest, ValuesSurviveARealProcessRestart) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Log::SetQuiet(true);
        // The exit codes tell the failed step apart: 2 for Open, 3 for Save.
        if (!Prefs::Open(file_)) _exit(2);
        Prefs::SetInt("coins", 1250);
        Prefs::SetFloat("volume", 0.75f);
        Prefs::SetString("language", "tr");
        _exit(Prefs::Save() ? 0 : 3);  // no Close, no static destructors
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(Prefs::Open(file_));
    EXPECT_EQ(Prefs::GetInt("coins"), 1250);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(Prefs::GetString("language"), "tr");
}

// A child saves in a tight loop and reports each save that returned through a pipe; it is killed
// at a random moment. Every reported save must be on disk, whole, and the store must open cleanly.
TEST_F(PrefsTest, SigkillWhileSavingKeepsEveryAcknowledgedSaveWhole) {
    // The fixed seed repeats the same acknowledgement counts and delays in each run; where exactly
    // the kill lands still depends on scheduling.
    std::mt19937 rng(7);
    // Carried across the rounds, since all of them use the same file. -1 is also the default for
    // "counter", so both start from "nothing saved yet".
    int32_t lastAck = -1;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(Numbered("round ", round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // With the child's own read end closed, the parent holds the last one. If the parent
            // dies, the next write fails and the endless loop stops.
            close(fds[0]);
            Log::SetQuiet(true);
            if (!Prefs::Open(file_)) _exit(2);
            // Continues from the value on disk, so the counter keeps growing from round to round.
            int32_t i = Prefs::GetInt("counter", -1);
            while (true) {
                ++i;
                Prefs::SetInt("counter", i);
                // Sixteen keys are reused in turn: save 35 writes k3 = v35 over the v19 left by
                // save 19. The last sixteen saves can therefore still be checked one by one.
                Prefs::SetString(Numbered("k", i % 16), Numbered("v", i));
                Prefs::SetFloat("half", static_cast<float>(i) * 0.5f);
                if (!Prefs::Save()) _exit(3);
                // Sent only after Save has returned true, which makes the number proof of a
                // finished save. Four bytes are far below the size up to which a pipe write is
                // atomic, so the kill cannot leave half a number in the pipe.
                if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
            }
        }
        // The parent has to give up its copy of the write end. Otherwise the draining loop after
        // the kill would never see end of file and would block for good.
        close(fds[1]);
        int acks = 0;
        // Between 20 and 219 acknowledgements, so at least sixteen saves are on disk before the
        // first kill.
        const int wanted = 20 + static_cast<int>(rng() % 200);
        while (acks < wanted) {
            pollfd p{fds[0], POLLIN, 0};
            // A child that hangs fails here after ten seconds. One that exits closes the pipe,
            // which wakes poll too; read then returns 0 and the next assertion fails.
            ASSERT_GT(poll(&p, 1, 10000), 0) << "child stopped acknowledging";
            int32_t ack = 0;
            ASSERT_EQ(read(fds[0], &ack, sizeof ack), static_cast<ssize_t>(sizeof ack));
            lastAck = ack;
            ++acks;
        }
        // A delay of up to 1999 microseconds lets the kill land at different points of the save
        // cycle.
        usleep(rng() % 2000);
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited early with " << WEXITSTATUS(status);
        int32_t ack = 0;
        // Data in a pipe outlives its writer, so acknowledgements sent between the last counted
        // one and the kill are still here. Without reading them, lastAck would be too low and the
        // upper bound on the counter below would fail.
        while (read(fds[0], &ack, sizeof ack) == static_cast<ssize_t>(sizeof ack))
            lastAck = ack;
        close(fds[0]);

        // Capturing starts before Open, because recovery from the interrupted save happens there
        // and has to stay silent.
        LogCapture capture;
        ASSERT_TRUE(Prefs::Open(file_));
        EXPECT_EQ(capture.Count(LogLevel::Error), 0);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
        const int32_t counter = Prefs::GetInt("counter", -1);
        EXPECT_GE(counter, lastAck);
        EXPECT_LE(counter, lastAck + 1);  // one save may have committed before its report
        EXPECT_EQ(Prefs::GetFloat("half"), static_cast<float>(counter) * 0.5f);
        // With counter 40 this checks j from 25 to 40, that is k9 to k15 and then k0 to k8. A save
        // that was only partly applied would leave at least one key out of step with the counter.
        for (int32_t j = std::max(0, counter - 15); j <= counter; ++j) {
            EXPECT_EQ(Prefs::GetString(Numbered("k", j % 16)), Numbered("v", j));
        }
        // Closed before the next round forks, for no SQLite connection may be carried into a
        // child.
        Prefs::Close();
    }
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PrefsTest, DeleteThenSaveRemovesTheRowFromDisk) {
    ASSERT_TRUE(Prefs::Open(file_));
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    ASSERT_TRUE(Prefs::Save());
    Prefs::DeleteKey("a");
    ASSERT_TRUE(Prefs::Save());
    {
        // A second connection sees committed rows only, so the counts show the file and not what
        // the store holds in memory.
        RawDb raw(file_);
        EXPECT_EQ(raw.QueryInt("SELECT COUNT(*) FROM prefs WHERE key = 'a'"), 0);
        EXPECT_EQ(raw.QueryInt("SELECT COUNT(*) FROM prefs WHERE key = 'b'"), 1);
    }
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("b"), 2);
}

TEST_F(PrefsTest, DeleteAllAndLaterSetsCommitTogether) {
    ASSERT_TRUE(Prefs::Open(file_));
    Prefs::SetInt("old1", 1);
    Prefs::SetString("old2", "x");
    ASSERT_TRUE(Prefs::Save());
    Prefs::DeleteAll();
    // Set after the DeleteAll but saved along with it: the save has to clear the table first and
    // write this row afterwards, or "new" would be lost with the old keys.
    Prefs::SetInt("new", 3);
    // The clear already shows in memory, before anything is saved.
    EXPECT_FALSE(Prefs::HasKey("old1"));
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("old1"));
    EXPECT_FALSE(Prefs::HasKey("old2"));
    EXPECT_EQ(Prefs::GetInt("new"), 3);
}

// After a DeleteAll has been saved, later saves write only their own changes: a slip that kept
// clearing the table on every save would lose each key but the last one saved.
TEST_F(PrefsTest, SavesAfterASavedDeleteAllKeepEveryKeySavedSince) {
    ASSERT_TRUE(Prefs::Open(file_));
    Prefs::SetInt("old", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::DeleteAll();
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("first", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetString("second", "two");
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetFloat("third", 3.5f);
    // A delete and a later set of one key within the same save: the last call wins, so the row
    // must end up as 11 and not be removed.
    Prefs::DeleteKey("first");
    Prefs::SetInt("first", 11);
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("old"));
    EXPECT_EQ(Prefs::GetInt("first"), 11);
    EXPECT_EQ(Prefs::GetString("second"), "two");
    EXPECT_FLOAT_EQ(Prefs::GetFloat("third"), 3.5f);
}

TEST_F(PrefsTest, UnsavedChangesAreNotOnDiskAfterClose) {
    ASSERT_TRUE(Prefs::Open(file_));
    Prefs::SetInt("saved", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("unsaved", 2);
    // Together with the set above this makes the 2 changes named in the message. The dropped
    // delete leaves the saved row in place, so the key is back after the next Open.
    Prefs::DeleteKey("saved");
    LogCapture capture;
    Prefs::Close();
    EXPECT_TRUE(capture.Contains("[Prefs] dropped 2 unsaved changes (closing does not save)"));
    EXPECT_FALSE(Prefs::HasKey("unsaved"));  // closed: back to an empty store
    ASSERT_TRUE(Prefs::Open(file_));
    EXPECT_EQ(Prefs::GetInt("saved"), 1);
    EXPECT_FALSE(Prefs::HasKey("unsaved"));
}

TEST_F(PrefsTest, SaveWithNoChangesWritesNothing) {
    ASSERT_TRUE(Prefs::Open(file_));
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Save());
    // The same connection stays open for all the probes, because data_version values can only be
    // compared within one connection.
    RawDb raw(file_);
    const int64_t before = raw.QueryInt("PRAGMA data_version");  // moves when another connection commits
    EXPECT_TRUE(Prefs::Save());
    Prefs::SetInt("a", 1);  // the same value is no change
    // Deleting a key that is not there leaves nothing to write, so it must not mark the store as
    // changed.
    Prefs::DeleteKey("never-set");
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(raw.QueryInt("PRAGMA data_version"), before);
    Prefs::SetInt("a", 2);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_NE(raw.QueryInt("PRAGMA data_version"), before);  // the probe does see real saves
}

TEST_F(PrefsTest, FailedSaveKeepsChangesPendingForTheNextSave) {
    ASSERT_TRUE(Prefs::Open(file_));
    Prefs::SetInt("a", 1);
    Prefs::SetInt("gone", 1);
    ASSERT_TRUE(Prefs::Save());
    RawDb raw(file_);
    // IMMEDIATE takes the write lock at once, without writing anything. Save cannot start its own
    // write until the ROLLBACK below.
    raw.Exec("BEGIN IMMEDIATE");  // another writer holds the store
    Prefs::SetInt("a", 2);
    Prefs::DeleteKey("gone");
    {
        LogCapture capture;
        EXPECT_FALSE(Prefs::Save());
        EXPECT_TRUE(capture.ContainsFragment("[Prefs] save failed ("));
        // The 2 are the new value of "a" and the delete of "gone"; deletes have to be kept for a
        // retry as well.
        EXPECT_TRUE(capture.ContainsFragment("2 changes kept for the next save"));
    }
    EXPECT_TRUE(Prefs::HasUnsavedChanges());
    raw.Exec("ROLLBACK");
    // Nothing is set again in between, so this save can only write what the failed one kept.
    EXPECT_TRUE(Prefs::Save());
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    Reopen();
    EXPECT_EQ(Prefs::GetInt("a"), 2);
    EXPECT_FALSE(Prefs::HasKey("gone"));
}

TEST_F(PrefsTest, ARandomFileIsMovedAsideKeptAndReplacedByAFreshStore) {
    fs::create_directories(file_.parent_path());
    const std::string garbage = "this is not a database, just some bytes a broken tool left here\n";
    std::string bytes;
    for (int i = 0; i < 100; ++i)
        bytes += garbage;
    WriteAll(file_, bytes);

    LogCapture capture;
    ASSERT_TRUE(Prefs::Open(file_));
    EXPECT_TRUE(Prefs::IsOpen());
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // The bytes are unchanged, so the damaged file was renamed as it stood and can still be
    // examined or rescued.
    EXPECT_EQ(ReadAll(aside[0]), bytes);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.ContainsFragment("[Prefs] " + file_.string() + " is not a valid store ("));
    EXPECT_TRUE(capture.ContainsFragment("moved it to " + aside[0].string() + " and started a fresh store"));
    // The name carries the date and time of the move. Just the century is compared, as the test
    // does not control the clock.
    EXPECT_TRUE(aside[0].filename().string().starts_with("prefs.db.corrupt-20"));

    Prefs::SetInt("fresh", 5);
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    EXPECT_EQ(Prefs::GetInt("fresh"), 5);

    // A second bad file in the same second gets its own name; the first is left as it was.
    Prefs::Close();
    WriteAll(file_,
             "garbage again, longer than a header would need to be........................"
             "..............................................................................");
    ASSERT_TRUE(Prefs::Open(file_));
    EXPECT_EQ(AsideFiles().size(), 2u);
    // The list was taken before the second move, so aside[0] still names the first copy.
    EXPECT_EQ(ReadAll(aside[0]), bytes);
}

TEST_F(PrefsTest, OnlyTheNewestMovedAsideStoresAreKept) {
    // Five older copies from earlier starts, two of them in the same second, one with its WAL file.
    fs::create_directories(file_.parent_path());
    const std::string base = file_.string() + ".corrupt-";
    // From oldest to newest. The number after the stamp counts as a number: -10 is newer than -2,
    // though as text it would sort before it. The copy made by this Open is the sixth, and three
    // stay: 20240102-000000-10, 20240103-000000 and the new one.
    for (const char* stamp :
         {"20240101-000000", "20240102-000000", "20240102-000000-2", "20240102-000000-10", "20240103-000000"})
        WriteAll(base + stamp, stamp);
    WriteAll(base + "20240101-000000-wal", "wal");
    // These bytes lack the header of a SQLite file, so Open has to move them aside, and that is
    // what triggers the clean-up.
    WriteAll(file_, std::string(4096, 'x'));

    LogCapture capture;
    ASSERT_TRUE(Prefs::Open(file_));
    std::vector<std::string> kept;
    for (const fs::path& f : AsideFiles())
        kept.push_back(f.filename().string());
    // Directory order is unspecified. Sorted as text, the two names from 2024 come first and the
    // new copy last.
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0], "prefs.db.corrupt-20240102-000000-10");
    EXPECT_EQ(kept[1], "prefs.db.corrupt-20240103-000000");
    EXPECT_TRUE(kept[2].starts_with("prefs.db.corrupt-20")) << "today's copy";
    EXPECT_FALSE(fs::exists(base + "20240101-000000-wal")) << "a removed copy takes its WAL file along";
    for (const char* removed : {"20240101-000000", "20240102-000000", "20240102-000000-2"})
        EXPECT_TRUE(
            capture.ContainsFragment("[Prefs] removed " + base + removed + ", an old store moved aside"))
            << removed;
    // One warning for each removed store; deleting the WAL file along with its store adds no line
    // of its own.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 3);
}

TEST_F(PrefsTest, AnEmptyFileIsSaidInTheLogAndStartsFromTheDefaults) {
    fs::create_directories(file_.parent_path());
    WriteAll(file_, "");
    LogCapture capture;
    ASSERT_TRUE(Prefs::Open(file_));
    // SQLite takes a zero-length file for a new, empty database and opens it without complaint.
    // This line is what tells lost content apart from a first start.
    EXPECT_TRUE(capture.ContainsFragment("[Prefs] " + file_.string() + " is empty"));
    EXPECT_EQ(Prefs::GetInt("anything", 7), 7);
    Prefs::SetInt("fresh", 1);
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    EXPECT_EQ(Prefs::GetInt("fresh"), 1);
}

TEST_F(PrefsTest, DamagedPagesInAStoreAreDetectedAndMovedAside) {
    ASSERT_TRUE(Prefs::Open(file_));
    // 2000 values of 100 bytes spread the table over many pages, so the damaged stretch below hits
    // stored data.
    for (int i = 0; i < 2000; ++i)
        Prefs::SetString(Numbered("key", i), std::string(100, 'v'));
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();  // the last connection folds the journal into the file
    std::string bytes = ReadAll(file_);
    ASSERT_GT(bytes.size(), 40000u);
    // With SQLite's usual page size of 4096 bytes this overwrites pages 3 to 6. The header in page
    // 1 stays intact, so the file still looks like a database, and the damage shows only when the
    // contents are checked.
    for (size_t i = 8192; i < 24576; ++i)
        bytes[i] = static_cast<char>(0xAB);
    WriteAll(file_, bytes);

    LogCapture capture;
    ASSERT_TRUE(Prefs::Open(file_));
    EXPECT_EQ(AsideFiles().size(), 1u);
    EXPECT_TRUE(capture.ContainsFragment("and started a fresh store"));
    EXPECT_FALSE(Prefs::HasKey("key1"));
}

TEST_F(PrefsTest, ADatabaseOfAnotherShapeIsMovedAside) {
    fs::create_directories(file_.parent_path());
    {
        RawDb raw(file_);
        // A sound SQLite file whose table has the right name but other columns: the header and the
        // pages are fine, so only a look at the table's shape can reject it.
        raw.Exec("CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2)");
    }
    ASSERT_TRUE(Prefs::Open(file_));
    EXPECT_EQ(AsideFiles().size(), 1u);
    Prefs::SetInt("x", 1);
    EXPECT_TRUE(Prefs::Save());
}

TEST_F(PrefsTest, BadRowsAreSkippedWithAWarningAndLeftOnDisk) {
    ASSERT_TRUE(Prefs::Open(file_));
    Prefs::SetInt("good", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    {
        RawDb raw(file_);
        // Rows are key, type and value, where 1 is an int, 2 a float and 3 a string. Each row
        // breaks one rule: 99 is no known type, 10000000000 does not fit 32 bits, 1e300 does not
        // fit a float, X'00FF' is a blob as key, and 1.5 is no whole type number. The rest hold a
        // value of the wrong kind.
        raw.Exec(
            "INSERT INTO prefs VALUES('weird', 99, 'x'), ('big', 1, 10000000000), ('textint', 1, 'abc'),"
            "('textfloat', 2, 'zz'), ('intstring', 3, 5), ('hugefloat', 2, 1e300), (X'00FF', 3, 'v'),"
            "('realtype', 1.5, 3)");
    }
    LogCapture capture;
    ASSERT_TRUE(Prefs::Open(file_));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 8);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    EXPECT_TRUE(capture.Contains("[Prefs] skipped stored key 'weird': unknown type 99"));
    EXPECT_TRUE(capture.Contains("[Prefs] skipped stored key 'big': not a 32-bit integer"));
    EXPECT_TRUE(capture.Contains("[Prefs] skipped a stored row whose key is not text"));
    EXPECT_EQ(Prefs::GetInt("good"), 1);
    for (const char* key : {"weird", "big", "textint", "textfloat", "intstring", "hugefloat", "realtype"}) {
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
    }
    Prefs::SetInt("other", 2);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    RawDb raw(file_);
    // "good", the eight bad rows and "other" make 10. A save writes changed keys only; one that
    // rewrote the table from memory would leave 2.
    EXPECT_EQ(raw.QueryInt("SELECT COUNT(*) FROM prefs"), 10);
}

TEST_F(PrefsTest, AnOpenThatFailsFallsBackToMemoryAndTouchesNothing) {
    const fs::path blocker = dir_ / "blocker";
    // A plain file stands where the store's folder would have to be, so the folder cannot be
    // created and Open has to fail.
    WriteAll(blocker, "a file where a folder should be");
    LogCapture capture;
    EXPECT_FALSE(Prefs::Open(blocker / "prefs.db"));
    EXPECT_TRUE(capture.ContainsFragment("[Prefs] cannot open " + (blocker / "prefs.db").string()));
    EXPECT_FALSE(Prefs::IsOpen());
    Prefs::SetInt("a", 3);
    EXPECT_EQ(Prefs::GetInt("a"), 3);
    // Without a file Save reports failure and keeps the change pending, while the getters go on
    // working from memory.
    EXPECT_FALSE(Prefs::Save());
    EXPECT_TRUE(Prefs::HasUnsavedChanges());
    EXPECT_EQ(ReadAll(blocker), "a file where a folder should be");

    // A folder in the file's place cannot be opened either, and is not moved aside.
    fs::create_directories(file_);
    EXPECT_FALSE(Prefs::Open(file_));
    EXPECT_TRUE(fs::is_directory(file_));
}

TEST_F(PrefsTest, UseBeforeOpenWorksInMemory) {
    EXPECT_FALSE(Prefs::IsOpen());
    Prefs::SetString("s", "v");
    EXPECT_EQ(Prefs::GetString("s"), "v");
    EXPECT_TRUE(Prefs::HasKey("s"));
    EXPECT_FALSE(Prefs::Save());  // nowhere to write
    Prefs::OpenInMemory();
    EXPECT_TRUE(Prefs::IsOpen());
    EXPECT_TRUE(Prefs::Path().empty());
    EXPECT_FALSE(Prefs::HasKey("s"));  // opening starts from the store, not from what came before
    Prefs::SetInt("n", 1);
    // An in-memory store counts as open, so Save succeeds and clears the pending changes, unlike
    // the save before any Open.
    EXPECT_TRUE(Prefs::Save());
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
}

// Nothing is opened here; only the path is built. The order is GAME_DATA_DIR, then XDG_DATA_HOME,
// then .local/share under HOME.
TEST(PrefsDefaultPath, FollowsTheDataDirectoryVariables) {
    setenv("HOME", "/home/player", 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("GAME_DATA_DIR");
    EXPECT_EQ(Prefs::DefaultPath("mygame"), fs::path("/home/player/.local/share/mygame/prefs.db"));
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG_DATA_HOME is passed over, so the result is still the one built from HOME.
    EXPECT_EQ(Prefs::DefaultPath("mygame"), fs::path("/home/player/.local/share/mygame/prefs.db"));
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(Prefs::DefaultPath("mygame"), fs::path("/data/mygame/prefs.db"));
    setenv("GAME_DATA_DIR", "/tmp/run1", 1);
    // GAME_DATA_DIR is used as it is, without adding the game's name, and wins although
    // XDG_DATA_HOME is still set.
    EXPECT_EQ(Prefs::DefaultPath("mygame"), fs::path("/tmp/run1/prefs.db"));
}

}  // namespace
