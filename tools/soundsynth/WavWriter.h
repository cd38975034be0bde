// WavWriter: writes 16-bit PCM WAV files (mono or stereo).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class WavWriter {
public:
    // `samples` are interleaved floats in [-1, 1]. False (with `error`) when the file cannot be written.
    static bool Write(const std::filesystem::path& file, const std::vector<float>& samples, int channels,
                      int rate, std::string& error);
};
