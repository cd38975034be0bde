// Every sound the synthesiser wrote at build time: present for every recipe key and take, 16-bit,
// not clipping, not silent, and free of clicks at the ends (or at the seam, for loops).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioDecoder.h"

using engine::AudioDecoder;
using engine::PcmData;

namespace {

// Derives the list of expected WAV files from the recipe JSON, then decodes each one and measures
// its samples. ExpectedFiles pairs each file name with its loop flag, and that flag decides
// whether the ends are tested for silence or for a smooth seam.
struct Expected {
    std::string file;
    bool loop = false;
};

std::vector<Expected> ExpectedFiles() {
    std::vector<Expected> out;
    for (const auto& entry : std::filesystem::directory_iterator(GAME_CONTENT_DIR "/Audio/Recipes")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, malformed JSON yields a discarded value, so the next line
        // can skip that file instead of aborting the listing.
        const nlohmann::json recipe = nlohmann::json::parse(in, nullptr, false);
        if (recipe.is_discarded() || !recipe.contains("sounds")) continue;
        for (const auto& [key, sound] : recipe["sounds"].items()) {
            const bool loop = sound.value("loop", false);
            out.push_back({key + ".wav", loop});
            // The first take has no suffix, so numbering starts at 2: variants of 3 gives key.wav,
            // key_2.wav and key_3.wav, and the default of 1 adds nothing.
            for (int v = 2; v <= sound.value("variants", 1); ++v)
                out.push_back({key + "_" + std::to_string(v) + ".wav", loop});
        }
    }
    return out;
}

TEST(GeneratedSounds, EveryRecipeWroteWellFormedQuietEndedFiles) {
    const std::vector<Expected> expected = ExpectedFiles();
    // Guards against a loop over few or no entries passing without having tested much.
    ASSERT_GT(expected.size(), 80u);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.file);
        const std::filesystem::path path =
            std::filesystem::path(GAME_GENERATED_CONTENT_DIR) / "Audio" / e.file;
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << "not generated";
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        // A canonical WAV header takes 44 bytes, so this demands some sample data and also keeps
        // the read of byte 34, the low byte of the bits per sample, in range.
        ASSERT_GT(bytes.size(), 44u);
        EXPECT_EQ(bytes[34], 16) << "16-bit samples";
        std::string error;
        const std::optional<PcmData> pcm = AudioDecoder::Decode(bytes, error);
        ASSERT_TRUE(pcm) << error;
        EXPECT_TRUE(pcm->frequency == 44100 || pcm->frequency == 48000);
        EXPECT_TRUE(pcm->channels == 1 || pcm->channels == 2);

        float peak = 0;
        float biggestStep = 0;
        const int ch = pcm->channels;
        const auto& s = pcm->samples;
        for (size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::fabs(s[i]));
            // Samples are interleaved, so the step is taken against the same channel one frame
            // earlier; the first frame has no predecessor.
            if (i >= static_cast<size_t>(ch))
                biggestStep = std::max(biggestStep, std::fabs(s[i] - s[i - ch]));
        }
        // Full scale is 0 dB, so the accepted peaks run from 0.1 (-20 dB) to about 0.89 (-1 dB).
        // An all-zero file gives minus infinity and fails as too quiet.
        const float peakDb = 20.0f * std::log10(peak);
        EXPECT_LE(peakDb, -1.0f) << "too hot";
        EXPECT_GE(peakDb, -20.0f) << "too quiet";
        for (int c = 0; c < ch; ++c) {
            const float first = s[c];
            const float last = s[s.size() - ch + c];
            if (e.loop) {
                // The jump from the last sample back to the first is no bigger than any step inside.
                EXPECT_LE(std::fabs(first - last), biggestStep);
            } else {
                EXPECT_LT(std::fabs(first), 1e-3f) << "click at the start";
                EXPECT_LT(std::fabs(last), 1e-3f) << "click at the end";
            }
        }
    }
}

}  // namespace
