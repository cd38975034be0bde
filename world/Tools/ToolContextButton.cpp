/*
 * Decides each frame whether the button offers to drop, to pick up or nothing, and carries out
 * that offer when it is pressed. Update works out the mode from the tool in hand and the view, and
 * SetMode stores it with the pickup found and brings the button into line. OnClick, reached by the
 * button or the key, acts on that stored mode and pickup instead of searching again.
 */
#include "world/Tools/ToolContextButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/GameSettings/GameSettings.h"
#include "player/Carry/DropButtonVisibility.h"
#include "player/Interaction/FindInView.h"
#include "player/Tools/PlayerToolManager.h"
#include "world/Tools/ToolDropPoint.h"
#include "world/Tools/ToolPickup.h"

using namespace engine;

ENGINE_COMPONENT(ToolContextButton) {
    type.Field("toolMgr", &ToolContextButton::toolMgr);
    type.Field("playerRoot", &ToolContextButton::playerRoot);
    type.Field("cam", &ToolContextButton::cam);
    type.Field("button", &ToolContextButton::button);
    type.Field("targetGO", &ToolContextButton::targetGO);
    type.Field("label", &ToolContextButton::label);
    type.Field("labelRichText", &ToolContextButton::labelRichText);
    type.Field("maxDistance", &ToolContextButton::maxDistance);
    type.Field("sphereRadius", &ToolContextButton::sphereRadius);
    type.Field("hitMask", &ToolContextButton::hitMask);
    type.Field("includeTriggers", &ToolContextButton::includeTriggers);
    type.Field("dropForward", &ToolContextButton::dropForward);
    type.Field("hideWhenNoContext", &ToolContextButton::hideWhenNoContext);
    type.Field("pressKey", &ToolContextButton::pressKey);
    type.Operation("OnClick", &ToolContextButton::OnClick);
}

void ToolContextButton::Awake() {
    if (!toolMgr) toolMgr = FindToolManager();
    if (!playerRoot) {
        if (GameObject* player = GameObject::FindWithTag("Player")) playerRoot = &player->transform();
    }
    if (!cam) cam = Camera::main();
    if (!button) button = GetComponent<Button>();
    // Needs the button lookup just above to have run, as it takes that button's object when there
    // is one.
    if (!targetGO) targetGO = button ? &button->gameObject() : &gameObject();
    if (Button* b = button.Get()) {
        // Both the entries and the listeners are dropped before ours is added, so one press runs
        // OnClick once and no earlier handler with it.
        b->onClick.entries.clear();
        b->onClick.RemoveAllListeners();
        click_ = b->onClick.AddListener([this] { OnClick(); });
    }
}

void ToolContextButton::Update() {
    // Tried again each frame while unset, so a manager or camera that appears after Awake is still
    // picked up.
    if (!toolMgr) toolMgr = FindToolManager();
    if (!cam) cam = Camera::main();
    const PlayerToolManager* tools = toolMgr.Get();
    // A held tool settles the mode by itself; the view is searched for a pickup only with an empty
    // hand.
    if (tools && tools->currentTool != ToolType::None) {
        SetMode(Mode::Drop, nullptr);
    } else {
        ToolPickup* pickup = FindPickup();
        SetMode(pickup ? Mode::Pick : Mode::Hidden, pickup);
    }
    // Comes after SetMode, so the key acts on this frame's mode. It is ignored while the settings
    // are open.
    if (mode_ != Mode::Hidden && Input::GetKeyDown(pressKey) && !GameSettings::isSettingsOpen) OnClick();
}

void ToolContextButton::SetMode(Mode mode, ToolPickup* pickup) {
    cachedPickup_ = pickup;
    // modeSet_ makes the first call count as a change. Without it a first mode of Hidden would
    // equal the initial mode_, and the labels would keep their scene text.
    const bool changed = !modeSet_ || mode != mode_;
    mode_ = mode;
    modeSet_ = true;
    ApplyDropButtonVisibility(*this, targetGO.Get(), button.Get(),
                              mode != Mode::Hidden || !hideWhenNoContext);
    // With hideWhenNoContext off the button stays visible in Hidden mode, but it cannot be
    // pressed.
    if (Button* b = button.Get()) b->interactable = mode != Mode::Hidden;
    if (!changed) return;
    const char* text = mode == Mode::Drop ? "Bırak" : mode == Mode::Pick ? "Al" : "";
    if (Text* t = label.Get()) t->text = text;
    if (Text* t = labelRichText.Get()) t->text = text;
}

void ToolContextButton::OnClick() {
    if (mode_ == Mode::Pick) {
        // The pickup may have gone since the last Update; the press then does nothing.
        if (ToolPickup* pickup = cachedPickup_.Get()) pickup->Collect();
        return;
    }
    if (mode_ != Mode::Drop) return;
    PlayerToolManager* tools = toolMgr.Get();
    if (!tools) return;
    // This button's own transform is the last resort for the position, used when there is neither
    // a player nor a camera.
    tools->DropCurrentToolAt(ToolDropPoint(playerRoot.Get(), cam.Get(), transform(), dropForward));
}

ToolPickup* ToolContextButton::FindPickup() const {
    const Camera* camera = cam.Get();
    return camera ? FindInView<ToolPickup>(*camera, sphereRadius, maxDistance, hitMask, includeTriggers)
                  : nullptr;
}
