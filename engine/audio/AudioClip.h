// AudioClip: one sound, decoded into memory once and shared. Clips are content loaded by path:
//
//   AssetRef<AudioClip> clip = AssetRef<AudioClip>::Load("Audio/door_open");  // .wav, else .ogg
//   float seconds = clip->length();
//
// Sounds are generated at build time into the build tree's content/Audio/<key>.wav. A missing or
// unreadable file is logged once (with its path and the reason) and the clip reads as null.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDecoder.h"
#include "engine/core/Assets.h"

namespace engine {

class AudioClip final : public Asset {
public:
    // A clip made in code (tests, tools): `pcm` holds interleaved samples in [-1, 1].
    static std::shared_ptr<AudioClip> Create(std::string name, PcmData pcm);
    // Reads a content path: "Audio/door_open" tries Audio/door_open.wav, then Audio/door_open.ogg;
    // a path with an extension is read as it is. Null (with one log line) when it cannot be read.
    static std::shared_ptr<AudioClip> LoadFromContent(std::string_view path);

    // The file's base name without extension ("door_open"), or the name given to Create.
    const std::string& name() const { return name_; }
    // Seconds of audio at the clip's own rate.
    float length() const;
    // Sample frames per second, in Hz.
    int frequency() const { return pcm_.frequency; }
    int channels() const { return pcm_.channels; }
    // Sample frames (one sample per channel each).
    int samples() const { return pcm_.frames(); }
    // Interleaved samples in [-1, 1].
    const std::vector<float>& data() const { return pcm_.samples; }
    // A process-unique number, never reused; audio backends key their uploaded copies by it.
    uint64_t serial() const { return serial_; }

    AudioClip(std::string name, PcmData pcm);

private:
    std::string name_;
    PcmData pcm_;
    uint64_t serial_ = 0;
};

}  // namespace engine
