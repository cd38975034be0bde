/*
 * Decodes clips from memory and checks frame counts, times, colours and sound against what the
 * clips were made with. Most clips come from the fixture, where the grey level tells the frame
 * number; others are damaged on purpose or read from the generated content directory. The usual
 * path is Open, then DecodeNext until it returns false, with Promote and ConvertCurrent in between
 * when the pixels are wanted.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/ClipFixture.h"
#include "engine/media/VideoDecoder.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Puts the bytes into the shared, read-only string that Open takes. A temporary is moved in, while
// a named string is copied first and stays usable by the caller.
std::shared_ptr<const std::string> Share(std::string bytes) {
    return std::make_shared<const std::string>(std::move(bytes));
}

// Decodes from the current position, not from the start, so a second count needs a Rewind first.
// The loop stops at the first false from DecodeNext, and the count alone does not say why it
// stopped; a caller that needs to know also checks error(). Times are appended to the vector,
// which is not cleared.
int CountFrames(VideoDecoder& d, std::vector<double>* times = nullptr) {
    int n = 0;
    double pts = 0;
    while (d.DecodeNext(pts)) {
        if (times) times->push_back(pts);
        ++n;
    }
    return n;
}

TEST(VideoDecoder, AGeneratedClipDecodesToItsFrameCount) {
    std::string error;
    auto d = VideoDecoder::Open(Share(testsupport::MakeFixtureClip(30, 12)), error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->info().width, 64);
    EXPECT_EQ(d->info().height, 36);
    EXPECT_DOUBLE_EQ(d->info().frameRate, 12.0);
    // 30 frames at 12 a second last 2.5 s.
    EXPECT_NEAR(d->info().durationSeconds, 2.5, 0.01);
    EXPECT_FALSE(d->info().hasAudio);
    std::vector<double> times;
    EXPECT_EQ(CountFrames(*d, &times), 30);
    EXPECT_TRUE(d->error().empty()) << d->error();
    ASSERT_EQ(times.size(), 30u);
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], static_cast<double>(i) / 12.0, 1e-6) << i;
    // Back to the start, the same frames again.
    ASSERT_TRUE(d->Rewind());
    EXPECT_EQ(CountFrames(*d), 30);
}

TEST(VideoDecoder, FramesConvertToTheColoursTheyWereDrawnWith) {
    std::string error;
    auto d = VideoDecoder::Open(Share(testsupport::MakeFixtureClip(10, 24)), error);
    ASSERT_TRUE(d) << error;
    std::vector<uint8_t> rgba;
    double pts = 0;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(d->DecodeNext(pts));
        // DecodeNext fetches a frame and Promote makes it the current one, which is the frame
        // ConvertCurrent turns into RGBA. The order of the three calls matters.
        d->Promote();
        ASSERT_TRUE(d->ConvertCurrent(rgba));
        ASSERT_EQ(rgba.size(), 64u * 36u * 4u);
        // The centre pixel, row 18 and column 32 of a 64-wide picture: (18 * 64 + 32) * 4 = byte
        // 4736.
        const uint8_t* p = &rgba[(18 * 64 + 32) * 4];
        // Neighbouring frames are 6 levels apart, so a tolerance of 4 allows for lossy coding and
        // still catches a picture that is one frame off. Frame 3 has level 58 and accepts 54 to
        // 62, which leaves out 52 and 64.
        EXPECT_NEAR(p[0], testsupport::FixtureLevel(i), 4) << "frame " << i;
        EXPECT_NEAR(p[1], testsupport::FixtureLevel(i), 4) << "frame " << i;
        EXPECT_EQ(p[3], 255);
    }
}

TEST(VideoDecoder, TheSoundTrackDecodesWhole) {
    std::string error;
    auto d = VideoDecoder::Open(Share(testsupport::MakeFixtureClip(24, 24, /*withSound=*/true)), error);
    ASSERT_TRUE(d) << error;
    EXPECT_TRUE(d->info().hasAudio);
    std::optional<PcmData> pcm = d->DecodeAudio(error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->frequency, 48000);
    EXPECT_NEAR(pcm->frames(), 48000, 2048);  // one second, give or take the encoder's padding
    float peak = 0;
    for (float s : pcm->samples)
        peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.25f, 0.1f);  // lossy: a little overshoot at the start
    // Decoding the sound leaves the pictures where they were.
    EXPECT_EQ(CountFrames(*d), 24);
}

