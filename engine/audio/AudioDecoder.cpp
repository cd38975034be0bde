/*
 * Turns WAV or Ogg Vorbis bytes into interleaved float samples, choosing the decoder by the
 * leading bytes. The WAV path walks the RIFF chunks, checks the header fields against each other
 * and converts sample by sample. The Ogg path lets vorbisfile pull from memory through callbacks
 * over a MemoryStream and collects blocks until the stream ends. Both share ValidShape and the
 * length cap, clamp their output to [-1, 1], and report failure as an empty optional with `error`
 * filled in.
 */
#include "engine/audio/AudioDecoder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <vorbis/vorbisfile.h>

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Assembles the value byte by byte, so the little-endian file order reads the same on every host
// and p needs no alignment.
uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Ogg bytes in memory read through the decoder's stream callbacks.
struct MemoryStream {
    // Only a view: the caller's buffer must outlive the open OggVorbis_File.
    std::span<const uint8_t> bytes;
    // Stays between 0 and bytes.size(); ReadMemory relies on that when it subtracts.
    size_t position;
};

// Follows fread: returns whole items, not bytes, and 0 at the end. With 10 bytes left, size 4 and
// count 5, n is 2 and the position moves by 8.
size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
    auto* s = static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    const size_t left = s->bytes.size() - s->position;
    const size_t n = std::min(count, left / size);
    std::memcpy(out, s->bytes.data() + s->position, n * size);
    s->position += n * size;
    return n;
}

// Follows fseek: 0 on success, -1 on failure with the position unchanged. Seeking exactly to the
// end is allowed, because vorbisfile does so to find the length.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<MemoryStream*>(source);
    const auto size = static_cast<ogg_int64_t>(s->bytes.size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<ogg_int64_t>(s->position);
    else if (whence == SEEK_END)
        base = size;
    else if (whence != SEEK_SET)
        return -1;
    // Subtracts first, so a large positive offset cannot overflow the sum. With size 100, base 90
    // and offset 20, 90 > 80 is refused.
    if ((offset > 0 && base > size - offset) || base + offset < 0) return -1;
    const ogg_int64_t target = base + offset;
    if (target > size) return -1;
    s->position = static_cast<size_t>(target);
    return 0;
}

long TellMemory(void* source) {
    return static_cast<long>(static_cast<MemoryStream*>(source)->position);
}

ov_callbacks MemoryCallbacks() {
    ov_callbacks callbacks{};
    callbacks.read_func = ReadMemory;
    callbacks.seek_func = SeekMemory;
    // The bytes belong to the caller, so there is nothing to close; vorbisfile skips a null close
    // callback.
    callbacks.close_func = nullptr;
    callbacks.tell_func = TellMemory;
    return callbacks;
}

bool ValidShape(int channels, int frequency, std::string& error) {
    if (channels < 1 || channels > AudioDecoder::kMaxChannels) {
        error = "unsupported channel count " + std::to_string(channels);
        return false;
    }
    // The lower bound also catches WAV rates above INT_MAX, which turn negative in the cast to
    // int.
    if (frequency < 1000 || frequency > 384000) {
        error = "unsupported sample rate " + std::to_string(frequency);
        return false;
    }
    return true;
}

// The caller has already limited format and bits to the supported pairs, so the fall-through cases
// mean 64-bit float and 32-bit integer. Integers are divided by the size of their most negative
// value: 16-bit -32768 gives -1 and 32767 gives about 0.99997.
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
            // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1 and 255 gives about
            // 0.992.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<int16_t>(ReadU16(p)) / 32768.0f;
        case 24: {
            // Places the three bytes at the top of the word so that their sign bit lands in bit
            // 31; the shift right by 8 then extends the sign. Bytes FF FF FF become 0xFFFFFF00,
            // then -1.
            int32_t v =
                static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24));
            return static_cast<float>(v >> 8) / 8388608.0f;
        }
        default:
            // Divides as a double, since a float cannot hold every 32-bit integer exactly.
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
        // Advances by the declared size, not the clipped one, so a truncated chunk ends the loop.
        // A size of 5 skips 6 body bytes.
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
    // This also makes the division below valid: with at least one channel and one byte per sample,
    // a matching blockAlign is not zero. 16-bit stereo needs 2 * 2 = 4.
    if (blockAlign != bytesPerSample * channels) {
        error = "block size " + std::to_string(blockAlign) + " does not match the format";
        return std::nullopt;
    }
    // A partial frame at the end is dropped: 10 bytes at 4 per frame give 2 frames.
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
        // The negated comparison is true for NaN as well as for values below -1; a plain s < -1.0f
        // would let NaN through.
        if (!(s >= -1.0f)) s = s != s ? 0.0f : -1.0f;  // NaN and -inf floats read as silence / floor
        if (s > 1.0f) s = 1.0f;
        p += bytesPerSample;
    }
    return pcm;
}

