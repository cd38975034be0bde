// AudioMixer: a designer asset of output groups in a tree, and exposed parameters in decibels.
//
//   content/Mixers/Main.json:
//   {"type": "AudioMixer",
//    "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, {"name": "SFX", "parent":
//    "Master"}], "exposedParameters": [{"name": "MusicVol", "group": "Music", "value": 0}]}
//
//   auto mixer = Assets::Load<AudioMixer>("Mixers/Main");
//   if (!mixer->SetFloat("MusicVol", -6.0f)) ...       // false: no such parameter
//
// A group's volume is its own `volume` plus every exposed parameter aimed at it, in dB; what a
// source in that group hears is the product of dB -> linear down the tree from the root. Sources
// (engine/audio/AudioSource.h) pick a group with an AudioMixerGroup ("Mixers/Main:SFX").
// Parameter values live in the loaded asset, so they last as long as the asset cache keeps it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Reflection.h"

namespace engine {

struct AudioMixerGroupDef {
    std::string name;
    std::string parent;  // empty: a root (the first root is the master)
    float volume = 0;    // dB

    static void Reflect(StructBuilder<AudioMixerGroupDef>& s) {
        s.Field("name", &AudioMixerGroupDef::name);
        s.Field("parent", &AudioMixerGroupDef::parent);
        s.Field("volume", &AudioMixerGroupDef::volume);
    }
};

struct AudioMixerParameterDef {
    std::string name;
    std::string group;  // the group whose volume it adds to
    float value = 0;    // dB at start

    static void Reflect(StructBuilder<AudioMixerParameterDef>& s) {
        s.Field("name", &AudioMixerParameterDef::name);
        s.Field("group", &AudioMixerParameterDef::group);
        s.Field("value", &AudioMixerParameterDef::value);
    }
};

class AudioMixer final : public DataAsset {
public:
    // Designer data; read once, on first use.
    std::vector<AudioMixerGroupDef> groups;
    std::vector<AudioMixerParameterDef> exposedParameters;

    // Sets an exposed parameter in dB. False, with nothing changed, for an unknown name or a NaN.
    [[nodiscard]] bool SetFloat(std::string_view name, float valueDb);
    // The exposed parameter's current value in dB; empty for an unknown name.
    std::optional<float> GetFloat(std::string_view name) const;
    // Puts every parameter back to its designer value.
    void ResetParameters();

    // Index of a group by name, or -1.
    int FindGroupIndex(std::string_view name) const;
    int groupCount() const;
    const std::string& GroupName(int index) const;
    // What a source routed to group `index` is multiplied by: the product down the tree of each
    // group's dB (its volume plus its parameters) as linear gain. 1 for an index out of range.
    float GroupVolume(int index) const;
    // Increases whenever a parameter changes, so callers can cache group volumes.
    uint64_t version() const;

    static float DbToLinear(float db);
    // -80 dB for 0.0001 or below, else 20 log10(linear).
    static float LinearToDb(float linear);

private:
    struct Resolved {
        std::vector<int> parentOf;  // -1 for roots
        std::vector<float> ownDb;   // each group's designer volume
        std::vector<int> parameterGroup;
        std::vector<float> values;  // current dB of each exposed parameter
    };
    void Resolve() const;
    void RecomputeVolumes() const;

    mutable bool resolved_ = false;
    mutable Resolved r_;
    mutable std::vector<float> linear_;
    mutable uint64_t linearVersion_ = ~0ull;
    mutable uint64_t version_ = 0;
};

}  // namespace engine
