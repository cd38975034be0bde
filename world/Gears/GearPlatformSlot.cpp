/*
 * Registers a marker component that has no fields or behaviour.
 */
#include "world/Gears/GearPlatformSlot.h"

#include "engine/core/Reflection.h"

ENGINE_COMPONENT(GearPlatformSlot) {}
