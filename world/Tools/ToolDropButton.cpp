/*
 * Shows a drop button while a tool is held and the interaction hub has nothing to offer, and drops
 * the tool on a press. Awake fills the unset references and starts hidden; Update compares the
 * wanted visibility with lastVisible_ and calls Apply only when they differ. OnClick checks the
 * hand itself and does not rely on the button being shown.
 */
#include "world/Tools/ToolDropButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "player/Carry/DropButtonVisibility.h"
#include "player/Interaction/RaycastInteractor.h"
#include "player/Tools/PlayerToolManager.h"
#include "world/Tools/ToolDropPoint.h"
#include "world/Tools/ToolPickup.h"

using namespace engine;

ENGINE_COMPONENT(ToolDropButton) {
    type.Field("toolMgr", &ToolDropButton::toolMgr);
    type.Field("playerRoot", &ToolDropButton::playerRoot);
    type.Field("cam", &ToolDropButton::cam);
    type.Field("button", &ToolDropButton::button);
    type.Field("ray", &ToolDropButton::ray);
    type.Field("buttonRoot", &ToolDropButton::buttonRoot);
    type.Field("dropForward", &ToolDropButton::dropForward);
    type.Operation("OnClick", &ToolDropButton::OnClick);
}

void ToolDropButton::Awake() {
    if (!toolMgr) toolMgr = FindToolManager();
    if (!playerRoot) {
        if (GameObject* player = GameObject::FindWithTag("Player")) playerRoot = &player->transform();
    }
    if (!cam) cam = Camera::main();
    if (!button) button = GetComponent<Button>();
    // The registered hub is preferred to a scene search. Update repeats only this first step, so
    // the search runs once at most.
    if (!ray) ray = RaycastInteractor::Instance;
    if (!ray) ray = FindObjectOfType<RaycastInteractor>(true);
    if (!buttonRoot) buttonRoot = &gameObject();
    if (Button* b = button.Get()) {
        // Earlier handlers are cleared first, so a press drops the tool once and does nothing
        // else.
        b->onClick.entries.clear();
        b->onClick.RemoveAllListeners();
        click_ = b->onClick.AddListener([this] { OnClick(); });
    }
    lastVisible_ = true;
    // Starts hidden; if a tool is already held, the first Update sees the difference and shows the
    // button.
    Apply(false);
}

void ToolDropButton::Update() {
    if (!toolMgr) toolMgr = FindToolManager();
    if (!ray) ray = RaycastInteractor::Instance;
    const PlayerToolManager* tools = toolMgr.Get();
    const RaycastInteractor* hub = ray.Get();
    // With no hub at all, nothing competes for the button, so holding a tool is enough.
    const bool visible = tools && tools->currentTool != ToolType::None && (!hub || !hub->InteractAvailable);
    if (visible != lastVisible_) Apply(visible);
}

void ToolDropButton::Apply(bool visible) {
    lastVisible_ = visible;
    ApplyDropButtonVisibility(*this, buttonRoot ? buttonRoot.Get() : &gameObject(), button.Get(), visible);
    Button* b = button.Get();
    if (!b) return;
    Transform* parent = b->transform().parent();
    // Inside a layout group, showing or hiding the button changes the space its neighbours get, so
    // the group is laid out again at once.
    if (parent && parent->gameObject().GetComponent<LayoutGroup>())
        LayoutRebuilder::ForceRebuildLayoutImmediate(*RectTransform::Of(parent->gameObject()));
}

void ToolDropButton::OnClick() {
    PlayerToolManager* tools = toolMgr.Get();
    if (!tools || tools->currentTool == ToolType::None) return;
    tools->DropCurrentToolAt(ToolDropPoint(playerRoot.Get(), cam.Get(), transform(), dropForward));
}
