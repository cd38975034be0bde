/*
 * Checks how a text resource is found by name and cleaned on loading. The fixture registers two
 * temporary folders as content roots; the tests plant files in them and see which one LoadText
 * picks. The roots are static state, so they are reset after each test.
 */
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::Content;
using engine::LogCapture;
using engine::Resources;

namespace {

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "resources-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
        first_ = base_ / "first";
        second_ = base_ / "second";
        fs::create_directories(first_);
        fs::create_directories(second_);
        // The order given here is the search order.
        Content::SetRoots({first_, second_});
    }
    void TearDown() override {
        Content::ResetRoots();
        std::error_code ec;
        fs::remove_all(base_, ec);
    }

    fs::path base_, first_, second_;
};

TEST_F(ResourcesTest, PrefersJsonThenTxtThenTheExactName) {
    // Files are added from the least preferred to the most preferred, so each load must pick the
    // newcomer over those already there.
    WriteFile(first_ / "Localization" / "tr", "exact");
    EXPECT_EQ(Resources::LoadText("Localization/tr"), "exact");
    WriteFile(first_ / "Localization" / "tr.txt", "txt");
    EXPECT_EQ(Resources::LoadText("Localization/tr"), "txt");
    WriteFile(first_ / "Localization" / "tr.json", "json");
    EXPECT_EQ(Resources::LoadText("Localization/tr"), "json");
    EXPECT_EQ(Resources::LoadText("Localization/tr.txt"), "txt");  // a name with its extension still works
}

TEST_F(ResourcesTest, AnEarlierRootWinsOverABetterExtensionInALaterOne) {
    WriteFile(first_ / "Localization" / "en.txt", "first txt");
    WriteFile(second_ / "Localization" / "en.json", "second json");
    // All the extensions are tried in one root before the next root is looked at.
    EXPECT_EQ(Resources::LoadText("Localization/en"), "first txt");
    WriteFile(second_ / "Localization" / "de.json", "only second");
    EXPECT_EQ(Resources::LoadText("Localization/de"), "only second");
}

TEST_F(ResourcesTest, TextIsSanitizedAndLosesItsByteOrderMark) {
    WriteFile(first_ / "t.json", "\xEF\xBB\xBF{\"k\":\"a\xFFz\"}");
    // FF cannot occur in UTF-8, so it becomes U+FFFD, the bytes EF BF BD.
    EXPECT_EQ(Resources::LoadText("t"), "{\"k\":\"a\xEF\xBF\xBDz\"}");
    WriteFile(first_ / "twice.json", "\xEF\xBB\xBF\xEF\xBB\xBFx");
    EXPECT_EQ(Resources::LoadText("twice"), "\xEF\xBB\xBFx");  // only the leading mark is dropped
}

TEST_F(ResourcesTest, MissingIsQuietAndUnsafeNamesAreRefused) {
    LogCapture capture;
    EXPECT_FALSE(Resources::LoadText("Localization/xx"));
    // A missing file is an ordinary answer and logs nothing, while a path that climbs out with
    // ".." is refused with one line.
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_FALSE(Resources::LoadText("../first/t"));
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("[Content] refused path: ../first/t"));
}

}  // namespace
