// ICodeUnlockable: a door that a keypad's correct code unlocks (and opens).
#pragma once

class ICodeUnlockable {
public:
    virtual ~ICodeUnlockable() = default;
    virtual void OnCodeUnlocked() = 0;
};
