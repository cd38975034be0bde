// ClipEncoder: writes an MP4 file of MPEG-4 Part 2 video (libavcodec's own encoder, present in
// every build) with an optional mono AAC track, from RGB frames drawn in code. Encoding runs on one
// thread, so the same frames give the same file.
//
//   ClipSpec spec{1280, 720, 24};
//   auto encoder = ClipEncoder::Create("MenuFog.mp4", spec, error);
//   for (...) encoder->AddFrame(rgb.data());     // width x height x 3 bytes, first row at the top
//   encoder->Finish(error);
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace clipsynth {

struct ClipSpec {
    int width = 1280;
    int height = 720;
    int fps = 24;
    // Quantiser, 2 (best) .. 31; smooth dark gradients want a low one.
    int quality = 4;
    // Mono samples in [-1, 1] at audioRate Hz; empty: no audio track.
    std::vector<float> audio;
    int audioRate = 48000;
};

class ClipEncoder {
public:
    static std::unique_ptr<ClipEncoder> Create(const std::filesystem::path& file, ClipSpec spec,
                                               std::string& error);
    ~ClipEncoder();
    ClipEncoder(const ClipEncoder&) = delete;
    ClipEncoder& operator=(const ClipEncoder&) = delete;

    bool AddFrame(const uint8_t* rgb);
    bool Finish(std::string& error);
    int framesWritten() const { return static_cast<int>(frameIndex_); }

private:
    ClipEncoder() = default;
    bool Drain(AVCodecContext* codec, AVStream* stream);
    bool EncodeAudioUpTo(double seconds);
    bool EncodeAudioFrame(bool last);

    ClipSpec spec_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVStream* videoStream_ = nullptr;
    AVStream* audioStream_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVFrame* audioFrame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* sws_ = nullptr;
    int64_t frameIndex_ = 0;
    size_t audioPosition_ = 0;
    int64_t audioPts_ = 0;
    bool headerWritten_ = false;
    bool failed_ = false;
    std::string error_;
};

}  // namespace clipsynth
