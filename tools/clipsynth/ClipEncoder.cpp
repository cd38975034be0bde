/*
 * Turns RGB frames and optional mono samples into an MP4 file through the FFmpeg libraries. Create
 * sets up both encoders and writes the file header, AddFrame encodes one picture and then the
 * sound up to the same moment, and Finish flushes the encoders and writes the trailer. Both
 * streams pass their packets through Drain, which shares one packet between them. A failure while
 * adding frames sets a lasting flag, after which AddFrame refuses more input and Finish reports
 * the error.
 */
#include "tools/clipsynth/ClipEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace clipsynth {
namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

std::unique_ptr<ClipEncoder> ClipEncoder::Create(const std::filesystem::path& file, ClipSpec spec,
                                                 std::string& error) {
    // The constructor is private, so make_unique cannot reach it. Holding the object from the
    // start lets each early return below free whatever has been allocated so far through the
    // destructor.
    std::unique_ptr<ClipEncoder> e(new ClipEncoder());
    e->spec_ = std::move(spec);
    const ClipSpec& s = e->spec_;
    // YUV 4:2:0 stores one chroma sample for each 2 x 2 block of pixels, so both sides must be
    // even: 1280 x 720 has chroma planes of 640 x 360.
    if (s.width <= 0 || s.height <= 0 || s.width % 2 || s.height % 2 || s.fps <= 0) {
        error = "the frame size must be even and positive";
        return nullptr;
    }
    const std::string path = file.string();
    int rc = avformat_alloc_output_context2(&e->format_, nullptr, "mp4", path.c_str());
    if (rc < 0 || !e->format_) {
        error = "no MP4 muxer (" + AvError(rc) + ")";
        return nullptr;
    }
    const AVCodec* vcodec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!vcodec) {
        error = "no MPEG-4 encoder";
        return nullptr;
    }
    e->videoStream_ = avformat_new_stream(e->format_, nullptr);
    e->video_ = avcodec_alloc_context3(vcodec);
    AVCodecContext* v = e->video_;
    v->width = s.width;
    v->height = s.height;
    // One tick is one frame, so the frame index can serve directly as the timestamp.
    v->time_base = AVRational{1, s.fps};
    v->framerate = AVRational{s.fps, 1};
    v->pix_fmt = AV_PIX_FMT_YUV420P;
    v->gop_size = s.fps;
    // Without B-frames the packets leave the encoder in display order.
    v->max_b_frames = 0;
    v->thread_count = 1;
    v->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
    // With the QSCALE flag the quantiser stays constant instead of following a bit rate. It is
    // given in lambda units, so quality 4 becomes 4 x 118 = 472.
    v->global_quality = FF_QP2LAMBDA * std::clamp(s.quality, 2, 31);
    // MP4 keeps the codec's setup data in the file header and not in the packets. The flag has to
    // be set before the codec is opened.
    if (e->format_->oformat->flags & AVFMT_GLOBALHEADER) v->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    rc = avcodec_open2(v, vcodec, nullptr);
    if (rc < 0) {
        error = "the video encoder refused its settings (" + AvError(rc) + ")";
        return nullptr;
    }
    // The parameters are copied after opening, because only then does the context hold the setup
    // data the muxer needs.
    avcodec_parameters_from_context(e->videoStream_->codecpar, v);
    e->videoStream_->time_base = v->time_base;
    e->videoStream_->avg_frame_rate = v->framerate;

    if (!s.audio.empty()) {
        const AVCodec* acodec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!acodec) {
            error = "no AAC encoder";
            return nullptr;
        }
        e->audioStream_ = avformat_new_stream(e->format_, nullptr);
        e->audio_ = avcodec_alloc_context3(acodec);
        AVCodecContext* a = e->audio_;
        // Planar float with one channel puts all samples in the first plane, so they can be copied
        // straight from the vector.
        a->sample_fmt = AV_SAMPLE_FMT_FLTP;
        a->sample_rate = s.audioRate;
        a->bit_rate = 96000;
        a->thread_count = 1;
        av_channel_layout_default(&a->ch_layout, 1);
        a->time_base = AVRational{1, s.audioRate};
        if (e->format_->oformat->flags & AVFMT_GLOBALHEADER) a->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        rc = avcodec_open2(a, acodec, nullptr);
        if (rc < 0) {
            error = "the audio encoder refused its settings (" + AvError(rc) + ")";
            return nullptr;
        }
        avcodec_parameters_from_context(e->audioStream_->codecpar, a);
        e->audioStream_->time_base = a->time_base;
        e->audioFrame_ = av_frame_alloc();
        e->audioFrame_->format = a->sample_fmt;
        e->audioFrame_->sample_rate = a->sample_rate;
        av_channel_layout_copy(&e->audioFrame_->ch_layout, &a->ch_layout);
        // The encoder states how many samples it wants per frame; 1024 is the fallback for one
        // that reports no fixed size.
        e->audioFrame_->nb_samples = a->frame_size > 0 ? a->frame_size : 1024;
        if (av_frame_get_buffer(e->audioFrame_, 0) < 0) {
            error = "out of memory";
            return nullptr;
        }
    }

    e->frame_ = av_frame_alloc();
    e->frame_->format = v->pix_fmt;
    e->frame_->width = v->width;
    e->frame_->height = v->height;
    e->packet_ = av_packet_alloc();
    if (av_frame_get_buffer(e->frame_, 0) < 0 || !e->packet_) {
        error = "out of memory";
        return nullptr;
    }
    e->sws_ = sws_getContext(s.width, s.height, AV_PIX_FMT_RGB24, s.width, s.height, AV_PIX_FMT_YUV420P,
                             SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!e->sws_) {
        error = "no colour conversion";
        return nullptr;
    }
    // The output file is opened only after the encoders, buffers and colour conversion are ready,
    // so a refused setting leaves an existing file untouched.
    rc = avio_open(&e->format_->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (rc < 0) {
        error = "cannot write " + path + " (" + AvError(rc) + ")";
        return nullptr;
    }
    // No creation time or encoder tag that would change from build to build.
    av_dict_set(&e->format_->metadata, "encoder", "", 0);
    e->format_->flags |= AVFMT_FLAG_BITEXACT;
    rc = avformat_write_header(e->format_, nullptr);
    if (rc < 0) {
        error = "cannot start the MP4 file (" + AvError(rc) + ")";
        return nullptr;
    }
    e->headerWritten_ = true;
    return e;
}

