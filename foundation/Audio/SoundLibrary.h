// SoundLibrary: the keyed audio service's library as content (content/Audio/SoundLibrary.json), in
// the same six lists as the service's own. AudioManager walks it list by list before its own lists.
#pragma once

#include <vector>

#include "engine/core/Assets.h"
#include "foundation/Audio/AudioManager.h"

class SoundLibrary final : public engine::DataAsset {
public:
    std::vector<AudioManager::AudioDef> ui, sfx, footsteps, enemy, ambience, music;
};
