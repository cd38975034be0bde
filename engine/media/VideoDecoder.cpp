/*
 * Decodes a clip held in memory with FFmpeg: video one frame at a time into RGBA pixels, audio as
 * one whole track of float samples. MemoryInput stands in for a file, and OpenFormat and OpenCodec
 * build the demuxer and decoder on top of it for both uses. For video, DecodeNext leaves a frame
 * in pending_, Promote makes it the current one, and ConvertCurrent writes that out as pixels, so
 * a caller can look at a frame's time before showing it. After the end or an error, DecodeNext
 * keeps returning false until Rewind succeeds.
 */
#include "engine/media/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr int kIoBufferBytes = 32 * 1024;
// Packets in a row that the decoder refuses before the stream counts as broken.
constexpr int kMaxBadPackets = 64;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

// Serves libavformat's reads and seeks from the clip's bytes.
struct VideoDecoder::MemoryInput {
    // Shared ownership keeps the bytes alive for as long as libavformat may read them.
    std::shared_ptr<const std::string> bytes;
    int64_t position = 0;
    AVIOContext* io = nullptr;

    // A failed allocation leaves io null, which OpenFormat reports as out of memory. The callbacks
    // get this object's address, so it must stay where it was built while io is in use.
    explicit MemoryInput(std::shared_ptr<const std::string> b) : bytes(std::move(b)) {
        auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferBytes));
        if (!buffer) return;
        io = avio_alloc_context(buffer, kIoBufferBytes, 0, this, &Read, nullptr, &Seek);
        // The context takes over the buffer only when its creation succeeds.
        if (!io) av_free(buffer);
    }
    ~MemoryInput() {
        if (io) {
            // Frees the buffer through io, because libavformat may have replaced the one allocated
            // in the constructor. avio_context_free does not release it.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }
    // The end is reported as AVERROR_EOF, not as 0 bytes. A 40000-byte clip read in requests of
    // 32768 gives 32768 bytes, then 7232, then AVERROR_EOF.
    static int Read(void* opaque, uint8_t* out, int size) {
        auto* self = static_cast<MemoryInput*>(opaque);
        const int64_t total = static_cast<int64_t>(self->bytes->size());
        if (self->position >= total) return AVERROR_EOF;
        const int n = static_cast<int>(std::min<int64_t>(size, total - self->position));
        std::memcpy(out, self->bytes->data() + self->position, static_cast<size_t>(n));
        self->position += n;
        return n;
    }
    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        auto* self = static_cast<MemoryInput*>(opaque);
        const int64_t total = static_cast<int64_t>(self->bytes->size());
        // A question about the total size, not a move, so position stays as it is.
        if (whence & AVSEEK_SIZE) return total;
        int64_t target;
        // AVSEEK_FORCE is only a hint that may be combined with the mode, so it is masked off
        // before the comparison.
        switch (whence & ~AVSEEK_FORCE) {
            case SEEK_SET:
                target = offset;
                break;
            case SEEK_CUR:
                target = self->position + offset;
                break;
            case SEEK_END:
                target = total + offset;
                break;
            default:
                return AVERROR(EINVAL);
        }
        // Seeking exactly to the end is allowed, and the next Read then reports the end. A refused
        // seek leaves position unchanged.
        if (target < 0 || target > total) return AVERROR(EINVAL);
        self->position = target;
        return target;
    }
};

namespace {

// Opens a format context over `input`; null with `error` on failure.
AVFormatContext* OpenFormat(AVIOContext* io, std::string& error) {
    if (!io) {
        error = "out of memory";
        return nullptr;
    }
    AVFormatContext* format = avformat_alloc_context();
    if (!format) {
        error = "out of memory";
        return nullptr;
    }
    format->pb = io;
    // Tells libavformat that io is ours, so closing the format does not close it.
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // With neither a name nor a format given, libavformat works out the container from the bytes
    // themselves.
    int rc = avformat_open_input(&format, nullptr, nullptr, nullptr);
    if (rc < 0) {
        error = "not a video file (" + AvError(rc) + ")";
        return nullptr;  // avformat_open_input freed it
    }
    // Reads ahead into the data to fill in stream details that the container header may lack.
    rc = avformat_find_stream_info(format, nullptr);
    if (rc < 0) {
        error = "unreadable streams (" + AvError(rc) + ")";
        avformat_close_input(&format);
        return nullptr;
    }
    return format;
}

// The caller owns the returned context and frees it with avcodec_free_context. On failure nothing
// is left to free.
AVCodecContext* OpenCodec(const AVStream* stream, std::string& error) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) {
        error = "no decoder for the stream's codec";
        return nullptr;
    }
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    if (!ctx) {
        error = "out of memory";
        return nullptr;
    }
    int rc = avcodec_parameters_to_context(ctx, stream->codecpar);
    // One thread: the frame's cost stays on the caller's core, and decoding is repeatable.
    ctx->thread_count = 1;
    // Opens only if the parameters were copied, so both failures share the cleanup below.
    if (rc >= 0) rc = avcodec_open2(ctx, codec, nullptr);
    if (rc < 0) {
        error = "the decoder refused the stream (" + AvError(rc) + ")";
        avcodec_free_context(&ctx);
        return nullptr;
    }
    return ctx;
}

}  // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::Open(std::shared_ptr<const std::string> bytes,
                                                 std::string& error) {
    if (!bytes || bytes->empty()) {
        error = "empty clip";
        return nullptr;
    }
    // From here on the unique_ptr owns the half-built decoder, so OpenInput can give up at any
    // step and leave the freeing to the destructor.
    std::unique_ptr<VideoDecoder> d(new VideoDecoder());
    d->bytes_ = std::move(bytes);
    if (!d->OpenInput(error)) return nullptr;
    return d;
}

