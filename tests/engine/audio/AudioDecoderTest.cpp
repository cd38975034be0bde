/*
 * Feeds the decoder byte buffers built in memory and checks the float samples, rate and channel
 * count that come back. WAV input is put together by hand from Wav and Body, which lets a test
 * pick one field to be odd or broken. Ogg input is encoded on the spot with FFmpeg, and its tests
 * are skipped when that yields nothing. Failure is expected to show as an empty optional together
 * with a filled error string, never as a crash.
 */
#include "engine/audio/AudioDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

using engine::AudioDecoder;
using engine::PcmData;

namespace {

// WAV fields are little-endian, so the low byte goes first whatever the host's byte order: 0xFFFE
// is stored as FE FF.
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
// Copies exactly four characters and leaves out the terminating zero, so the tag must be at least
// four characters long.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// A WAV file with the given format code, bits, channels and rate around `body` (already encoded).
std::vector<uint8_t> Wav(uint16_t format, int bits, int channels, int rate, const std::vector<uint8_t>& body,
                         bool extensible = false) {
    // The format chunk is built apart from the file because its size has to be written before it:
    // 16 bytes for the plain form, 40 for the extensible one.
    std::vector<uint8_t> fmt;
    PutU16(fmt, extensible ? 0xFFFE : format);
    PutU16(fmt, static_cast<uint16_t>(channels));
    PutU32(fmt, static_cast<uint32_t>(rate));
    PutU32(fmt, static_cast<uint32_t>(rate * channels * bits / 8));
    PutU16(fmt, static_cast<uint16_t>(channels * bits / 8));
    PutU16(fmt, static_cast<uint16_t>(bits));
    // In the extensible form the outer code is 0xFFFE and the real format moves into the
    // sub-format field. The 22 counts the bytes that follow it: 2 for valid bits, 4 for the
    // channel mask and 16 for the GUID. The GUID's last 14 bytes are zeros here, so a decoder that
    // compared the whole GUID would refuse these files.
    if (extensible) {
        PutU16(fmt, 22);
        PutU16(fmt, static_cast<uint16_t>(bits));
        PutU32(fmt, 0);
        PutU16(fmt, format);  // first two bytes of the sub-format GUID
        for (int i = 0; i < 14; ++i)
            fmt.push_back(0);
    }
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    PutU32(out, static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + body.size()));
    PutTag(out, "WAVE");
    // An unrelated chunk first, of odd size, to check chunk walking and padding.
    PutTag(out, "LIST");
    // The chunk states 3 bytes but takes up 4, since RIFF pads chunks to an even length. A walk
    // that skips only 3 lands on the pad byte and misses the format chunk. With the plain 16-byte
    // format chunk, this size field sits at offset 16 and the samples start at offset 56.
    PutU32(out, 3);
    out.insert(out.end(), {'a', 'b', 'c', 0});
    PutTag(out, "fmt ");
    PutU32(out, static_cast<uint32_t>(fmt.size()));
    out.insert(out.end(), fmt.begin(), fmt.end());
    PutTag(out, "data");
    PutU32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Samples -1, -0.5, 0, 0.5 encoded in each format.
std::vector<uint8_t> Body(uint16_t format, int bits) {
    const double values[] = {-1.0, -0.5, 0.0, 0.5};
    std::vector<uint8_t> body;
    for (double v : values) {
        if (format == 3 && bits == 32) {
            float f = static_cast<float>(v);
            uint8_t b[4];
            // Copies the host's own byte order, which matches the file format on little-endian
            // machines only; the same goes for the 8-byte case below.
            std::memcpy(b, &f, 4);
            body.insert(body.end(), b, b + 4);
        } else if (format == 3) {
            uint8_t b[8];
            std::memcpy(b, &v, 8);
            body.insert(body.end(), b, b + 8);
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128, so the four values become 0, 64,
            // 128 and 192. The wider integer formats are signed.
            body.push_back(static_cast<uint8_t>(128 + static_cast<int>(v * 128)));
        } else if (bits == 16) {
            PutU16(body, static_cast<uint16_t>(static_cast<int16_t>(v * 32768)));
        } else if (bits == 24) {
            const int32_t s = static_cast<int32_t>(v * 8388608);
            for (int i = 0; i < 3; ++i)
                body.push_back(static_cast<uint8_t>((s >> (8 * i)) & 0xFF));
        } else {
            // The factor is 2^31 - 1, so that even a value of +1 would fit into int32. Here -1
            // becomes -2147483647, one step short of full scale, which the test's tolerance
            // absorbs.
            PutU32(body, static_cast<uint32_t>(static_cast<int32_t>(v * 2147483647.0)));
        }
    }
    return body;
}

// One row of the format table. The name becomes the test's suffix in gtest, so it must be unique
// and hold only letters, digits or underscores.
struct WavCase {
    const char* name;
    uint16_t format;
    int bits;
    bool extensible;
};

class WavFormats : public ::testing::TestWithParam<WavCase> {};

// Every format carries the same four values, so one expected array serves all. The tolerance of
// 1/127 is slightly more than one 8-bit step (1/128), the coarsest format in the table.
TEST_P(WavFormats, DecodeToTheSameFloatSamples) {
    const WavCase& c = GetParam();
    std::string error;
    const std::vector<uint8_t> file = Wav(c.format, c.bits, 1, 22050, Body(c.format, c.bits), c.extensible);
    std::optional<PcmData> pcm = AudioDecoder::Decode(file, error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->frequency, 22050);
    ASSERT_EQ(pcm->samples.size(), 4u);
    const float expected[] = {-1.0f, -0.5f, 0.0f, 0.5f};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(pcm->samples[i], expected[i], 1.0 / 127) << c.name << " sample " << i;
}

INSTANTIATE_TEST_SUITE_P(AudioDecoder, WavFormats,
                         ::testing::Values(WavCase{"pcm8", 1, 8, false}, WavCase{"pcm16", 1, 16, false},
                                           WavCase{"pcm24", 1, 24, false}, WavCase{"pcm32", 1, 32, false},
                                           WavCase{"float32", 3, 32, false}, WavCase{"float64", 3, 64, false},
                                           WavCase{"extensible16", 1, 16, true},
                                           WavCase{"extensibleFloat", 3, 32, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioDecoder, StereoWavKeepsInterleavedFrames) {
    std::vector<uint8_t> body;
    // Left gets the positive values and right the negative ones, so swapped or separated channels
    // show up as a wrong sign in the first two samples.
    for (int16_t v : {1000, -1000, 2000, -2000})
        PutU16(body, static_cast<uint16_t>(v));
    std::string error;
    auto pcm = AudioDecoder::DecodeWav(Wav(1, 16, 2, 44100, body), error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->frames(), 2);
    EXPECT_GT(pcm->samples[0], 0.0f);
    EXPECT_LT(pcm->samples[1], 0.0f);
}

struct BadCase {
    const char* name;
    std::vector<uint8_t> bytes;
};

// Most cases change one thing in an otherwise valid file, so that a refusal can be traced to that
// one field. They go through Decode, which gets bytes without a file name and has to tell the
// formats apart by content.
std::vector<BadCase> BadFiles() {
    std::vector<BadCase> cases;
    const std::vector<uint8_t> good = Wav(1, 16, 1, 44100, Body(1, 16));
    cases.push_back({"empty", {}});
    cases.push_back({"justRiff", {'R', 'I', 'F', 'F'}});
    cases.push_back({"headerOnly", std::vector<uint8_t>(good.begin(), good.begin() + 12)});
    std::vector<uint8_t> noData = good;
    // Takes off the 8-byte chunk header and the 8 bytes of samples, leaving 48 of 64 bytes: a file
    // that ends right after its format chunk.
    noData.resize(good.size() - 8 - 8);  // drop the data chunk
    cases.push_back({"noDataChunk", noData});
    // With no channels the block size is 0 as well, so the field has to be checked before anything
    // is divided by it.
    cases.push_back({"zeroChannels", Wav(1, 16, 0, 44100, Body(1, 16))});
    cases.push_back({"hundredChannels", Wav(1, 16, 100, 44100, Body(1, 16))});
    cases.push_back({"rateZero", Wav(1, 16, 1, 0, Body(1, 16))});
    cases.push_back({"twelveBits", Wav(1, 12, 1, 44100, Body(1, 16))});
    cases.push_back({"adpcm", Wav(2, 4, 1, 44100, Body(1, 16))});
    std::vector<uint8_t> hugeChunk = good;
    // The LIST chunk claims 4 GB: the walk must stop at the end of the bytes, not read past them.
    hugeChunk[16] = hugeChunk[17] = hugeChunk[18] = hugeChunk[19] = 0xFF;
    cases.push_back({"hugeChunkSize", hugeChunk});
    cases.push_back({"garbage", std::vector<uint8_t>(64, 0xAB)});
    cases.push_back({"oggHeaderOnly", {'O', 'g', 'g', 'S', 0, 2, 0, 0}});
    return cases;
}

TEST(AudioDecoder, BrokenFilesGiveAnErrorNotACrash) {
    for (const BadCase& c : BadFiles()) {
        std::string error;
        EXPECT_FALSE(AudioDecoder::Decode(c.bytes, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(AudioDecoder, TruncatedDataChunkKeepsWhatIsThere) {
    std::vector<uint8_t> file = Wav(1, 16, 1, 44100, Body(1, 16));
    // Of the 8 sample bytes 5 are left, while the chunk still claims 8. That makes two whole
    // 16-bit samples and one odd byte, which must be dropped.
    file.resize(file.size() - 3);  // the last sample is cut in half
    std::string error;
    auto pcm = AudioDecoder::Decode(file, error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->samples.size(), 2u);
}

// Encodes a sine as Ogg Vorbis in memory with the system's libvorbis through FFmpeg.
std::vector<uint8_t> EncodeOggSine(int rate, int channels, float seconds, float frequency) {
    std::vector<uint8_t> out;
    const AVCodec* codec = avcodec_find_encoder_by_name("libvorbis");
    if (!codec) return out;
    AVFormatContext* fmt = nullptr;
    avformat_alloc_output_context2(&fmt, nullptr, "ogg", nullptr);
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    AVIOContext* io = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    // Frees the FFmpeg objects on every way out, early returns included. The lambda holds
    // references, so it sees the pointers as they are at exit; io is still null if the codec
    // failed to open. The I/O buffer is freed through io->buffer because FFmpeg may have replaced
    // the one passed in, and freeing the format context does not free a custom I/O context.
    struct Cleanup {
        std::function<void()> run;
        ~Cleanup() { run(); }
    } cleanup{[&] {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&ctx);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        avformat_free_context(fmt);
    }};
    ctx->sample_rate = rate;
    av_channel_layout_default(&ctx->ch_layout, channels);
    ctx->sample_fmt = AV_SAMPLE_FMT_FLTP;
    ctx->bit_rate = 64000 * channels;
    // One tick is one sample, so pts below can simply count samples.
    ctx->time_base = AVRational{1, rate};
    // Must be set before the codec is opened, since that is when it decides where its headers go.
    if (fmt->oformat->flags & AVFMT_GLOBALHEADER) ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(ctx, codec, nullptr) < 0) return {};
    AVStream* stream = avformat_new_stream(fmt, nullptr);
    avcodec_parameters_from_context(stream->codecpar, ctx);
    stream->time_base = ctx->time_base;
    const int bufferSize = 4096;
    auto* ioBuffer = static_cast<unsigned char*>(av_malloc(bufferSize));
    io = avio_alloc_context(
        ioBuffer, bufferSize, 1, &out, nullptr,
        [](void* opaque, uint8_t* buf, int size) -> int {
            auto* v = static_cast<std::vector<uint8_t>*>(opaque);
            v->insert(v->end(), buf, buf + size);
            return size;
        },
        nullptr);
    fmt->pb = io;
    if (avformat_write_header(fmt, nullptr) < 0) return {};
    const int total = static_cast<int>(seconds * rate);
    int64_t pts = 0;
    auto drain = [&] {
        while (avcodec_receive_packet(ctx, packet) == 0) {
            // Writing the header may change the stream's time base, so packet times are converted
            // from the codec's units each time. The write call takes over the packet's data and
            // leaves it blank, ready for the next receive.
            av_packet_rescale_ts(packet, ctx->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(fmt, packet);
        }
    };
    while (pts < total) {
        // Whole frames are sent, so the sound can run past the requested length. With 1024 samples
        // a frame, 0.5 s at 44100 Hz is 22050 samples and becomes 22 frames, or 22528.
        frame->nb_samples = ctx->frame_size > 0 ? ctx->frame_size : 1024;
        frame->format = ctx->sample_fmt;
        av_channel_layout_copy(&frame->ch_layout, &ctx->ch_layout);
        frame->sample_rate = rate;
        av_frame_get_buffer(frame, 0);
        for (int c = 0; c < channels; ++c) {
            // The sample format is planar: each channel has its own data plane instead of being
            // interleaved.
            auto* data = reinterpret_cast<float*>(frame->data[c]);
            for (int i = 0; i < frame->nb_samples; ++i)
                data[i] =
                    0.5f * std::sin(2.0f * 3.14159265f * frequency * static_cast<float>(pts + i) / rate);
        }
        frame->pts = pts;
        pts += frame->nb_samples;
        avcodec_send_frame(ctx, frame);
        drain();
        // Gives up the frame's buffer and clears its fields, which is why they are all filled in
        // again on each turn of the loop.
        av_frame_unref(frame);
    }
    // A null frame tells the encoder that the input has ended; without it, the packets it still
    // holds back would be lost.
    avcodec_send_frame(ctx, nullptr);
    drain();
    av_write_trailer(fmt);
    // Moves anything left in the 4096-byte I/O buffer into the vector before it is returned.
    avio_flush(io);
    return out;
}

TEST(AudioDecoder, OggVorbisDecodesRateChannelsAndLength) {
    const std::vector<uint8_t> ogg = EncodeOggSine(44100, 2, 0.5f, 440.0f);
    if (ogg.empty()) GTEST_SKIP() << "no Vorbis encoder on this machine";
    std::string error;
    std::optional<PcmData> pcm = AudioDecoder::Decode(ogg, error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->frequency, 44100);
    EXPECT_EQ(pcm->channels, 2);
    // The 0.03 s of slack, about 1323 frames, covers the rounding up to whole encoder frames.
    EXPECT_NEAR(pcm->frames() / 44100.0, 0.5, 0.03);
    double sum = 0;
    for (float s : pcm->samples)
        sum += static_cast<double>(s) * s;
    // A 0.5-peak sine has an RMS of about 0.354; the lossy codec keeps it within a few percent.
    EXPECT_NEAR(std::sqrt(sum / pcm->samples.size()), 0.354, 0.03);
}

TEST(AudioDecoder, CorruptOggGivesAnError) {
    std::vector<uint8_t> ogg = EncodeOggSine(44100, 1, 0.2f, 300.0f);
    if (ogg.empty()) GTEST_SKIP() << "no Vorbis encoder on this machine";
    // The first 30 bytes stay intact, the OggS signature among them, so the damage reaches the
    // code behind the signature check. XOR with a nonzero value changes every byte it touches.
    for (size_t i = 30; i < ogg.size(); i += 7)
        ogg[i] ^= 0x5A;
    std::string error;
    // Either refused or decoded into something bounded; never a crash or an unbounded allocation.
    std::optional<PcmData> pcm = AudioDecoder::Decode(ogg, error);
    if (pcm) {
        for (float s : pcm->samples)
            ASSERT_TRUE(s >= -1.0f && s <= 1.0f);
    } else {
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
