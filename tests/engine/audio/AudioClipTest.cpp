/*
 * Checks loading of sound clips through the asset system with real files on disk. Tests write
 * small sound files into a temporary content root, ask for them by key and compare the clip, or
 * the logged error, with what was written. Content roots and the asset cache are static state, so
 * the fixture replaces them before a test and puts them back afterwards.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Content.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// A temporary content root holding sound files written by the test.
class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own name is part of the directory, so two tests of this fixture never see
        // each other's files.
        root = std::filesystem::temp_directory_path() /
               ("clip-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "Audio");
        Content::SetRoots({root});
        // A clip cached under the same key by an earlier test would otherwise be returned without
        // looking at the new root.
        Assets::ClearCache();
    }
    void TearDown() override {
        Assets::ClearCache();
        Content::SetRoots({GAME_CONTENT_DIR, GAME_GENERATED_CONTENT_DIR});
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(root / "Audio" / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Builds silent mono 16-bit PCM. The byte rate is rate * 2 because a frame is one 2-byte
    // sample. The RIFF size field stays 0, so these files load only while the decoder does not
    // depend on it.
    static std::vector<uint8_t> Wav16(int frames, int rate) {
        std::vector<uint8_t> out = {'R', 'I', 'F', 'F', 0,  0, 0, 0, 'W', 'A', 'V', 'E',
                                    'f', 'm', 't', ' ', 16, 0, 0, 0, 1,   0,   1,   0};
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        u32(static_cast<uint32_t>(rate));
        u32(static_cast<uint32_t>(rate * 2));
        out.insert(out.end(), {2, 0, 16, 0, 'd', 'a', 't', 'a'});
        u32(static_cast<uint32_t>(frames * 2));
        out.resize(out.size() + static_cast<size_t>(frames) * 2, 0);
        return out;
    }
    std::filesystem::path root;
};

TEST_F(AudioClipTest, LoadsByKeyWithWavBeforeOgg) {
    Write("door_open.wav", Wav16(22050, 44100));
    Write("door_open.ogg", {'O', 'g', 'g', 'S'});  // would fail if it were read
    auto clip = Assets::Load<AudioClip>("Audio/door_open");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "door_open");
    EXPECT_EQ(clip->Path(), "Audio/door_open");
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->samples(), 22050);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    // Cached: the same clip again.
    EXPECT_EQ(Assets::Load<AudioClip>("Audio/door_open"), clip);
}

TEST_F(AudioClipTest, FallsBackToOggWhenThereIsNoWav) {
    Write("wind.ogg", {'O', 'g', 'g', 'S', 0, 0, 0, 0});
    LogCapture log;
    EXPECT_FALSE(Assets::Load<AudioClip>("Audio/wind"));
    // It was the .ogg that was tried (and found broken).
    EXPECT_TRUE(log.ContainsFragment("[Audio] cannot read Audio/wind.ogg"));
}

TEST_F(AudioClipTest, MissingAndBrokenFilesAreLoggedOnceAndReadAsNull) {
    Write("broken.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
    LogCapture log;
    EXPECT_FALSE(AssetRef<AudioClip>::Load("Audio/missing"));
    EXPECT_FALSE(AssetRef<AudioClip>::Load("Audio/missing"));
    EXPECT_FALSE(AssetRef<AudioClip>::Load("Audio/broken"));
    EXPECT_TRUE(log.Contains("[Audio] no sound file for Audio/missing"));
    // Two errors for three loads: the repeated request for the missing key adds none, and the
    // broken file adds one.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(AudioClipTest, ExplicitExtensionIsReadAsGiven) {
    Write("beep.wav", Wav16(100, 8000));
    auto clip = Assets::Load<AudioClip>("Audio/beep.wav");
    ASSERT_TRUE(clip);
    // The extension given in the key is not part of the clip's name.
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_EQ(clip->frequency(), 8000);
}

}  // namespace
