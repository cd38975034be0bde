// AudioDecoder: turns sound files into samples. WAV (PCM 8, 16, 24 and 32-bit, IEEE float 32 and
// 64-bit, plain or extensible headers) and Ogg Vorbis. Bad input gives an error text, never a crash.
//
//   std::string error;
//   if (auto pcm = AudioDecoder::Decode(bytes, error)) clip = AudioClip::Create("x", std::move(*pcm));
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved float samples in [-1, 1], `channels` per frame, `frequency` frames a second.
struct PcmData {
    std::vector<float> samples;
    int channels = 1;
    int frequency = 44100;
    int frames() const { return channels > 0 ? static_cast<int>(samples.size() / channels) : 0; }
};

class AudioDecoder {
public:
    // Sniffs the format ("RIFF....WAVE" or "OggS"); on failure `error` says why.
    static std::optional<PcmData> Decode(std::span<const uint8_t> bytes, std::string& error);
    static std::optional<PcmData> DecodeWav(std::span<const uint8_t> bytes, std::string& error);
    static std::optional<PcmData> DecodeOgg(std::span<const uint8_t> bytes, std::string& error);

    // Clips longer than this are refused (a corrupt header must not ask for gigabytes).
    static constexpr int kMaxSeconds = 600;
    static constexpr int kMaxChannels = 8;
};

}  // namespace engine
