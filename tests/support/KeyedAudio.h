// The keyed audio service with test tones under chosen keys, and what the player heard by key.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "foundation/Audio/AudioManager.h"
#include "support/AudioMeasure.h"

namespace testsupport {

// An AudioManager whose every key plays a one-second tone named like the key; keys in `loops`
// are looping spatial ambience entries (30 s tones). Clears the recent plays.
inline AudioManager* MakeKeyedAudio(std::initializer_list<const char*> oneShots,
                                    std::initializer_list<const char*> loops = {}) {
    engine::GameObject* go = engine::GameObject::Create("Audio");
    go->SetActive(false);
    auto* m = go->AddComponent<AudioManager>();
    for (const char* key : oneShots) {
        AudioManager::AudioDef d;
        d.key = key;
        d.clip = SineClip(key, 1.0f);
        m->sfx.push_back(d);
    }
    for (const char* key : loops) {
        AudioManager::AudioDef d;
        d.key = key;
        d.clip = SineClip(key, 30.0f);
        d.loop = true;
        d.spatial = true;
        m->ambience.push_back(d);
    }
    go->SetActive(true);
    engine::AudioSystem::Instance()->ClearRecentPlays();
    return m;
}

// Names of the clips started since the last clear, oldest first.
inline std::vector<std::string> PlayedKeys() {
    std::vector<std::string> keys;
    for (const engine::AudioPlayRecord& r : engine::AudioSystem::Instance()->RecentPlays())
        keys.push_back(r.clip ? r.clip->name() : std::string());
    return keys;
}

// Real-time stamps (seconds) of the plays of `key` since the last clear.
inline std::vector<double> PlayTimes(std::string_view key) {
    std::vector<double> times;
    for (const engine::AudioPlayRecord& r : engine::AudioSystem::Instance()->RecentPlays())
        if (r.clip && r.clip->name() == key) times.push_back(r.realtime);
    return times;
}

}  // namespace testsupport
