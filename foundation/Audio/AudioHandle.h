// AudioHandle: a caller's claim on a pooled source of the keyed audio service (AudioManager). A
// source goes back to the pool when its sound ends or its holder releases it, and may then be
// handed to someone else; each hand-out has its own generation, so an old handle simply stops
// resolving (AudioManager::Resolve gives null) and StopAndRelease with it does nothing.
#pragma once

#include <cstdint>

struct AudioHandle {
    int32_t slot = -1;        // index of the pooled source; -1 = none was handed out
    uint32_t generation = 0;  // which hand-out of that source this is

    // True when a source was handed out; it may have been taken back since (see Resolve).
    explicit operator bool() const { return slot >= 0; }
    bool operator==(const AudioHandle&) const = default;
    void Reset() { *this = AudioHandle{}; }
};
