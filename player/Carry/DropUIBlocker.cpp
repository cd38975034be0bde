/*
 * Registers the marker's single flag with reflection under its own name.
 */
#include "player/Carry/DropUIBlocker.h"

#include "engine/core/Reflection.h"

ENGINE_COMPONENT(DropUIBlocker) {
    type.Field("hideDropUI", &DropUIBlocker::hideDropUI);
}
