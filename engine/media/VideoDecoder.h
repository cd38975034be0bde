// VideoDecoder: one video stream (and its audio track) of an in-memory file, over FFmpeg's
// libavformat, libavcodec and libswscale. Frames come in presentation order; the caller decides
// which ones to convert to RGBA, so frames that would be shown too late cost only their decoding.
// Broken or hostile files fail with an error text, never a crash. One thread at a time.
//
//   std::string error;
//   auto decoder = VideoDecoder::Open(clip->bytes(), error);
//   double pts;
//   while (decoder->DecodeNext(pts)) { decoder->Promote(); decoder->ConvertCurrent(rgba); }
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioDecoder.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
struct AVIOContext;

namespace engine {

struct VideoInfo {
    int width = 0;
    int height = 0;
    double frameRate = 0;        // frames a second
    double durationSeconds = 0;  // as the container says; 0 when unknown
    bool hasAudio = false;
};

class VideoDecoder {
public:
    static constexpr int kMaxDimension = 4096;

    // Null with `error` when the bytes hold no decodable video stream.
    static std::unique_ptr<VideoDecoder> Open(std::shared_ptr<const std::string> bytes, std::string& error);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    const VideoInfo& info() const { return info_; }

    // Decodes the next frame into the pending slot; `pts` is its presentation time in seconds from
    // the start of the stream. False at the end of the stream or on an error (error() says which).
    bool DecodeNext(double& pts);
    // The pending frame becomes the current one.
    void Promote();
    // Writes the current frame as RGBA (width x height x 4 bytes, first row at the top).
    bool ConvertCurrent(std::vector<uint8_t>& rgba);
    // Back to the first frame.
    bool Rewind();

    bool atEnd() const { return atEnd_; }
    // Empty unless decoding failed (the end of the stream is no error).
    const std::string& error() const { return error_; }

    // The whole audio track as interleaved float samples; nullopt when there is none or it is broken.
    std::optional<PcmData> DecodeAudio(std::string& error) const;

private:
    VideoDecoder() = default;
    struct MemoryInput;
    bool OpenInput(std::string& error);
    bool Receive(double& pts);

    std::shared_ptr<const std::string> bytes_;
    std::unique_ptr<MemoryInput> input_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* pending_ = nullptr;
    AVFrame* current_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* sws_ = nullptr;
    int stream_ = -1;
    double timeBase_ = 0;
    double startSeconds_ = 0;
    bool draining_ = false;
    bool atEnd_ = false;
    bool hasCurrent_ = false;
    std::string error_;
    VideoInfo info_;
};

}  // namespace engine
