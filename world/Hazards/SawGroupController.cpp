/*
 * Passes one stop or resume call on to each saw in the list. Each saw waits for its own loop to
 * end, so the blades of a group can come to rest at different moments.
 */
#include "world/Hazards/SawGroupController.h"

#include "engine/core/Reflection.h"
#include "world/Hazards/SawController.h"

using namespace engine;

ENGINE_COMPONENT(SawGroupController) {
    type.Field("saws", &SawGroupController::saws);
    type.Operation("StopAllGracefully", &SawGroupController::StopAllGracefully);
    type.Operation("ResumeAll", &SawGroupController::ResumeAll);
}

void SawGroupController::StopAllGracefully() {
    for (const Ref<SawController>& saw : saws)
        if (SawController* s = saw.Get()) s->RequestStopGracefully();
}

void SawGroupController::ResumeAll() {
    for (const Ref<SawController>& saw : saws)
        if (SawController* s = saw.Get()) s->Resume();
}
