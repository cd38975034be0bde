/*
 * Takes tool hits on a barricade, subtracts them from its hit points and breaks it once when they
 * run out. ApplyToolHit is the way in: it filters by tool, plays the hit feedback and passes the
 * point of impact to Break. Break sets broken_, which nothing here clears again, then plays its
 * effects, removes the blocking geometry and uses the door. Hit and break share one animation
 * helper that works from a trigger name and a state name.
 */
#include "world/Tools/BreakableBarricade.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "world/Door/DoorController.h"

using namespace engine;

ENGINE_COMPONENT(BreakableBarricade) {
    type.Field("requiredTool", &BreakableBarricade::requiredTool);
    type.Field("requiredToolMessage", &BreakableBarricade::requiredToolMessage);
    type.Field("hitPoints", &BreakableBarricade::hitPoints);
    type.Field("useRange", &BreakableBarricade::useRange);
    type.Field("hitSfx", &BreakableBarricade::hitSfx);
    type.Field("breakSfx", &BreakableBarricade::breakSfx);
    type.Field("breakVfx", &BreakableBarricade::breakVfx);
    type.Field("animator", &BreakableBarricade::animator);
    type.Field("hitTrigger", &BreakableBarricade::hitTrigger);
    type.Field("breakTrigger", &BreakableBarricade::breakTrigger);
    type.Field("hitStateName", &BreakableBarricade::hitStateName);
    type.Field("breakStateName", &BreakableBarricade::breakStateName);
    type.Field("blockerCollider", &BreakableBarricade::blockerCollider);
    type.Field("blockerMesh", &BreakableBarricade::blockerMesh);
    type.Field("geometryDisableDelay", &BreakableBarricade::geometryDisableDelay);
    type.Field("doorToOpen", &BreakableBarricade::doorToOpen);
    type.Field("debugLogs", &BreakableBarricade::debugLogs);
}

void BreakableBarricade::Awake() {
    // An animator set in the scene is kept; otherwise this object is searched before its children.
    if (animator) return;
    animator = gameObject().GetComponent<Animator>();
    if (!animator) animator = gameObject().GetComponentInChildren<Animator>(true);
    if (!animator && debugLogs) Log::Warning("[Barricade] Animator bulunamadı: " + gameObject().name());
}

Vec3 BreakableBarricade::GetHitPoint(const Vec3& /*from*/) const {
    return transform().position();
}

void BreakableBarricade::PlayTriggerOrState(const std::string& trigger, const std::string& state) {
    Animator* anim = animator.Get();
    if (!anim) {
        Log::Warning("[Barricade] Animator yok.");
        return;
    }
    // The trigger is used only if the animator really has it; otherwise the named state is
    // cross-faded on whichever layer holds it. With the default names, an animator without "Break"
    // falls back to "wood_barrier_anim", while one without "Hit" shows nothing, as hitStateName is
    // empty.
    if (!trigger.empty() && anim->HasParameter(trigger, AnimatorParameterType::Trigger)) {
        anim->ResetTrigger(trigger);
        anim->SetTrigger(trigger);
        if (debugLogs) Log::Info("[Barricade] Trigger ? " + trigger);
        return;
    }
    if (state.empty()) return;
    const int layer = anim->FindLayerWithState(state);
    if (layer < 0) {
        Log::Warning("[Barricade] State bulunamadı: " + state);
        return;
    }
    anim->CrossFade(state, 0.05f, layer, 0.0f);
    if (debugLogs) Log::Info(Format("[Barricade] CrossFade ? {0} (layer {1})", state, layer));
}

bool BreakableBarricade::ApplyToolHit(ToolType tool, int damage, const Vec3& hitPoint) {
    if (debugLogs)
        Log::Info(Format("[Barricade] hit by {0}, req {1}, hp {2} -> {3}", ToolTypeName(tool),
                         ToolTypeName(requiredTool), hitPoints, hitPoints - damage));
    // This comes before the tool check, so a broken barricade accepts a hit from any tool and does
    // nothing more.
    if (broken_) return true;
    if (tool != requiredTool) return false;
    // A hit costs at least 1, so zero or negative damage cannot add points. Three points hit for 2
    // go 3, 1, -1, which is why the break test below is "0 or less".
    hitPoints -= std::max(1, damage);
    if (hitSfx) AudioSource::PlayClipAtPoint(hitSfx, hitPoint, 1.0f);
    PlayTriggerOrState(hitTrigger, hitStateName);
    if (hitPoints <= 0) Break(hitPoint);
    return true;
}

void BreakableBarricade::Break(const Vec3& point) {
    if (broken_) return;
    // Set before the effects and the door, so a call that came back here from them would stop at
    // the check above.
    broken_ = true;
    if (debugLogs) Log::Info("[Barricade] BREAK!");
    if (breakVfx) Instantiate(*breakVfx, point, math::Identity());
    if (breakSfx) AudioSource::PlayClipAtPoint(breakSfx, point, 1.0f);
    PlayTriggerOrState(breakTrigger, breakStateName);
    // An inactive object skips the delay, so its blocker is switched off at once.
    if (geometryDisableDelay > 0 && gameObject().activeInHierarchy()) {
        StartTask(CoDisableGeometryAfter(geometryDisableDelay));
    } else {
        DisableGeometry();
    }
    // The door is used in the same call as the break and does not wait for geometryDisableDelay.
    if (DoorController* door = doorToOpen.Get()) door->TryInteractWithDoor();
}

void BreakableBarricade::DisableGeometry() {
    if (Collider* c = blockerCollider.Get()) c->SetEnabled(false);
    if (GameObject* mesh = blockerMesh.Get()) mesh->SetActive(false);
}

Task BreakableBarricade::CoDisableGeometryAfter(float seconds) {
    co_await WaitSeconds(seconds);
    DisableGeometry();
}