// Builds the parts in the order they depend on each other: bytes, container, stream, codec, then
// the frames and packet. The stream facts in info_ are filled last, once nothing more can fail.
bool VideoDecoder::OpenInput(std::string& error) {
    input_ = std::make_unique<MemoryInput>(bytes_);
    format_ = OpenFormat(input_->io, error);
    if (!format_) return false;
    const AVCodec* unused = nullptr;
    // Passing a place for the decoder makes the search pass over streams that FFmpeg has no
    // decoder for; the decoder itself is looked up again in OpenCodec.
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &unused, 0);
    if (stream_ < 0) {
        error = "no video stream";
        return false;
    }
    const AVStream* stream = format_->streams[stream_];
    codec_ = OpenCodec(stream, error);
    if (!codec_) return false;
    if (codec_->width <= 0 || codec_->height <= 0 || codec_->width > kMaxDimension ||
        codec_->height > kMaxDimension) {
        error =
            "unsupported frame size " + std::to_string(codec_->width) + "x" + std::to_string(codec_->height);
        return false;
    }
    pending_ = av_frame_alloc();
    current_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!pending_ || !current_ || !packet_) {
        error = "out of memory";
        return false;
    }
    timeBase_ = av_q2d(stream->time_base);
    // Streams may start later than 0. With a time base of 1/90000 a start_time of 9000 is 0.1
    // seconds, which DecodeNext subtracts so that playback times count from the clip's start.
    startSeconds_ =
        stream->start_time != AV_NOPTS_VALUE ? static_cast<double>(stream->start_time) * timeBase_ : 0;
    info_.width = codec_->width;
    info_.height = codec_->height;
    // Prefers the average rate and falls back to the stream's base rate. 30000/1001 gives about
    // 29.97; a missing rate, or one above 1000, becomes 30.
    AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    info_.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30.0;
    if (!(info_.frameRate > 0 && info_.frameRate <= 1000)) info_.frameRate = 30.0;
    // The container's duration counts in microseconds, so 2500000 is 2.5 seconds. When it is
    // unknown, the value already in info_ stays.
    if (format_->duration > 0) info_.durationSeconds = static_cast<double>(format_->duration) / AV_TIME_BASE;
    info_.hasAudio = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
    return true;
}

// The format is closed here in the body, while input_ still exists: members are destroyed only
// after the body, and the format reads through input_.
VideoDecoder::~VideoDecoder() {
    if (sws_) sws_freeContext(sws_);
    av_packet_free(&packet_);
    av_frame_free(&pending_);
    av_frame_free(&current_);
    avcodec_free_context(&codec_);
    if (format_) avformat_close_input(&format_);
}

