/*
 * Registers the bank's fields for loading and finds entries by key with a linear scan.
 */
#include "foundation/Audio/SoundBank.h"

using namespace engine;

ENGINE_DATA_ASSET(SoundBank) {
    type.Field("entries", &SoundBank::entries);
}

void SoundBank::Entry::Reflect(StructBuilder<Entry>& s) {
    s.Field("key", &Entry::key);
    s.Field("clips", &Entry::clips);
    s.Field("volume", &Entry::volume);
    s.Field("pitchMin", &Entry::pitchMin);
    s.Field("pitchMax", &Entry::pitchMax);
    s.Field("spatialBlend", &Entry::spatialBlend);
    s.Field("mixerGroup", &Entry::mixerGroup);
    s.Field("maxSimultaneous", &Entry::maxSimultaneous);
    s.Field("cooldown", &Entry::cooldown);
}

// With duplicate keys the first entry wins. The result points into entries, so it is valid only
// until that list changes; a miss sets it to null.
bool SoundBank::TryGet(std::string_view key, const Entry*& entry) const {
    for (const Entry& e : entries) {
        if (e.key == key) {
            entry = &e;
            return true;
        }
    }
    entry = nullptr;
    return false;
}
