// Small clips made by the game's own encoder for the media tests: frame i is a flat grey of level
// 40 + 6 i (so a test can tell which frame it sees), optionally with a quiet tone as its sound.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/media/VideoClip.h"
#include "tools/clipsynth/ClipEncoder.h"

namespace testsupport {

inline int FixtureLevel(int frame) {
    return 40 + 6 * frame;
}

inline std::string ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The bytes of a 64x36 clip of `frames` frames at `fps`.
inline std::string MakeFixtureClip(int frames, int fps, bool withSound = false) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("kh_clip_" + std::to_string(::getpid()) + "_" + std::to_string(frames) + "_" + std::to_string(fps) +
         (withSound ? "_s" : "") + ".mp4");
    clipsynth::ClipSpec spec;
    spec.width = 64;
    spec.height = 36;
    spec.fps = fps;
    spec.quality = 2;
    if (withSound) {
        const size_t n = static_cast<size_t>(48000.0 * frames / fps);
        spec.audio.resize(n);
        for (size_t i = 0; i < n; ++i)
            spec.audio[i] = 0.25f * static_cast<float>(
                                        std::sin(6.28318530718 * 440.0 * static_cast<double>(i) / 48000.0));
    }
    std::string error;
    auto encoder = clipsynth::ClipEncoder::Create(file, spec, error);
    if (!encoder) return {};
    std::vector<uint8_t> rgb(64 * 36 * 3);
    for (int i = 0; i < frames; ++i) {
        std::fill(rgb.begin(), rgb.end(), static_cast<uint8_t>(FixtureLevel(i)));
        encoder->AddFrame(rgb.data());
    }
    if (!encoder->Finish(error)) return {};
    encoder.reset();
    std::string bytes = ReadFileBytes(file);
    std::filesystem::remove(file);
    return bytes;
}

inline std::shared_ptr<engine::VideoClip> FixtureClip(int frames, int fps, bool withSound = false) {
    return engine::VideoClip::FromBytes("Fixture", MakeFixtureClip(frames, fps, withSound));
}

}  // namespace testsupport
