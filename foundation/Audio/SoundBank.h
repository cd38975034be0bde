// SoundBank: the sound bank service's definitions (content/Audio/SoundBank.json). An entry names a
// sound by key and holds one or more clips (one picked at random per play), a volume, a pitch range
// and anti-spam rules.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Assets.h"
#include "engine/core/Reflection.h"

class SoundBank final : public engine::DataAsset {
public:
    struct Entry {
        std::string key = "ui_click";
        std::vector<engine::AssetRef<engine::AudioClip>> clips;  // an entry without clips does not play
        float volume = 1;        // times the caller's volume, clamped to [0, 1]
        float pitchMin = 0.98f;  // pitch drawn between the smaller and the larger bound
        float pitchMax = 1.02f;
        float spatialBlend = 0;              // for the 2D plays; plays at a position always use 1
        engine::AudioMixerGroup mixerGroup;  // effect plays; none = the service's effects group
        int maxSimultaneous = 3;             // counted plays of this key at once (at least 1)
        float cooldown = 0.03f;              // seconds of real time between two plays of this key

        static void Reflect(engine::StructBuilder<Entry>& s);
    };

    std::vector<Entry> entries;

    // The first entry whose key equals `key` exactly.
    [[nodiscard]] bool TryGet(std::string_view key, const Entry*& entry) const;
};
