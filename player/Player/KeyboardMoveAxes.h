// KeyboardMoveAxes: the desktop keys as a movement stick. W/S or the up/down arrows give the
// vertical axis, A/D or the left/right arrows the horizontal one, each -1, 0 or 1; opposite keys
// cancel. The body reads it in the same way as the on-screen joystick.
#pragma once

#include "engine/core/Math.h"

class KeyboardMoveAxes {
public:
    // (horizontal, vertical) from the keys held this frame.
    static engine::Vec2 Read();
};