// Releases whatever Create managed to allocate; the FFmpeg free functions accept null pointers.
// The file is closed before the format context that holds its handle, and Finish leaves that
// handle null, so it is not closed twice. No trailer is written here.
ClipEncoder::~ClipEncoder() {
    if (sws_) sws_freeContext(sws_);
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    av_frame_free(&audioFrame_);
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    if (format_) {
        if (format_->pb) avio_closep(&format_->pb);
        avformat_free_context(format_);
    }
}

bool ClipEncoder::Drain(AVCodecContext* codec, AVStream* stream) {
    for (;;) {
        const int rc = avcodec_receive_packet(codec, packet_);
        // EAGAIN means the encoder wants more input, EOF that it has been flushed; both are normal
        // ends of the loop.
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
        if (rc < 0) {
            error_ = "encoding failed (" + AvError(rc) + ")";
            return false;
        }
        // The muxer may replace a stream's time base when it writes the header. With 24 fps and a
        // stream base of 1/12288, timestamp 1 becomes 512.
        av_packet_rescale_ts(packet_, codec->time_base, stream->time_base);
        packet_->stream_index = stream->index;
        // This call takes over the packet's data and leaves the packet blank, so it can be reused
        // on the next round.
        const int w = av_interleaved_write_frame(format_, packet_);
        if (w < 0) {
            error_ = "writing failed (" + AvError(w) + ")";
            return false;
        }
    }
}

// Sends one full block, filling up with silence once the samples run out: with 2500 samples and
// blocks of 1024, the third block holds 452 samples and 572 zeros. The timestamp advances by the
// whole block, the read position only by the samples taken.
bool ClipEncoder::EncodeAudioFrame(bool last) {
    const int n = audioFrame_->nb_samples;
    // The encoder may still hold the previous buffer; this gives the frame a fresh one in that
    // case, so queued sound is not overwritten.
    if (av_frame_make_writable(audioFrame_) < 0) return false;
    auto* out = reinterpret_cast<float*>(audioFrame_->data[0]);
    const size_t left = spec_.audio.size() - audioPosition_;
    const size_t take = std::min<size_t>(left, static_cast<size_t>(n));
    std::memcpy(out, spec_.audio.data() + audioPosition_, take * sizeof(float));
    std::fill(out + take, out + n, 0.0f);
    audioPosition_ += take;
    audioFrame_->pts = audioPts_;
    audioPts_ += n;
    if (avcodec_send_frame(audio_, audioFrame_) < 0) return false;
    (void)last;
    return Drain(audio_, audioStream_);
}

bool ClipEncoder::EncodeAudioUpTo(double seconds) {
    if (!audio_) return true;
    // Capping at the sample count ends the loop when the sound is shorter than the video. At 24
    // fps and 48000 Hz the first frame sets a limit of 2000, so two blocks of 1024 go out and the
    // sound runs slightly ahead.
    const double limit = std::min(seconds * spec_.audioRate, static_cast<double>(spec_.audio.size()));
    while (static_cast<double>(audioPosition_) < limit) {
        if (!EncodeAudioFrame(false)) return false;
    }
    return true;
}

// Expects height rows of width x 3 bytes without padding between them.
bool ClipEncoder::AddFrame(const uint8_t* rgb) {
    if (failed_) return false;
    if (av_frame_make_writable(frame_) < 0) {
        failed_ = true;
        return false;
    }
    const uint8_t* src[4] = {rgb, nullptr, nullptr, nullptr};
    const int srcStride[4] = {spec_.width * 3, 0, 0, 0};
    sws_scale(sws_, src, srcStride, 0, spec_.height, frame_->data, frame_->linesize);
    // The index is raised here, so the sound below is encoded up to the end of this frame, not its
    // start.
    frame_->pts = frameIndex_++;
    if (avcodec_send_frame(video_, frame_) < 0 || !Drain(video_, videoStream_) ||
        !EncodeAudioUpTo(static_cast<double>(frameIndex_) / spec_.fps)) {
        failed_ = true;
        return false;
    }
    return true;
}

bool ClipEncoder::Finish(std::string& error) {
    if (!failed_ && audio_) {
        while (audioPosition_ < spec_.audio.size())
            if (!EncodeAudioFrame(true)) failed_ = true;
    }
    if (!failed_) {
        // A null frame tells the encoder that no more input comes, so Drain then collects
        // everything it still holds.
        avcodec_send_frame(video_, nullptr);
        if (!Drain(video_, videoStream_)) failed_ = true;
        if (audio_) {
            avcodec_send_frame(audio_, nullptr);
            if (!Drain(audio_, audioStream_)) failed_ = true;
        }
    }
    // The trailer writes the index that players need to read the file, so it has to follow the
    // last packets of both streams.
    if (!failed_ && av_write_trailer(format_) < 0) {
        error_ = "cannot finish the MP4 file";
        failed_ = true;
    }
    if (format_->pb) avio_closep(&format_->pb);
    if (failed_) error = error_.empty() ? "encoding failed" : error_;
    return !failed_;
}

}  // namespace clipsynth
