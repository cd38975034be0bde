/*
 * Binds a mixer and a group index into one reference and converts it to and from its text form.
 * Find parses the text, loads the mixer and looks up the group; the field codec uses Find to read
 * and Path to write, so a saved reference can be found again by name.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/core/Log.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::shared_ptr<AudioMixer> mixer, int index)
    : mixer_(std::move(mixer)), index_(index) {
    // Collapses a bad pair to the one empty state, so empty references compare equal. The test
    // uses mixer_ because the parameter has been moved from.
    if (!mixer_ || index_ < 0 || index_ >= mixer_->groupCount()) {
        mixer_.reset();
        index_ = -1;
    }
}

AudioMixerGroup AudioMixerGroup::Find(std::string_view path) {
    const size_t colon = path.find(':');
    // Splits at the first colon, so a group name may contain one but a mixer path may not.
    // "Mixers/Main:SFX" splits at 11; ":SFX" and "Mixers/Main:" are refused.
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= path.size()) {
        Log::Warning("[Audio] a mixer group is written \"Mixers/Name:Group\", not \"" + std::string(path) +
                     "\"");
        return {};
    }
    std::shared_ptr<AudioMixer> mixer = Assets::Load<AudioMixer>(path.substr(0, colon));
    if (!mixer) return {};
    const std::string_view groupName = path.substr(colon + 1);
    const int index = mixer->FindGroupIndex(groupName);
    if (index < 0) {
        Log::Warning("[Audio] mixer " + std::string(path.substr(0, colon)) + " has no group '" +
                     std::string(groupName) + "'");
        return {};
    }
    return AudioMixerGroup(std::move(mixer), index);
}

const std::string& AudioMixerGroup::name() const {
    static const std::string none;
    return mixer_ ? mixer_->GroupName(index_) : none;
}

std::string AudioMixerGroup::Path() const {
    if (!mixer_) return {};
    return mixer_->Path() + ":" + name();
}

bool FieldCodec<AudioMixerGroup>::Read(const Json& j, AudioMixerGroup& out, const LoadContext& ctx) {
    if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
        out = AudioMixerGroup();
        return true;
    }
    if (!j.is_string()) return false;
    out = AudioMixerGroup::Find(j.get_ref<const std::string&>());
    // An unknown group still counts as read: the field is left empty with a warning. Only a value
    // of the wrong JSON type returns false.
    if (!out) detail::WarnField(ctx, "mixer group not found: " + j.get<std::string>());
    return true;
}

Json FieldCodec<AudioMixerGroup>::Write(const AudioMixerGroup& v, const SaveContext&) {
    if (!v) return nullptr;
    return v.Path();
}

}  // namespace engine
