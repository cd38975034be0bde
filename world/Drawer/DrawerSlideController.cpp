/*
 * Slides a drawer between two local positions that Awake works out once. TryInteract, Toggle and
 * SetOpen all end in one CoMove task, and SetOpen stops the running one first so that two motions
 * never write the position together. CoMove records the new state, plays the sound, moves the
 * drawer frame by frame and switches the ray blockers last.
 */
#include "world/Drawer/DrawerSlideController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

using namespace engine;

// A specialization must be declared before its first use, so this stands ahead of the registration
// of moveAxis.
template <>
struct engine::EnumNames<DrawerSlideController::Axis> {
    static const std::vector<std::pair<std::string, DrawerSlideController::Axis>>& Get() {
        using A = DrawerSlideController::Axis;
        static const std::vector<std::pair<std::string, A>> names = {{"X", A::X}, {"Y", A::Y}, {"Z", A::Z}};
        return names;
    }
};

ENGINE_COMPONENT(DrawerSlideController) {
    type.Field("drawer", &DrawerSlideController::drawer);
    type.Field("moveAxis", &DrawerSlideController::moveAxis);
    type.Field("openDistance", &DrawerSlideController::openDistance);
    type.Field("duration", &DrawerSlideController::duration);
    type.Field("ease", &DrawerSlideController::ease);
    type.Field("isOpen", &DrawerSlideController::isOpen);
    type.Field("isLocked", &DrawerSlideController::isLocked);
    type.Field("audioSource", &DrawerSlideController::audioSource);
    type.Field("openSfx", &DrawerSlideController::openSfx);
    type.Field("closeSfx", &DrawerSlideController::closeSfx);
    type.Field("lockedSfx", &DrawerSlideController::lockedSfx);
    type.Field("interactCooldown", &DrawerSlideController::interactCooldown);
    type.Field("blockRaysWhenClosed", &DrawerSlideController::blockRaysWhenClosed);
    type.Field("useLayerSwapInsteadOfDisable", &DrawerSlideController::useLayerSwapInsteadOfDisable);
    type.Field("closedLayerName", &DrawerSlideController::closedLayerName);
    type.Field("openLayerName", &DrawerSlideController::openLayerName);
    type.Operation("TryInteract", &DrawerSlideController::TryInteract);
    type.Operation("Toggle", &DrawerSlideController::Toggle);
    type.Operation("SetOpen", &DrawerSlideController::SetOpen);
}

namespace {

Vec3 AxisVector(DrawerSlideController::Axis axis) {
    switch (axis) {
        case DrawerSlideController::Axis::X:
            return {1, 0, 0};
        case DrawerSlideController::Axis::Y:
            return {0, 1, 0};
        case DrawerSlideController::Axis::Z:
            break;
    }
    return {0, 0, 1};
}

}  // namespace

Transform* DrawerSlideController::Drawer() const {
    Transform* t = drawer.Get();
    return t ? t : &transform();
}

void DrawerSlideController::Awake() {
    if (!drawer) drawer = &transform();
    Transform* t = Drawer();
    // The authored position counts as the closed one even when isOpen is set. With z at 0.1 and an
    // openDistance of 0.4 on Z, an open drawer starts at 0.5.
    closedLocal = t->localPosition();
    openLocal = closedLocal + AxisVector(moveAxis) * openDistance;
    t->SetLocalPosition(isOpen ? openLocal : closedLocal);
    SetRayBlockers(isOpen);
}

void DrawerSlideController::TryInteract() {
    if (Time::time() < nextInteractAt) return;
    // A locked use returns before the cooldown is set, so it doesn't delay the next use.
    if (isLocked) {
        Play(lockedSfx);
        return;
    }
    SetOpen(!isOpen);
    // A use accepted at 5.0 with a cooldown of 0.1 blocks others until 5.1.
    nextInteractAt = Time::time() + interactCooldown;
}

void DrawerSlideController::Toggle() {
    SetOpen(!isOpen);
}

void DrawerSlideController::SetOpen(bool open) {
    if (IsTaskRunning(moveCo_)) StopTask(moveCo_);
    moveCo_ = {};
    moveCo_ = StartTask(CoMove(open));
}

bool DrawerSlideController::IsMoving() const {
    return IsTaskRunning(moveCo_);
}

Task DrawerSlideController::CoMove(bool open) {
    // isOpen changes at the start of the motion, so a use halfway through asks for the opposite
    // state and reverses the drawer.
    isOpen = open;
    Transform* t = Drawer();
    // Starting from the current position avoids a jump on reversal; the shorter way back still
    // takes the full duration.
    const Vec3 from = t->localPosition();
    const Vec3 to = open ? openLocal : closedLocal;
    Play(open ? openSfx : closeSfx);
    // Squared length: a drawer within a millimetre of its target doesn't move, and its blockers
    // stay as they are.
    if (math::SqrMagnitude(to - from) < 1e-6f) co_return;
    const float d = std::max(duration, 0.01f);
    float elapsed = 0.0f;
    while (elapsed < d) {
        co_await NextFrame();
        elapsed += Time::deltaTime();
        // The last step is left to the exact assignment below, whatever the curve gives at its
        // end. With a duration of 0.25 and frames of 0.1, the curve is read at 0.4 and 0.8, then
        // the drawer lands on the target.
        if (elapsed >= d) break;
        Drawer()->SetLocalPosition(from + (to - from) * ease.Evaluate(std::clamp(elapsed / d, 0.0f, 1.0f)));
    }
    Drawer()->SetLocalPosition(to);
    SetRayBlockers(open);
}

void DrawerSlideController::SetRayBlockers(bool open) {
    int layer = -1;
    if (useLayerSwapInsteadOfDisable) {
        const std::string& name = open ? openLayerName : closedLayerName;
        layer = LayerMask::NameToLayer(name);
        // Looked up before the loop, so an unknown layer name leaves all the blockers untouched.
        if (layer < 0) {
            Log::Warning("[Drawer] layer '" + name + "' does not exist; the blockers keep their layer");
            return;
        }
    }
    for (const Ref<Collider>& ref : blockRaysWhenClosed) {
        Collider* c = ref.Get();
        if (!c) continue;
        if (useLayerSwapInsteadOfDisable)
            c->gameObject().SetLayer(layer);
        else
            c->SetEnabled(!open);
    }
}

void DrawerSlideController::Play(const AssetRef<AudioClip>& clip) {
    if (!clip) return;
    if (AudioSource* source = audioSource.Get())
        source->PlayOneShot(clip);
    else
        AudioSource::PlayClipAtPoint(clip, Drawer()->position(), 1.0f);
}