TEST(VideoDecoder, AClipWithoutSoundSaysSo) {
    std::string error;
    auto d = VideoDecoder::Open(Share(testsupport::MakeFixtureClip(5, 24)), error);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->DecodeAudio(error));
    EXPECT_EQ(error, "no audio track");
}

struct BrokenCase {
    const char* name;
    std::string bytes;
};

std::string Damaged() {
    std::string bytes = testsupport::MakeFixtureClip(30, 12);
    // Scribble over the middle of the file: the sample data of several frames.
    uint32_t seed = 99;
    // Overwrites every seventh byte of the middle third and leaves the beginning and the end of
    // the file as they were. The fixed seed gives the same scribble on each run, and the unsigned
    // arithmetic wraps by definition.
    for (size_t i = bytes.size() / 3; i < bytes.size() * 2 / 3; i += 7) {
        seed = seed * 1664525u + 1013904223u;
        bytes[i] = static_cast<char>(seed >> 24);
    }
    return bytes;
}

TEST(VideoDecoder, BrokenFilesFailCleanly) {
    const std::string good = testsupport::MakeFixtureClip(30, 12);
    std::string noise(20000, '\0');
    uint32_t seed = 7;
    for (char& c : noise) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    // Both outcomes are allowed for a row: Open may refuse the bytes, but then it must say why, or
    // it may accept them, and then decoding has to end without inventing frames.
    const BrokenCase cases[] = {
        {"empty", ""},
        {"noise", noise},
        {"text", "this is not a video at all"},
        {"first quarter", good.substr(0, good.size() / 4)},
        {"header only", good.substr(0, 64)},
        {"damaged middle", Damaged()},
        {"last half missing", good.substr(0, good.size() / 2)},
    };
    for (const BrokenCase& c : cases) {
        std::string error;
        auto d = VideoDecoder::Open(Share(c.bytes), error);
        if (!d) {
            EXPECT_FALSE(error.empty()) << c.name;
            continue;
        }
        // Opened: decoding ends by itself, with at most the frames there were.
        EXPECT_LE(CountFrames(*d), 30) << c.name;
        // Converts without a Promote and whatever was decoded, perhaps nothing at all. The result
        // does not matter here, only that the call returns.
        std::vector<uint8_t> rgba;
        (void)d->ConvertCurrent(rgba);
    }
}

TEST(VideoDecoder, TheShippedMenuClipsDecode) {
    struct Shipped {
        const char* file;
        int frames;
        bool sound;
    };
    for (const Shipped& s : {Shipped{"MenuFog.mp4", 192, false}, Shipped{"MenuStart.mp4", 60, true}}) {
        // Read from the generated content directory, so the clips must have been built before this
        // test runs.
        const std::filesystem::path path =
            std::filesystem::path(GAME_GENERATED_CONTENT_DIR) / "Video" / s.file;
        std::string error;
        auto d = VideoDecoder::Open(Share(testsupport::ReadFileBytes(path)), error);
        ASSERT_TRUE(d) << s.file << ": " << error;
        EXPECT_EQ(d->info().width, 1280);
        EXPECT_EQ(d->info().height, 720);
        EXPECT_EQ(d->info().hasAudio, s.sound);
        std::vector<uint8_t> rgba;
        double pts = 0;
        int n = 0;
        while (d->DecodeNext(pts)) {
            // Saves the middle picture, frame 96 of the 192 in MenuFog, as a PNG that a person can
            // look at. The loop then carries on, because the frame count is checked at the end.
            if (n == s.frames / 2) {
                d->Promote();
                ASSERT_TRUE(d->ConvertCurrent(rgba));
                Texture picture;
                picture.SetPixels(1280, 720, rgba.data());
                const std::filesystem::path dir = std::filesystem::path(GAME_BINARY_DIR) / "screens";
                std::filesystem::create_directories(dir);
                EXPECT_TRUE(TryWritePngFile(picture, dir / (std::string(s.file) + ".png")));
            }
            ++n;
        }
        EXPECT_EQ(n, s.frames) << s.file;
    }
}

}  // namespace
