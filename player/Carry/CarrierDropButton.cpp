/*
 * Decides every frame whether the drop button shows, from what the carrier holds and what the
 * camera looks at, and hands the answer to ApplyDropButtonVisibility. The click and the key both
 * end in Drop, which tests the hand and the blocker itself because the key does not pass through
 * the button. Awake settles the button and its root before the first Refresh needs them. Carrier
 * and camera are looked up again in Start and OnEnable, but not in Update.
 */
#include "player/Carry/CarrierDropButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/input/KeyCodeField.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "player/Carry/DropButtonVisibility.h"
#include "player/Carry/DropUIBlocker.h"
#include "player/Carry/PlayerGearCarrier.h"

using namespace engine;

ENGINE_COMPONENT(CarrierDropButton) {
    type.Field("carrier", &CarrierDropButton::carrier);
    type.Field("cam", &CarrierDropButton::cam);
    type.Field("button", &CarrierDropButton::button);
    type.Field("buttonRoot", &CarrierDropButton::buttonRoot);
    type.Field("showWhen", &CarrierDropButton::showWhen);
    type.Field("showOnlyWhenHolding", &CarrierDropButton::showOnlyWhenHolding);
    type.Field("dropDistance", &CarrierDropButton::dropDistance);
    type.Field("optionalDropKey", &CarrierDropButton::optionalDropKey);
    type.Field("autoHideWhenLookingAtBlocker", &CarrierDropButton::autoHideWhenLookingAtBlocker);
    type.Field("blockCheckRadius", &CarrierDropButton::blockCheckRadius);
    type.Field("blockCheckDistance", &CarrierDropButton::blockCheckDistance);
    type.Field("blockMask", &CarrierDropButton::blockMask);
    type.Field("blockOnlyWhenFuelHeld", &CarrierDropButton::blockOnlyWhenFuelHeld);
    type.Field("debugLogs", &CarrierDropButton::debugLogs);
    type.Operation("Drop", &CarrierDropButton::Drop);
}

void CarrierDropButton::Awake() {
    if (!buttonRoot) buttonRoot = &gameObject();
    if (!button) button = gameObject().GetComponent<Button>();
    if (!button) button = gameObject().AddComponent<Button>();
    GameObject* root = buttonRoot.Get();
    // Pointer raycasts need a graphic to hit, so the root gets an Image when it has none.
    Image* image = root->GetComponent<Image>();
    if (!image) image = root->AddComponent<Image>();
    image->raycastTarget = true;
    Button* b = button.Get();
    // Both the entries and the listeners already on the button are dropped, so one press runs Drop
    // once. Anything else that listens to this button has to subscribe after this point.
    b->onClick.entries.clear();
    b->onClick.RemoveAllListeners();
    click_ = b->onClick.AddListener([this] { Drop(); });
    FindReferences();
}

void CarrierDropButton::Start() {
    FindReferences();
    Refresh();
}

void CarrierDropButton::OnEnable() {
    FindReferences();
    Refresh();
}

// Each lookup fills only an empty reference, so values set in the scene are kept. The registered
// instance is tried before the search through the scene's objects.
void CarrierDropButton::FindReferences() {
    if (!carrier) carrier = PlayerGearCarrier::Instance.Get();
    if (!carrier) carrier = FindObjectOfType<PlayerGearCarrier>();
    if (!cam) cam = Camera::main();
}

void CarrierDropButton::Update() {
    // Handled before Refresh, so the visibility worked out in this frame already reflects the
    // drop. Drop accepts any held item and does not consult showWhen.
    if (optionalDropKey != KeyCode::None && Input::GetKeyDown(optionalDropKey)) Drop();
    Refresh();
}

bool CarrierDropButton::HoldsWanted() const {
    const PlayerGearCarrier* c = carrier.Get();
    if (!c) return false;
    switch (showWhen) {
        case HeldFilter::Anything:
            return c->HasAnything();
        case HeldFilter::FuelOnly:
            return c->HasFuel();
        case HeldFilter::KidOnly:
            return c->HasKid();
        case HeldFilter::ValveOnly:
            return c->HasValve();
        case HeldFilter::GearOnly:
            return c->HasGear();
    }
    // Reached when showWhen holds a number outside the enum; the hand then counts as not holding
    // the wanted item.
    return false;
}

bool CarrierDropButton::IsBlocked() const {
    if (!autoHideWhenLookingAtBlocker) return false;
    const Camera* camera = cam.Get();
    if (!camera) return false;
    const PlayerGearCarrier* c = carrier.Get();
    // The cheap tests come first, so the physics query is skipped when its answer could not
    // matter. With this flag on, a carried gear or valve is not blocked anywhere.
    if (blockOnlyWhenFuelHeld && !(c && c->HasFuel())) return false;
    const Transform& t = camera->transform();
    RaycastHit hit;
    // Only the first thing hit counts, so a wall in front of a blocker cancels it. Triggers are
    // included, which lets a blocker be a trigger volume, but another trigger standing nearer also
    // ends the cast.
    if (!Physics::SphereCast(t.position(), blockCheckRadius, t.forward(), hit, blockCheckDistance, blockMask,
                             QueryTriggerInteraction::Collide))
        return false;
    // The search goes up from the collider, so the marker may sit on a parent of the part that was
    // hit.
    const DropUIBlocker* blocker =
        hit.collider ? hit.collider->gameObject().GetComponentInParent<DropUIBlocker>(true) : nullptr;
    return blocker && blocker->hideDropUI;
}

void CarrierDropButton::Refresh() {
    // With fuel in hand and an active blocker 1.5 m ahead, inside the default 2 m, the hand says
    // yes and the blocker says no, so the button hides. Clearing showOnlyWhenHolding removes only
    // the hand test; the blocker test still applies.
    const bool visible = (!showOnlyWhenHolding || HoldsWanted()) && !IsBlocked();
    ApplyDropButtonVisibility(*this, buttonRoot.Get(), button.Get(), visible);
}

bool CarrierDropButton::Shown() const {
    return DropButtonShown(*this, buttonRoot.Get());
}

void CarrierDropButton::Drop() {
    PlayerGearCarrier* c = carrier.Get();
    if (!c || !c->HasAnything() || IsBlocked()) return;
    if (c->TryDropForward(cam.Get(), dropDistance)) {
        if (debugLogs) Log::Info("[CarrierDropButton] Drop OK");
    } else {
        // Taken when the carrier refuses the camera-based drop, so a press still leads to a drop
        // request.
        c->DropForward();
        if (debugLogs) Log::Info("[CarrierDropButton] Fallback DropForward");
    }
    Refresh();
}
