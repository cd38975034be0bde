// IInteractable: what the keyboard interaction test (RaycastInteractAudio) asks of an object it looks
// at, and the results it plays a sound for.
#pragma once

#include <cstdint>

enum class InteractResult : int32_t { None = 0, Success = 1, Locked = 2, Wrong = 3, Busy = 4 };

class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual InteractResult TryInteract() = 0;
};
