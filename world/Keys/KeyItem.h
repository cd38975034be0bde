// KeyItem: a key lying in the world. Collect puts its id into the scene's key inventory, reports
// its quest as done, plays "key_sound" and removes the key. Without a key inventory the key stays
// where it is (with a warning), so it is never lost.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class KeyItem : public engine::Behaviour {
public:
    std::string keyID;                              // matches a door's requiredKeyID
    std::string questToComplete = "find_main_key";  // reported when the key is taken

    void Collect();
};
