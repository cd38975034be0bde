/*
 * Takes the kid from the player's carrier, fixes it to the seat and then starts the effects:
 * sound, car animation and finally the OnKidSeated event. The return value tells the caller
 * whether a kid was seated; on false neither the effects nor the event run.
 */
#include "world/Kid/RescueCarStation.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "player/Carry/PlayerGearCarrier.h"
#include "player/Interaction/RaycastInteractor.h"
#include "world/Kid/KidPickup.h"

using namespace engine;

ENGINE_COMPONENT(RescueCarStation) {
    type.Field("seatPoint", &RescueCarStation::seatPoint);
    type.Field("localPos", &RescueCarStation::localPos);
    type.Field("localEuler", &RescueCarStation::localEuler);
    type.Field("localScale", &RescueCarStation::localScale);
    type.Field("carAnimator", &RescueCarStation::carAnimator);
    type.Field("carTrigger", &RescueCarStation::carTrigger);
    type.Field("placeSfx", &RescueCarStation::placeSfx);
    type.Field("needKidMsg", &RescueCarStation::needKidMsg);
    type.Field("debugLogs", &RescueCarStation::debugLogs);
    type.Field("OnKidSeated", &RescueCarStation::OnKidSeated);
}

bool RescueCarStation::TryPlaceKidFrom(PlayerGearCarrier* carrier) {
    if (!carrier || !carrier->HasKid()) {
        if (RaycastInteractor* hub = RaycastInteractor::Instance.Get())
            hub->ShowTemporaryInfo(needKidMsg, InfoImportance::Important, 1.2f);
        return false;
    }
    KidPickup* kid = carrier->TakeKidFromHands();
    if (!kid) return false;
    Transform& t = kid->transform();
    // Parented without keeping the world pose, since the local position, rotation and scale are
    // all set right after, relative to the seat.
    t.SetParent(seatPoint ? seatPoint.Get() : &transform(), false);
    t.SetLocalPosition(localPos);
    t.SetLocalRotation(math::Euler(localEuler));
    t.SetLocalScale(localScale);
    // Keeps the kid in its carried state, so its agent and animator stay off and cannot move it
    // out of the seat.
    kid->SetCarriedPhysics(true);
    const Vec3 at = t.position();
    // Seated for good: nothing offers to pick it up again.
    Destroy(kid);
    if (placeSfx) AudioSource::PlayClipAtPoint(placeSfx, at);
    if (Animator* anim = carAnimator.Get()) {
        // A trigger name the animator does not have is skipped; an empty name means no animation.
        if (!carTrigger.empty() && anim->HasParameter(carTrigger, AnimatorParameterType::Trigger)) {
            anim->ResetTrigger(carTrigger);
            anim->SetTrigger(carTrigger);
        }
    }
    if (debugLogs) Log::Info("[RescueCar] Kid placed.");
    // Invoked last, so listeners find the kid already seated and the car's trigger set.
    OnKidSeated.Invoke();
    return true;
}
