/*
 * Exercises content lookup against real files in a temporary folder. A path first has to pass a
 * check on its text alone; it is then looked for under the roots in order, and the file found must
 * still lie inside its root once links are followed. Refusals are logged and a missing file is
 * not, so tests capture the log too. The root list is static state, which the fixture sets before
 * each test and resets afterwards.
 */
#include "engine/core/Content.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "support/CaseName.h"

namespace fs = std::filesystem;
using engine::Content;
using engine::LogCapture;
using engine::LogLevel;

namespace {

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of the statement, so the bytes are written out
    // before the caller reads them.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Two content roots and a directory outside both, in a fresh temporary folder.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "content-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern
        // then holds the name of the new folder.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
        first_ = base_ / "first";
        second_ = base_ / "second";
        outside_ = base_ / "outside";
        fs::create_directories(first_);
        fs::create_directories(second_);
        fs::create_directories(outside_);
        Content::SetRoots({first_, second_});
    }
    void TearDown() override {
        Content::ResetRoots();
        // With an error_code, a failed removal is reported in ec instead of thrown, so leftovers
        // do not fail a test.
        std::error_code ec;
        fs::remove_all(base_, ec);
    }

    fs::path base_, first_, second_, outside_;
};

struct PathCase {
    std::string path;
    bool safe;
};

class ContentSafePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(ContentSafePath, AcceptsOnlyPlainRelativePaths) {
    EXPECT_EQ(Content::IsSafeRelativePath(GetParam().path), GetParam().safe) << GetParam().path;
}

// 256 characters pass and 257 do not. The case with a zero byte gives its length of 3, since
// otherwise the string would end at "a", which is a valid path.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentSafePath,
    ::testing::Values(PathCase{"a", true}, PathCase{"Localization/tr.json", true},
                      PathCase{"a b/c-d_e.f", true}, PathCase{"a..b/.hidden", true},
                      PathCase{std::string(256, 'a'), true}, PathCase{"", false},
                      PathCase{"/etc/passwd", false}, PathCase{"../x", false}, PathCase{"a/../../x", false},
                      PathCase{"a/..", false}, PathCase{"./a", false}, PathCase{"a/./b", false},
                      PathCase{"a\\b", false}, PathCase{"a//b", false}, PathCase{"a/", false},
                      PathCase{"C:/x", false}, PathCase{"a:b", false},
                      PathCase{std::string("a\0b", 3), false}, PathCase{"a\nb", false},
                      PathCase{std::string(257, 'a'), false}, PathCase{"\xC3\xA7", false},
                      PathCase{"a/*", false}, PathCase{"~/x", false}, PathCase{"a/b?", false}),
    testsupport::IndexedName([](const PathCase& c) { return (c.safe ? "safe " : "unsafe ") + c.path; }));

TEST_F(ContentTest, TraversalAttemptsAreRefusedWithOneWarningEach) {
    // From first_, both ../x and a/../../x lead to this existing file, so a refusal cannot be
    // mistaken for a missing file.
    WriteFile(base_ / "x", "secret");
    WriteFile(first_ / "a" / "ok.txt", "fine");
    for (const std::string path : {"../x", "a/../../x", "/etc/passwd", "a\\b", "a//b"}) {
        LogCapture capture;
        EXPECT_FALSE(Content::Resolve(path)) << path;
        EXPECT_FALSE(Content::ReadText(path)) << path;
        EXPECT_EQ(capture.Count(LogLevel::Warning), 2) << path;
        EXPECT_TRUE(capture.Contains("[Content] refused path: " + path)) << path;
    }
}

TEST_F(ContentTest, SymlinkLeadingOutsideTheRootIsRefused) {
    WriteFile(outside_ / "secret.txt", "secret");
    fs::create_symlink(outside_ / "secret.txt", first_ / "link.txt");
    fs::create_directories(first_ / "data");
    fs::create_directory_symlink(outside_, first_ / "data" / "escape");

    LogCapture capture;
    // Both names are plain relative paths, so the text check passes them and only following the
    // link shows the way out.
    EXPECT_FALSE(Content::ReadText("link.txt"));
    EXPECT_FALSE(Content::ReadText("data/escape/secret.txt"));
    EXPECT_TRUE(capture.Contains("[Content] refused path: link.txt (resolves outside its content root)"));
    EXPECT_TRUE(capture.Contains(
        "[Content] refused path: data/escape/secret.txt (resolves outside its content root)"));
}

