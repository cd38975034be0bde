#include "engine/audio/AudioDecoder.h"

#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool ValidShape(int channels, int frequency, std::string& error) {
    if (channels < 1 || channels > AudioDecoder::kMaxChannels) {
        error = "unsupported channel count " + std::to_string(channels);
        return false;
    }
    if (frequency < 1000 || frequency > 384000) {
        error = "unsupported sample rate " + std::to_string(frequency);
        return false;
    }
    return true;
}

float DecodeSample(const uint8_t* p, uint16_t format, int bits) {
    if (format == kFormatFloat) {
        if (bits == 32) {
            float f;
            std::memcpy(&f, p, 4);
            return f;
        }
        double d;
        std::memcpy(&d, p, 8);
        return static_cast<float>(d);
    }
    switch (bits) {
        case 8:
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<int16_t>(ReadU16(p)) / 32768.0f;
        case 24: {
            int32_t v =
                static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24));
            return static_cast<float>(v >> 8) / 8388608.0f;
        }
        default:
            return static_cast<float>(static_cast<int32_t>(ReadU32(p)) / 2147483648.0);
    }
}

}  // namespace

std::optional<PcmData> AudioDecoder::Decode(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return DecodeWav(bytes, error);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeOgg(bytes, error);
    error = "not a WAV or Ogg Vorbis file";
    return std::nullopt;
}

std::optional<PcmData> AudioDecoder::DecodeWav(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "no RIFF/WAVE header";
        return std::nullopt;
    }
    bool haveFormat = false;
    uint16_t format = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    int blockAlign = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;

    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        const size_t size = ReadU32(chunk + 4);
        const size_t bodyStart = pos + 8;
        // A truncated last chunk is read as far as it goes (common in files cut short).
        const size_t available = bytes.size() - bodyStart;
        const size_t bodySize = size < available ? size : available;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (bodySize < 16) {
                error = "fmt chunk too short";
                return std::nullopt;
            }
            const uint8_t* f = chunk + 8;
            format = ReadU16(f);
            channels = ReadU16(f + 2);
            frequency = static_cast<int>(ReadU32(f + 4));
            blockAlign = ReadU16(f + 12);
            bits = ReadU16(f + 14);
            if (format == kFormatExtensible) {
                if (bodySize < 26) {
                    error = "extensible fmt chunk too short";
                    return std::nullopt;
                }
                format = ReadU16(f + 24);  // the sub-format GUID starts with the plain format code
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = bodySize;
        }
        if (data && haveFormat) break;
        pos = bodyStart + size + (size & 1);  // chunks are padded to even sizes
        if (pos < bodyStart) break;           // size overflowed
    }
    if (!haveFormat) {
        error = "no fmt chunk";
        return std::nullopt;
    }
    if (!data) {
        error = "no data chunk";
        return std::nullopt;
    }
    if (!ValidShape(channels, frequency, error)) return std::nullopt;
    const bool pcmOk = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floatOk = format == kFormatFloat && (bits == 32 || bits == 64);
    if (!pcmOk && !floatOk) {
        error =
            "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
        return std::nullopt;
    }
    const int bytesPerSample = bits / 8;
    if (blockAlign != bytesPerSample * channels) {
        error = "block size " + std::to_string(blockAlign) + " does not match the format";
        return std::nullopt;
    }
    const size_t frames = dataSize / static_cast<size_t>(blockAlign);
    if (frames == 0) {
        error = "no samples";
        return std::nullopt;
    }
    if (frames > static_cast<size_t>(kMaxSeconds) * static_cast<size_t>(frequency)) {
        error = "longer than " + std::to_string(kMaxSeconds) + " seconds";
        return std::nullopt;
    }
    PcmData pcm;
    pcm.channels = channels;
    pcm.frequency = frequency;
    pcm.samples.resize(frames * static_cast<size_t>(channels));
    const uint8_t* p = data;
    for (float& s : pcm.samples) {
        s = DecodeSample(p, format, bits);
        if (!(s >= -1.0f)) s = s != s ? 0.0f : -1.0f;  // NaN and -inf floats read as silence / floor
        if (s > 1.0f) s = 1.0f;
        p += bytesPerSample;
    }
    return pcm;
}

std::optional<PcmData> AudioDecoder::DecodeOgg(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        error = "file too large";
        return std::nullopt;
    }
    int vorbisError = 0;
    stb_vorbis* v =
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &vorbisError, nullptr);
    if (!v) {
        error = "not a readable Ogg Vorbis stream (decoder error " + std::to_string(vorbisError) + ")";
        return std::nullopt;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    if (!ValidShape(info.channels, static_cast<int>(info.sample_rate), error)) {
        stb_vorbis_close(v);
        return std::nullopt;
    }
    PcmData pcm;
    pcm.channels = info.channels;
    pcm.frequency = static_cast<int>(info.sample_rate);
    const size_t maxFrames = static_cast<size_t>(kMaxSeconds) * info.sample_rate;
    std::vector<float> chunk(4096 * static_cast<size_t>(info.channels));
    for (;;) {
        const int got = stb_vorbis_get_samples_float_interleaved(v, info.channels, chunk.data(),
                                                                 static_cast<int>(chunk.size()));
        if (got <= 0) break;
        pcm.samples.insert(pcm.samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
        if (pcm.samples.size() / info.channels > maxFrames) {
            stb_vorbis_close(v);
            error = "longer than " + std::to_string(kMaxSeconds) + " seconds";
            return std::nullopt;
        }
    }
    stb_vorbis_close(v);
    if (pcm.samples.empty()) {
        error = "no samples";
        return std::nullopt;
    }
    for (float& s : pcm.samples)
        s = s < -1.0f ? -1.0f : (s > 1.0f ? 1.0f : s);
    return pcm;
}

}  // namespace engine
