// AudioMixerGroup: a reference to one output group of a mixer asset, as sources and game services
// hold it. Designers write it as "<mixer path>:<group name>":
//
//   "outputAudioMixerGroup": "Mixers/Main:SFX"
//   AudioMixerGroup sfx = AudioMixerGroup::Find("Mixers/Main:SFX");
//   if (sfx) gain *= sfx.Volume();
//
// An empty group routes straight to the output at full volume.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Reflection.h"

namespace engine {

class AudioMixerGroup {
public:
    AudioMixerGroup() = default;
    AudioMixerGroup(std::shared_ptr<AudioMixer> mixer, int index);

    // "Mixers/Main:SFX"; empty (with one log line) when the mixer or the group does not exist.
    static AudioMixerGroup Find(std::string_view path);

    explicit operator bool() const { return mixer_ != nullptr && index_ >= 0; }
    bool operator==(const AudioMixerGroup& other) const {
        return mixer_ == other.mixer_ && index_ == other.index_;
    }
    AudioMixer* audioMixer() const { return mixer_.get(); }
    int index() const { return index_; }
    const std::string& name() const;
    // "Mixers/Main:SFX", or empty.
    std::string Path() const;
    // Linear gain of this group and its ancestors; 1 for an empty group.
    float Volume() const { return mixer_ ? mixer_->GroupVolume(index_) : 1.0f; }

private:
    std::shared_ptr<AudioMixer> mixer_;
    int index_ = -1;
};

template <>
struct FieldCodec<AudioMixerGroup> {
    static bool Read(const Json& j, AudioMixerGroup& out, const LoadContext& ctx);
    static Json Write(const AudioMixerGroup& v, const SaveContext&);
};

}  // namespace engine
