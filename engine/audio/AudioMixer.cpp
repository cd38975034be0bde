/*
 * Turns designer groups and parameters into one linear gain per group. Resolve builds index tables
 * from the names on first use, and GroupVolume goes on to RecomputeVolumes, which caches the
 * gains. version_ ties the two together: a changed parameter, a reset or a new resolve raises it,
 * and gains stored under another version are rebuilt. The caches are filled from const methods
 * without a lock, so even reads of one mixer must not overlap across threads.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

ENGINE_DATA_ASSET(AudioMixer) {
    type.Field("groups", &AudioMixer::groups);
    type.Field("exposedParameters", &AudioMixer::exposedParameters);
}

float AudioMixer::DbToLinear(float db) {
    return std::pow(10.0f, db / 20.0f);
}

float AudioMixer::LinearToDb(float linear) {
    // Keeps zero, negatives and NaN away from the logarithm; the test is negated so that NaN takes
    // this branch too. 0.5 passes and gives about -6.02 dB.
    if (!(linear > 0.0001f)) return -80.0f;
    return 20.0f * std::log10(linear);
}

// Only the list sizes are compared, so a field edited in place after first use is not picked up.
// Resolving again replaces values set through SetFloat with the designer ones.
void AudioMixer::Resolve() const {
    // Designer data is read once; a list resized in code (tests, tools) is read again.
    if (resolved_ && r_.parentOf.size() == groups.size() && r_.values.size() == exposedParameters.size())
        return;
    resolved_ = true;
    ++version_;
    const std::string where = Path().empty() ? std::string("mixer") : Path();
    const int n = static_cast<int>(groups.size());
    r_.parentOf.assign(n, -1);
    r_.ownDb.assign(n, 0.0f);
    for (int i = 0; i < n; ++i) {
        r_.ownDb[i] = std::isfinite(groups[i].volume) ? groups[i].volume : 0.0f;
        for (int j = 0; j < i; ++j) {
            // A duplicate is only reported: FindGroupIndex returns the first match, so the later
            // group cannot be reached by name.
            if (groups[j].name == groups[i].name)
                Log::Warning("[Audio] " + where + ": group name '" + groups[i].name + "' is used twice");
        }
    }
    for (int i = 0; i < n; ++i) {
        if (groups[i].parent.empty()) continue;
        const int p = FindGroupIndex(groups[i].parent);
        if (p < 0 || p == i) {
            Log::Warning("[Audio] " + where + ": group '" + groups[i].name + "' has an unknown parent '" +
                         groups[i].parent + "'; it is a root");
            continue;
        }
        r_.parentOf[i] = p;
    }
    // A loop in the parent names would never end a walk up the tree: cut it where it closes.
    for (int i = 0; i < n; ++i) {
        int steps = 0;
        for (int g = r_.parentOf[i]; g >= 0; g = r_.parentOf[g]) {
            // A walk without a loop takes fewer than n steps. With A under B and B under A, A at
            // index 0 reaches step 3 of 2 and becomes a root; B then stays under A.
            if (++steps > n) {
                Log::Warning("[Audio] " + where + ": group '" + groups[i].name +
                             "' is its own ancestor; it is a root");
                r_.parentOf[i] = -1;
                break;
            }
        }
    }
    r_.parameterGroup.assign(exposedParameters.size(), -1);
    r_.values.assign(exposedParameters.size(), 0.0f);
    for (size_t k = 0; k < exposedParameters.size(); ++k) {
        const AudioMixerParameterDef& def = exposedParameters[k];
        // With -1 the parameter can still be set and read, but it adds to no group.
        r_.parameterGroup[k] = FindGroupIndex(def.group);
        if (r_.parameterGroup[k] < 0)
            Log::Warning("[Audio] " + where + ": parameter '" + def.name + "' names an unknown group '" +
                         def.group + "'");
        r_.values[k] = std::isfinite(def.value) ? def.value : 0.0f;
    }
}

void AudioMixer::RecomputeVolumes() const {
    Resolve();
    if (linearVersion_ == version_ && linear_.size() == groups.size()) return;
    const int n = static_cast<int>(groups.size());
    // A copy, so that parameter offsets do not pile up in ownDb from one rebuild to the next.
    std::vector<float> db(r_.ownDb);
    for (size_t k = 0; k < r_.values.size(); ++k) {
        if (r_.parameterGroup[k] >= 0) db[r_.parameterGroup[k]] += r_.values[k];
    }
    linear_.assign(n, 1.0f);
    for (int i = 0; i < n; ++i) {
        // Adding dB up the tree equals multiplying gains: Music at -6 under Master at -6 totals
        // -12 dB, a gain of about 0.251.
        float total = 0;
        for (int g = i; g >= 0; g = r_.parentOf[g])
            total += db[g];
        linear_[i] = DbToLinear(total);
    }
    linearVersion_ = version_;
}

bool AudioMixer::SetFloat(std::string_view name, float valueDb) {
    Resolve();
    if (std::isnan(valueDb)) return false;
    for (size_t k = 0; k < exposedParameters.size(); ++k) {
        if (exposedParameters[k].name == name) {
            // An unchanged value still returns true but leaves the version alone, so cached
            // volumes stay valid.
            if (r_.values[k] != valueDb) {
                r_.values[k] = valueDb;
                ++version_;
            }
            return true;
        }
    }
    return false;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
    Resolve();
    for (size_t k = 0; k < exposedParameters.size(); ++k) {
        if (exposedParameters[k].name == name) return r_.values[k];
    }
    return std::nullopt;
}

void AudioMixer::ResetParameters() {
    Resolve();
    for (size_t k = 0; k < exposedParameters.size(); ++k)
        r_.values[k] = std::isfinite(exposedParameters[k].value) ? exposedParameters[k].value : 0.0f;
    ++version_;
}

uint64_t AudioMixer::version() const {
    Resolve();
    return version_;
}

int AudioMixer::FindGroupIndex(std::string_view name) const {
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AudioMixer::groupCount() const {
    return static_cast<int>(groups.size());
}

const std::string& AudioMixer::GroupName(int index) const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string none;
    return index >= 0 && index < groupCount() ? groups[index].name : none;
}

float AudioMixer::GroupVolume(int index) const {
    if (index < 0 || index >= groupCount()) return 1.0f;
    RecomputeVolumes();
    return linear_[index];
}

}  // namespace engine
