/*
 * Shows a drop button while the hand holds one of the enabled kinds of item, and drops that item
 * in front of the player on a press. Update works out the wanted state each frame but calls Show
 * only when it differs from lastVisible_, because Show also rebuilds the parent's layout. OnPress
 * tests the hand again for itself and then chooses the drop point.
 */
#include "player/Carry/GearDropButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "player/Carry/DropButtonVisibility.h"
#include "player/Carry/PlayerGearCarrier.h"
#include "player/Interaction/RaycastInteractor.h"

using namespace engine;

ENGINE_COMPONENT(GearDropButton) {
    type.Field("carrier", &GearDropButton::carrier);
    type.Field("playerRoot", &GearDropButton::playerRoot);
    type.Field("cam", &GearDropButton::cam);
    type.Field("button", &GearDropButton::button);
    type.Field("buttonRoot", &GearDropButton::buttonRoot);
    type.Field("ray", &GearDropButton::ray);
    type.Field("showForGear", &GearDropButton::showForGear);
    type.Field("showForValve", &GearDropButton::showForValve);
    type.Field("showForFuel", &GearDropButton::showForFuel);
    type.Field("showForKid", &GearDropButton::showForKid);
    type.Field("respectRayInteract", &GearDropButton::respectRayInteract);
    type.Field("dropForward", &GearDropButton::dropForward);
    type.Operation("OnPress", &GearDropButton::OnPress);
}

void GearDropButton::Awake() {
    if (!buttonRoot) buttonRoot = &gameObject();
    if (!button) button = gameObject().GetComponent<Button>();
    // Unlike the root, a missing button is not replaced: visibility still works, but no click is
    // wired.
    if (Button* b = button.Get()) {
        b->onClick.entries.clear();
        b->onClick.RemoveAllListeners();
        click_ = b->onClick.AddListener([this] { OnPress(); });
    }
    FindReferences();
    lastVisible_ = true;
    Show(false);
}

void GearDropButton::Start() {
    FindReferences();
}

// Each reference is filled only while empty, so repeated calls keep what was set or found earlier.
// A carrier on the tagged player, inactive children included, is used only when no instance is
// registered.
void GearDropButton::FindReferences() {
    GameObject* player = GameObject::FindWithTag("Player");
    if (!carrier) carrier = PlayerGearCarrier::Instance.Get();
    if (!carrier && player) {
        carrier = player->GetComponentInChildren<PlayerGearCarrier>(true);
        if (!carrier) carrier = player->GetComponent<PlayerGearCarrier>();
    }
    if (!playerRoot && player) playerRoot = &player->transform();
    if (!cam) cam = Camera::main();
    if (!ray) ray = RaycastInteractor::Instance.Get();
}

void GearDropButton::Show(bool visible) {
    lastVisible_ = visible;
    ApplyDropButtonVisibility(*this, buttonRoot.Get(), button.Get(), visible);
    // The layout is rebuilt at once, so neighbours do not wait for a later layout pass to take up
    // or give back the button's space. A parent without a RectTransform is skipped.
    if (Transform* parent = transform().parent())
        if (RectTransform* rect = parent->gameObject().GetComponent<RectTransform>())
            LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void GearDropButton::Update() {
    const PlayerGearCarrier* c = carrier.Get();
    // Without a carrier the lookup runs again every frame and the button stays hidden. A carrier
    // found here is first used in the next frame.
    if (!c) {
        FindReferences();
        if (lastVisible_) Show(false);
        return;
    }
    bool visible = (showForGear && c->HasGear()) || (showForValve && c->HasValve()) ||
                   (showForFuel && c->HasFuel()) || (showForKid && c->HasKid());
    // With a gear in hand and an interaction on offer, the button hides so the two do not compete.
    // Without an interactor the hand alone decides.
    if (respectRayInteract)
        if (const RaycastInteractor* hub = ray.Get()) visible = visible && !hub->InteractAvailable;
    if (visible != lastVisible_) Show(visible);
}

void GearDropButton::OnPress() {
    PlayerGearCarrier* c = carrier.Get();
    // Any held kind passes, whatever the showFor flags say; those affect visibility only.
    if (!c || !(c->HasGear() || c->HasValve() || c->HasFuel() || c->HasKid())) return;
    const Transform* player = playerRoot.Get();
    const Camera* camera = cam.Get();
    // The start point prefers the player's position, but the direction prefers the camera's, so
    // the item lands where the player looks, measured from the body. The camera's pitch is kept:
    // looking down puts the point lower than the origin.
    const Vec3 origin = player   ? player->position()
                        : camera ? camera->transform().position()
                                 : transform().position();
    const Vec3 dir = camera ? camera->transform().forward() : player ? player->forward() : math::Forward();
    // The distance has a floor of 0.2, so a dropForward of 0.05 gives 0.2 while 1.5 stays 1.5.
    // Zero or a negative value therefore cannot put the item inside or behind the player's origin.
    c->DropCarriedTo(origin + dir * std::max(0.2f, dropForward), true);
}