// Asks the decoder for a frame first and feeds it packets only when it wants more, since one
// packet may yield no frame or several. A false return means the end or a failure; error_ is set
// only for a failure.
bool VideoDecoder::DecodeNext(double& pts) {
    if (atEnd_) return false;
    int badPackets = 0;
    for (;;) {
        int rc = avcodec_receive_frame(codec_, pending_);
        if (rc == 0) {
            // Checked for every frame because a stream can change its size after the size check in
            // OpenInput.
            if (pending_->width <= 0 || pending_->height <= 0 || pending_->width > kMaxDimension ||
                pending_->height > kMaxDimension) {
                error_ = "a frame of unsupported size";
                atEnd_ = true;
                return false;
            }
            const int64_t ts = pending_->best_effort_timestamp;
            // With a time base of 1/90000 and a start of 0.1 seconds, a timestamp of 18000 gives
            // 0.2 - 0.1 = 0.1.
            pts = ts != AV_NOPTS_VALUE ? static_cast<double>(ts) * timeBase_ - startSeconds_ : 0;
            return true;
        }
        if (rc == AVERROR_EOF) {
            atEnd_ = true;
            return false;
        }
        // Once draining there is no more input to give, so a decoder that still asks for some is
        // treated as finished, without an error. Going on would loop forever.
        if (rc != AVERROR(EAGAIN) || draining_) {
            if (rc != AVERROR(EAGAIN)) error_ = "decoding failed (" + AvError(rc) + ")";
            atEnd_ = true;
            return false;
        }
        // Reads until the decoder has taken one packet of this stream or the input runs out, then
        // goes back to ask for a frame.
        for (;;) {
            rc = av_read_frame(format_, packet_);
            if (rc < 0) {
                // End of the file (or a broken tail): drain the frames the decoder still holds.
                avcodec_send_packet(codec_, nullptr);
                draining_ = true;
                break;
            }
            if (packet_->stream_index != stream_) {
                // Packets of other streams, such as audio, are dropped here; each must be released
                // before the next read reuses packet_.
                av_packet_unref(packet_);
                continue;
            }
            rc = avcodec_send_packet(codec_, packet_);
            av_packet_unref(packet_);
            if (rc < 0 && rc != AVERROR(EAGAIN)) {
                // A damaged packet: skip it, unless the stream is nothing but damage.
                if (++badPackets > kMaxBadPackets) {
                    error_ = "the stream is damaged (" + AvError(rc) + ")";
                    atEnd_ = true;
                    return false;
                }
                continue;
            }
            break;
        }
    }
}

void VideoDecoder::Promote() {
    // av_frame_move_ref overwrites its target without releasing it, so the old picture has to be
    // let go first or its buffers would leak. The move leaves pending_ empty, ready for the next
    // decode.
    av_frame_unref(current_);
    av_frame_move_ref(current_, pending_);
    hasCurrent_ = true;
}

bool VideoDecoder::ConvertCurrent(std::vector<uint8_t>& rgba) {
    // The data check also covers a Promote that had no decoded frame to move, which sets
    // hasCurrent_ but leaves the frame empty.
    if (!hasCurrent_ || !current_->data[0]) return false;
    // The output has the size found on opening, and a frame of another size is scaled to it. A
    // 1920x1080 clip needs 8294400 bytes, and a buffer that already fits is reused.
    const size_t bytes = static_cast<size_t>(info_.width) * static_cast<size_t>(info_.height) * 4;
    if (rgba.size() != bytes) rgba.resize(bytes);
    // Hands back the same context while sizes and formats stay the same, and otherwise frees it
    // and makes a new one. That is why the result must replace sws_.
    sws_ = sws_getCachedContext(sws_, current_->width, current_->height,
                                static_cast<AVPixelFormat>(current_->format), info_.width, info_.height,
                                AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws_) {
        error_ = "no conversion from the stream's pixel format";
        return false;
    }
    uint8_t* dst[4] = {rgba.data(), nullptr, nullptr, nullptr};
    // Packed RGBA uses only the first plane, and its rows follow each other without padding.
    const int dstStride[4] = {info_.width * 4, 0, 0, 0};
    sws_scale(sws_, current_->data, current_->linesize, 0, current_->height, dst, dstStride);
    return true;
}

bool VideoDecoder::Rewind() {
    const AVStream* stream = format_->streams[stream_];
    const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    // BACKWARD picks a key frame at or before the start, so decoding can begin cleanly there. On
    // failure the end state is kept and DecodeNext goes on as before.
    if (av_seek_frame(format_, stream_, start, AVSEEK_FLAG_BACKWARD) < 0) {
        error_ = "the clip cannot seek back to its start";
        return false;
    }
    // Drops the frames from before the seek and takes the decoder out of draining, in which it
    // accepts no more packets. The current picture is not touched and can still be converted.
    avcodec_flush_buffers(codec_);
    draining_ = false;
    atEnd_ = false;
    error_.clear();
    return true;
}

