/*
 * Registers the proxy's link to its valve as a component field.
 */
#include "world/Valves/ValveHitProxy.h"

#include "engine/core/Reflection.h"
#include "world/Valves/ValveController.h"

ENGINE_COMPONENT(ValveHitProxy) {
    type.Field("valve", &ValveHitProxy::valve);
}
