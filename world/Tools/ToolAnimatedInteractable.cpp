/*
 * Turns one use of a mechanism into one animation step plus optional sound and effect. TryInteract
 * checks the lock, then the tool, then finds the animator, and only then branches on the mode.
 * CanInteract makes the same lock and tool checks without showing a message or changing anything.
 * The two once-only modes share alreadyUsed, which is set when they fire and not cleared here.
 */
#include "world/Tools/ToolAnimatedInteractable.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "foundation/Audio/AudioManager.h"
#include "player/Interaction/RaycastInteractor.h"
#include "player/Tools/PlayerToolManager.h"
#include "world/Info/InfoImportance.h"

using namespace engine;

const std::vector<std::pair<std::string, ToolAnimatedInteractable::Mode>>&
EnumNames<ToolAnimatedInteractable::Mode>::Get() {
    using M = ToolAnimatedInteractable::Mode;
    // Built on the first call and kept for the whole run, so the returned reference stays valid. A
    // mode added to the enum needs its own row here to have a name.
    static const std::vector<std::pair<std::string, M>> names = {
        {"TriggerOnce", M::TriggerOnce}, {"BoolToggle", M::BoolToggle}, {"PlayStateOnce", M::PlayStateOnce}};
    return names;
}

ENGINE_COMPONENT(ToolAnimatedInteractable) {
    type.Field("animator", &ToolAnimatedInteractable::animator);
    type.Field("mode", &ToolAnimatedInteractable::mode);
    type.Field("triggerName", &ToolAnimatedInteractable::triggerName);
    type.Field("boolName", &ToolAnimatedInteractable::boolName);
    type.Field("stateName", &ToolAnimatedInteractable::stateName);
    type.Field("requireTool", &ToolAnimatedInteractable::requireTool);
    type.Field("requiredTool", &ToolAnimatedInteractable::requiredTool);
    type.Field("requiredToolMessage", &ToolAnimatedInteractable::requiredToolMessage);
    type.Field("isLocked", &ToolAnimatedInteractable::isLocked);
    type.Field("useSfx", &ToolAnimatedInteractable::useSfx);
    type.Field("useVfx", &ToolAnimatedInteractable::useVfx);
    type.Field("vfxPoint", &ToolAnimatedInteractable::vfxPoint);
    type.Field("destroyAfterUse", &ToolAnimatedInteractable::destroyAfterUse);
    type.Operation("TryInteract", &ToolAnimatedInteractable::TryInteract);
}

namespace {
// The registered manager comes first; the scene is searched only while none is registered, and the
// result is not kept.
PlayerToolManager* ToolManager() {
    if (PlayerToolManager* m = PlayerToolManager::Instance.Get()) return m;
    return FindObjectOfType<PlayerToolManager>();
}
}  // namespace

bool ToolAnimatedInteractable::CanInteract() const {
    if (isLocked) return false;
    if (!requireTool) return true;
    const PlayerToolManager* tools = ToolManager();
    // Without a tool manager the tool in hand is unknown, which counts as the wrong one.
    return tools && tools->currentTool == requiredTool;
}

bool ToolAnimatedInteractable::TryInteract() {
    if (isLocked) return false;
    if (requireTool) {
        const PlayerToolManager* tools = ToolManager();
        if (!tools || tools->currentTool != requiredTool) {
            if (RaycastInteractor* hub = RaycastInteractor::Instance.Get())
                hub->ShowTemporaryInfo(
                    requiredToolMessage.empty() ? "Uygun alet gerekiyor." : requiredToolMessage,
                    InfoImportance::Important, 1.2f);
            return false;
        }
    }
    // Looked up on the first use that gets this far and then kept in the field for later ones.
    if (!animator) animator = gameObject().GetComponentInChildren<Animator>(true);
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayUI("crowbar");
    Animator* anim = animator.Get();
    if (!anim) {
        Log::Warning("[ToolAnimatedInteractable] Animator bulunamadı.");
        return false;
    }
    // A case that returns false leaves before the effects and the removal below, so those follow
    // only a use that went through.
    switch (mode) {
        case Mode::PlayStateOnce:
            if (alreadyUsed) return false;
            if (!stateName.empty()) anim->Play(stateName, 0, 0);
            alreadyUsed = true;
            break;
        case Mode::BoolToggle:
            if (boolName.empty()) {
                Log::Warning("[ToolAnimatedInteractable] boolName boş.");
                return false;
            }
            // The new value comes from the animator's own parameter, not from a copy held here, so
            // uses alternate false, true, false even if something else has changed it in between.
            anim->SetBool(boolName, !anim->GetBool(boolName));
            break;
        case Mode::TriggerOnce:
            if (alreadyUsed) return false;
            // With no trigger name the mode plays stateName from its start on layer 0, much as
            // PlayStateOnce does.
            if (!triggerName.empty()) {
                anim->ResetTrigger(triggerName);
                anim->SetTrigger(triggerName);
            } else {
                anim->Play(stateName, 0, 0);
            }
            alreadyUsed = true;
            break;
    }
    // Sound and effect share this point: vfxPoint if set, else this object's position.
    const Vec3 at = vfxPoint ? vfxPoint->position() : transform().position();
    if (useSfx) AudioSource::PlayClipAtPoint(useSfx, at, 1.0f);
    if (useVfx) Instantiate(*useVfx, at, math::Identity());
    // Removes this component and not its object, so the animated object stays in the scene.
    if (destroyAfterUse) Destroy(this);
    return true;
}
