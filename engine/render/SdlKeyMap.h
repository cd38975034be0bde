// The SDL scancode (physical key position) of each key game code can ask about.
#pragma once

#include <SDL2/SDL_scancode.h>

#include "engine/input/Input.h"

namespace engine {

// KeyCode::None for keys the game does not know.
KeyCode KeyCodeFromScancode(SDL_Scancode scancode);

}  // namespace engine
