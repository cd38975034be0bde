/*
 * Turns a carried fuel can into a running generator. TryFuelFromCarrier takes the can out of the
 * hand, destroys or releases it, then calls PowerUp, which sets the flag, starts sound and
 * animation and notifies listeners. PowerUp is also exposed as an operation, so scene content can
 * start the generator without fuel.
 */
#include "world/Generator/GeneratorController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "foundation/Audio/AudioManager.h"
#include "player/Carry/PlayerGearCarrier.h"
#include "player/Interaction/RaycastInteractor.h"
#include "world/Generator/FuelCanPickup.h"

using namespace engine;

ENGINE_COMPONENT(GeneratorController) {
    type.Field("IsPowered", &GeneratorController::IsPowered);
    type.Field("needFuelMsg", &GeneratorController::needFuelMsg);
    type.Field("poweredMsg", &GeneratorController::poweredMsg);
    type.Field("destroyFuelOnUse", &GeneratorController::destroyFuelOnUse);
    type.Field("consumeOnce", &GeneratorController::consumeOnce);
    type.Field("animator", &GeneratorController::animator);
    type.Field("powerOnTrigger", &GeneratorController::powerOnTrigger);
    type.Field("powerOnSfx", &GeneratorController::powerOnSfx);
    type.Field("OnPowered", &GeneratorController::OnPowered);
    type.Operation("PowerUp", &GeneratorController::PowerUp);
}

bool GeneratorController::TryFuelFromCarrier(PlayerGearCarrier* carrier) {
    // With consumeOnce set, a running generator reports success and leaves any can in the hand.
    // With it off, another can is used and PowerUp runs again.
    if (IsPowered && consumeOnce) return true;
    if (carrier && carrier->HasFuel()) {
        FuelCanPickup* can = carrier->TakeFuelFromHands();
        if (!can) return false;
        if (destroyFuelOnUse) {
            Destroy(&can->gameObject());
        } else {
            // The can leaves its parent before its physics come back, so the free body no longer
            // hangs from the hand.
            can->transform().SetParent(nullptr, true);
            can->SetCarriedPhysics(false);
        }
        PowerUp();
        return true;
    }
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayUI("generator_empty");
    if (RaycastInteractor* hub = RaycastInteractor::Instance.Get())
        hub->ShowTemporaryInfo(needFuelMsg, InfoImportance::Important, 1.2f);
    return false;
}

void GeneratorController::PowerUp() {
    // Set before OnPowered fires, so listeners that check the flag already see a running
    // generator. There is no guard here: each call replays the effects and raises the event again.
    IsPowered = true;
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayUI("generator_idle");
    if (Animator* anim = animator.Get()) {
        // An empty name or an animator without this trigger skips the animation only; the sound
        // and the event still follow.
        if (!powerOnTrigger.empty() && anim->HasParameter(powerOnTrigger, AnimatorParameterType::Trigger)) {
            // Clears a trigger still pending from an earlier call before setting it anew.
            anim->ResetTrigger(powerOnTrigger);
            anim->SetTrigger(powerOnTrigger);
        }
    }
    if (powerOnSfx) AudioSource::PlayClipAtPoint(powerOnSfx, transform().position());
    OnPowered.Invoke();
}