TEST_F(ContentTest, SymlinkWithinTheRootIsFollowed) {
    WriteFile(first_ / "real" / "file.txt", "inside");
    fs::create_symlink(first_ / "real" / "file.txt", first_ / "alias.txt");
    EXPECT_EQ(Content::ReadText("alias.txt"), "inside");
}

TEST_F(ContentTest, FirstRootHoldingTheFileWinsAndMissingIsQuiet) {
    WriteFile(first_ / "scenes" / "a.json", "first");
    WriteFile(second_ / "scenes" / "a.json", "second");
    WriteFile(second_ / "scenes" / "b.json", "only second");
    fs::create_directories(first_ / "scenes" / "dir.json");

    LogCapture capture;
    EXPECT_EQ(Content::ReadText("scenes/a.json"), "first");
    EXPECT_EQ(Content::ReadText("scenes/b.json"), "only second");
    // Resolve returns the path with links followed, so the expected path needs the same treatment
    // in case the temporary folder is itself behind a link.
    EXPECT_EQ(Content::Resolve("scenes/b.json"), fs::weakly_canonical(second_ / "scenes" / "b.json"));
    EXPECT_FALSE(Content::Resolve("scenes/missing.json"));
    EXPECT_FALSE(Content::ReadText("scenes/dir.json"));  // a directory is not a content file
    EXPECT_TRUE(capture.Lines().empty());

    // Swapping the roots swaps the winner, so order alone decides.
    Content::SetRoots({second_, first_});
    EXPECT_EQ(Content::ReadText("scenes/a.json"), "second");
}

TEST_F(ContentTest, ReadTextGivesTheBytesAsStored) {
    // A byte order mark, an invalid UTF-8 byte, a zero byte and a CRLF are what text handling
    // tends to strip or change. The zero byte is added as a one-character string because a literal
    // would end there.
    const std::string bytes = std::string("\xEF\xBB\xBF", 3) + "x\xFF" + std::string(1, '\0') + "y\r\n";
    WriteFile(first_ / "raw.bin", bytes);
    EXPECT_EQ(Content::ReadText("raw.bin"), bytes);
}

TEST_F(ContentTest, FilesAbove16MiBAreRefusedWithALogLine) {
    {
        // resize_file needs an existing file, so both start empty.
        std::ofstream(first_ / "big.bin", std::ios::binary);
        std::ofstream(first_ / "limit.bin", std::ios::binary);
    }
    fs::resize_file(first_ / "big.bin", Content::kMaxFileBytes + 1);  // sparse: no 16 MiB written
    fs::resize_file(first_ / "limit.bin", Content::kMaxFileBytes);
    LogCapture capture;
    EXPECT_FALSE(Content::ReadText("big.bin"));
    EXPECT_TRUE(capture.ContainsFragment("[Content] refused file above 16 MiB: "));
    EXPECT_TRUE(capture.ContainsFragment("(16777217 bytes)"));
    // The limit itself is allowed: 16 * 1024 * 1024 = 16777216 bytes are read, one more is
    // refused.
    const auto limit = Content::ReadText("limit.bin");
    ASSERT_TRUE(limit);
    EXPECT_EQ(limit->size(), Content::kMaxFileBytes);
}

TEST_F(ContentTest, DefaultRootsPutTheEnvironmentRootFirst) {
    // A value inherited from the shell that runs the tests would add a third root.
    unsetenv("GAME_CONTENT_DIR");
    Content::ResetRoots();
    const auto defaults = Content::Roots();
    ASSERT_EQ(defaults.size(), 2u);
    EXPECT_EQ(defaults[0], fs::path(GAME_CONTENT_DIR));
    EXPECT_EQ(defaults[1], fs::path(GAME_GENERATED_CONTENT_DIR));

    setenv("GAME_CONTENT_DIR", first_.c_str(), 1);
    Content::ResetRoots();
    // ResetRoots has already read the variable, so it can be cleared before Roots is called, and
    // the reset in TearDown then finds the plain defaults.
    unsetenv("GAME_CONTENT_DIR");
    const auto withEnv = Content::Roots();
    ASSERT_EQ(withEnv.size(), 3u);
    EXPECT_EQ(withEnv[0], first_);
    EXPECT_EQ(withEnv[1], fs::path(GAME_CONTENT_DIR));
}

}  // namespace