std::optional<PcmData> AudioDecoder::DecodeOgg(std::span<const uint8_t> bytes, std::string& error) {
    MemoryStream stream{bytes, 0};
    OggVorbis_File file;
    // The opened file keeps a pointer to `stream`, so `stream` must stay in place until ov_clear.
    // The null and 0 say that no bytes were read ahead.
    const int opened = ov_open_callbacks(&stream, &file, nullptr, 0, MemoryCallbacks());
    if (opened != 0) {
        error = "not a readable Ogg Vorbis stream (decoder error " + std::to_string(opened) + ")";
        return std::nullopt;  // ov_open_callbacks cleans up after itself on failure
    }
    // Closes the file on every way out.
    struct Closer {
        // The closer is declared last, so it is destroyed first, while `file` and `stream` still
        // exist.
        OggVorbis_File* f;
        ~Closer() { ov_clear(f); }
    } closer{&file};

    const vorbis_info* info = ov_info(&file, -1);
    if (!info || !ValidShape(info->channels, static_cast<int>(info->rate), error)) {
        if (!info) error = "no stream information";
        return std::nullopt;
    }
    const int channels = info->channels;
    const long rate = info->rate;
    const size_t maxFrames = static_cast<size_t>(kMaxSeconds) * static_cast<size_t>(rate);
    // The declared length is checked before anything is allocated for it.
    const ogg_int64_t declared = ov_pcm_total(&file, -1);
    if (declared > 0 && static_cast<uint64_t>(declared) > maxFrames) {
        error = "longer than " + std::to_string(kMaxSeconds) + " seconds";
        return std::nullopt;
    }
    PcmData pcm;
    pcm.channels = channels;
    pcm.frequency = static_cast<int>(rate);
    // A declared length of zero or an error code reserves nothing; the vector then grows as blocks
    // arrive.
    if (declared > 0) pcm.samples.reserve(static_cast<size_t>(declared) * static_cast<size_t>(channels));
    int holes = 0;
    for (;;) {
        float** planes = nullptr;
        int link = 0;
        // Yields at most 4096 frames, as one array per channel. The arrays belong to the decoder
        // and are copied out before the next read.
        const long got = ov_read_float(&file, &planes, 4096, &link);
        if (got == 0) break;
        if (got == OV_HOLE) {
            // Gaps are counted over the whole stream: 64 are passed over and the 65th ends the
            // decode.
            if (++holes > 64) {
                error = "too many gaps in the stream";
                return std::nullopt;
            }
            continue;
        }
        if (got < 0) {
            error = "corrupt Ogg Vorbis data (decoder error " + std::to_string(got) + ")";
            return std::nullopt;
        }
        const vorbis_info* linkInfo = ov_info(&file, link);
        // A chained stream may change its format from link to link, but PcmData has one shape for
        // the whole clip.
        if (!linkInfo || linkInfo->channels != channels || linkInfo->rate != rate) {
            error = "the stream changes its channel count or sample rate";
            return std::nullopt;
        }
        // Checked before each block is added, because the declared length may be absent or too
        // small.
        if (pcm.samples.size() / static_cast<size_t>(channels) + static_cast<size_t>(got) > maxFrames) {
            error = "longer than " + std::to_string(kMaxSeconds) + " seconds";
            return std::nullopt;
        }
        for (long i = 0; i < got; ++i) {
            for (int c = 0; c < channels; ++c) {
                const float v = planes[c][i];
                // Frame by frame, channel by channel, so stereo is stored as L0 R0 L1 R1. NaN
                // needs its own test because it would pass both clamps.
                pcm.samples.push_back(v != v ? 0.0f : (v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v)));
            }
        }
    }
    if (pcm.samples.empty()) {
        error = "no samples";
        return std::nullopt;
    }
    return pcm;
}

}  // namespace engine
