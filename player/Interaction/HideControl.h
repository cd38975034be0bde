// HideControl: what the interaction hub asks of a hide controller (the touch one and the keyboard
// one). A hide controller derives from engine::Behaviour and from this, and the hub finds it on or
// above the object tagged "Player" by its kind.
#pragma once

#include <cstdint>

class HideSpot;

class HideControl {
public:
    enum class Kind : int32_t { Touch = 0, Keyboard = 1 };

    virtual ~HideControl() = default;
    virtual Kind HideControlKind() const = 0;
    virtual bool IsHidden() const = 0;
    // Enters the nearby spot, or leaves the one the player is in.
    virtual void Toggle() = 0;
    // The spot the next Toggle enters; the hub writes the spot the player aims at before a press.
    virtual void SetNearbySpot(HideSpot* spot) = 0;
};
