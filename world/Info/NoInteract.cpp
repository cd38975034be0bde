/*
 * Registers a marker component that has no fields of its own.
 */
#include "world/Info/NoInteract.h"

#include "engine/core/Reflection.h"

ENGINE_COMPONENT(NoInteract) {}