namespace {

// Appends one decoded audio frame to `out` as interleaved floats; false for unknown formats.
bool AppendSamples(const AVFrame& frame, int channels, std::vector<float>& out) {
    const int n = frame.nb_samples;
    const auto format = static_cast<AVSampleFormat>(frame.format);
    const bool planar = av_sample_fmt_is_planar(format);
    // Reads one sample of one channel as a float. Planar formats keep an array per channel, while
    // packed ones interleave them: in stereo, channel 1 of sample 3 sits at index 3 * 2 + 1 = 7.
    auto sample = [&](int ch, int i) -> float {
        const uint8_t* base = planar ? frame.extended_data[ch] : frame.extended_data[0];
        const int index = planar ? i : i * channels + ch;
        switch (av_get_packed_sample_fmt(format)) {
            case AV_SAMPLE_FMT_FLT:
                return reinterpret_cast<const float*>(base)[index];
            case AV_SAMPLE_FMT_DBL:
                return static_cast<float>(reinterpret_cast<const double*>(base)[index]);
            case AV_SAMPLE_FMT_S16:
                // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
                return reinterpret_cast<const int16_t*>(base)[index] / 32768.0f;
            case AV_SAMPLE_FMT_S32:
                return static_cast<float>(reinterpret_cast<const int32_t*>(base)[index] / 2147483648.0);
            case AV_SAMPLE_FMT_U8:
                // Unsigned 8-bit audio has its silence at 128, so 128 gives 0 and 0 gives -1.
                return (base[index] - 128) / 128.0f;
            default:
                return 0.0f;
        }
    };
    // Tested before the loop so that an unknown format appends nothing, instead of the zeros the
    // lambda would return.
    switch (av_get_packed_sample_fmt(format)) {
        case AV_SAMPLE_FMT_FLT:
        case AV_SAMPLE_FMT_DBL:
        case AV_SAMPLE_FMT_S16:
        case AV_SAMPLE_FMT_S32:
        case AV_SAMPLE_FMT_U8:
            break;
        default:
            return false;
    }
    out.reserve(out.size() + static_cast<size_t>(n) * static_cast<size_t>(channels));
    // Samples outside, channels inside gives interleaved output whatever the source layout. The
    // clamp matters for float sources, which can go beyond the range of -1 to 1.
    for (int i = 0; i < n; ++i)
        for (int ch = 0; ch < channels; ++ch)
            out.push_back(std::clamp(sample(ch, i), -1.0f, 1.0f));
    return true;
}

}  // namespace

// Opens the clip a second time with its own input, container and codec, so the video's read
// position and decoder state are not disturbed. The whole track is decoded in this one call.
std::optional<PcmData> VideoDecoder::DecodeAudio(std::string& error) const {
    MemoryInput input(bytes_);
    AVFormatContext* format = OpenFormat(input.io, error);
    if (!format) return std::nullopt;
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (stream < 0) {
        error = "no audio track";
        avformat_close_input(&format);
        return std::nullopt;
    }
    AVCodecContext* codec = OpenCodec(format->streams[stream], error);
    const int channels = codec ? codec->ch_layout.nb_channels : 0;
    const int rate = codec ? codec->sample_rate : 0;
    if (!codec || channels < 1 || channels > AudioDecoder::kMaxChannels || rate < 1000 || rate > 384000) {
        if (codec) error = "unsupported audio layout";  // else OpenCodec said why
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        return std::nullopt;
    }
    PcmData pcm;
    pcm.channels = channels;
    pcm.frequency = rate;
    // Counts single samples, not moments in time: stereo at 48000 Hz uses 96000 of them per
    // second. The test comes after a frame is appended, so the buffer can briefly exceed the limit
    // by up to that frame.
    const size_t maxSamples = static_cast<size_t>(AudioDecoder::kMaxSeconds) * rate * channels;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    bool ok = packet && frame;
    bool draining = false;
    // Takes out every frame that is ready before reading one more packet. A failure clears ok,
    // which ends the loop and still passes through the cleanup below.
    while (ok) {
        int rc = avcodec_receive_frame(codec, frame);
        if (rc == 0) {
            if (frame->ch_layout.nb_channels != channels || !AppendSamples(*frame, channels, pcm.samples)) {
                error = "the audio track changes its layout";
                ok = false;
            } else if (pcm.samples.size() > maxSamples) {
                error = "the audio track is too long";
                ok = false;
            }
            continue;
        }
        if (rc == AVERROR_EOF) break;
        if (rc != AVERROR(EAGAIN) || draining) {
            error = "audio decoding failed (" + AvError(rc) + ")";
            ok = false;
            break;
        }
        rc = av_read_frame(format, packet);
        if (rc < 0) {
            // The null packet tells the decoder that no more input is coming, so it releases its
            // last frames and then reports AVERROR_EOF, the normal way out of the loop.
            avcodec_send_packet(codec, nullptr);
            draining = true;
            continue;
        }
        if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
        av_packet_unref(packet);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    // Samples decoded before a failure are thrown away, so the caller never gets part of a track.
    if (!ok) return std::nullopt;
    if (pcm.samples.empty()) {
        error = "the audio track is empty";
        return std::nullopt;
    }
    return pcm;
}

}  // namespace engine
