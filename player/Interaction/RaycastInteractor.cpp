/*
 * Each frame a ray from the camera picks the object aimed at, and the aiming rows decide which
 * buttons and info text it offers. A press later runs the dispatch rows on the target stored by
 * that step. Rows and helpers only set wishes in shared state: actionWanted_ for the action
 * button, targetVisible_ and isZooming_ for panel and zoom. Settle or Finish applies them once at
 * the end of the step. A new exit from the aiming step must go through one of these two, or
 * button, fade and zoom stay as they were.
 */
#include "player/Interaction/RaycastInteractor.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "foundation/Audio/AudioManager.h"
#include "foundation/GameSettings/GameSettings.h"
#include "player/Carry/GearDropButton.h"
#include "player/Interaction/HideControl.h"
#include "player/Interaction/InteractionRows.h"
#include "world/Info/ObjectInfo.h"
#include "world/Valves/ValveController.h"

using namespace engine;

Ref<RaycastInteractor> RaycastInteractor::Instance;

// The strings are names in their own right, apart from the members. "ClearInfo" is also the name
// ShowTemporaryInfo passes to Invoke and CancelInvoke, so the two places must be renamed together.
ENGINE_COMPONENT(RaycastInteractor) {
    type.Field("infoPanel", &RaycastInteractor::infoPanel);
    type.Field("infoText", &RaycastInteractor::infoText);
    type.Field("canvasGroup", &RaycastInteractor::canvasGroup);
    type.Field("fadeSpeed", &RaycastInteractor::fadeSpeed);
    type.Field("fpsCamera", &RaycastInteractor::fpsCamera);
    type.Field("defaultFOV", &RaycastInteractor::defaultFOV);
    type.Field("zoomFOV", &RaycastInteractor::zoomFOV);
    type.Field("zoomSpeed", &RaycastInteractor::zoomSpeed);
    type.Field("infoMinDuration", &RaycastInteractor::infoMinDuration);
    type.Field("infoStickyDuringDuration", &RaycastInteractor::infoStickyDuringDuration);
    type.Field("interactDistance", &RaycastInteractor::interactDistance);
    type.Field("interactButton", &RaycastInteractor::interactButton);
    type.Field("hideEnterButton", &RaycastInteractor::hideEnterButton);
    type.Field("hideExitButton", &RaycastInteractor::hideExitButton);
    type.Field("playerHideMobile", &RaycastInteractor::playerHideMobile);
    type.Field("playerHide", &RaycastInteractor::playerHide);
    type.Field("valveLeftButton", &RaycastInteractor::valveLeftButton);
    type.Field("valveRightButton", &RaycastInteractor::valveRightButton);
    type.Field("dropGearButton", &RaycastInteractor::dropGearButton);
    type.Field("interactKey", &RaycastInteractor::interactKey);
    type.Field("valveLeftKey", &RaycastInteractor::valveLeftKey);
    type.Field("valveRightKey", &RaycastInteractor::valveRightKey);
    type.Operation("ClearInfo", &RaycastInteractor::ClearInfo);
    type.Operation("ForceRefreshInfo", &RaycastInteractor::ForceRefreshInfo);
    type.Operation("OnUIInteract", &RaycastInteractor::OnUIInteract);
    type.Operation("OnPressHideEnter", &RaycastInteractor::OnPressHideEnter);
    type.Operation("OnPressHideExit", &RaycastInteractor::OnPressHideExit);
    type.Operation("OnPressValveLeft", &RaycastInteractor::OnPressValveLeft);
    type.Operation("OnPressValveRight", &RaycastInteractor::OnPressValveRight);
    type.Operation("Interact", &RaycastInteractor::Interact);
}

namespace {

// The one clock behind both the sticky info time and the button's show time. Values compared with
// infoStickyUntil_ or uiShownAt_ must come from here.
double RealNow() {
    return Time::realtimeSinceStartup();
}

// SetActive is called only on a real change, so callers may repeat the same wish every frame. An
// empty reference is ignored.
void SetShown(const Ref<GameObject>& ref, bool shown) {
    if (GameObject* go = ref.Get()) {
        if (go->activeSelf() != shown) go->SetActive(shown);
    }
}

// The button's press listeners replaced by `press` (kept while `token` lives).
void BindButton(const Ref<GameObject>& ref, Subscription& token, std::function<void()> press) {
    GameObject* go = ref.Get();
    Button* button = go ? go->GetComponent<Button>() : nullptr;
    if (!button) return;
    // Clearing first keeps a press from running both an older listener and the new one.
    button->onClick.entries.clear();
    token = button->onClick.AddListener(std::move(press));
}

// Unlike SetShown, which looks at the object's own switch, this asks whether it is active together
// with its parents. A button under a hidden panel does not count as shown.
bool IsShown(const Ref<GameObject>& ref) {
    GameObject* go = ref.Get();
    return go && go->activeInHierarchy();
}

// A key stands for a shown, pressable button: the button's own listeners run.
void PressIfUsable(const Ref<GameObject>& ref) {
    if (!IsShown(ref)) return;
    Button* button = ref->GetComponent<Button>();
    // A greyed valve button ignores its key just as it ignores a tap, because ShowValveButtons
    // sets the flag tested here.
    if (button && button->interactable) button->onClick.Invoke();
}

// The text colour of each level; other values keep the colour the text has.
bool LevelColor(InfoImportance level, Color& out) {
    switch (level) {
        case InfoImportance::Normal:
            out = Color(1, 1, 1, 1);
            return true;
        case InfoImportance::Important:
            out = Color(1, 0.92156863f, 0.015686275f, 1);
            return true;
        case InfoImportance::Critical:
            out = Color(1, 0, 0, 1);
            return true;
    }
    return false;
}

// Climbs from the player object through its parents and returns the nearest control of the wanted
// kind. A null start gives null. Components are tested with dynamic_cast because the lists hold
// them under their common base type.
HideControl* FindHideControl(GameObject* from, HideControl::Kind kind) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* h = dynamic_cast<HideControl*>(c.get());
            if (h && h->HideControlKind() == kind) return h;
        }
    }
    return nullptr;
}

}  // namespace

void RaycastInteractor::Awake() {
    ClaimLastInstance(this, Instance);
}

// Fills the references the scene left empty, then puts everything into the state of nothing being
// offered. References that are already set are kept.
void RaycastInteractor::Start() {
    if (!fpsCamera) fpsCamera = Camera::main();
    GameObject* player = GameObject::FindWithTag("Player");
    if (!playerHideMobile) {
        if (HideControl* h = FindHideControl(player, HideControl::Kind::Touch))
            playerHideMobile = dynamic_cast<Behaviour*>(h);
    }
    if (!playerHide) {
        if (HideControl* h = FindHideControl(player, HideControl::Kind::Keyboard))
            playerHide = dynamic_cast<Behaviour*>(h);
    }
    SetHideButtons(false, false);
    if (GameObject* go = interactButton.Get()) {
        if (Button* button = go->GetComponent<Button>()) {
            button->onClick.entries.clear();
            buttonClick_ = button->onClick.AddListener([this] { OnUIInteract(); });
            button->interactable = true;
        }
    }
    // Both flags must agree with the hidden button. If actionShown_ began as true, the first
    // showing would not count as a turn and uiShownAt_ would not be stamped.
    actionWanted_ = false;
    actionShown_ = false;
    SetShown(interactButton, false);
    BindButton(valveLeftButton, valveLeftClick_, [this] { OnPressValveLeft(); });
    BindButton(valveRightButton, valveRightClick_, [this] { OnPressValveRight(); });
    HideValveButtons();
    if (!dropGearButton) {
        // The guard works on the drop button's own button object.
        if (GearDropButton* drop = FindObjectOfType<GearDropButton>(true))
            dropGearButton = drop->button ? &drop->button->gameObject() : &drop->gameObject();
    }
    // Search by name, used only when no drop component was found above.
    if (!dropGearButton) dropGearButton = GameObject::Find("DropGearButton");

    if (!canvasGroup) {
        if (GameObject* panel = infoPanel.Get()) canvasGroup = panel->GetComponent<CanvasGroup>();
    }
    // With a CanvasGroup the panel object is left active and only its alpha is driven, which makes
    // fading possible. Without one the panel is switched on and off whole. The other panel methods
    // make the same choice.
    if (CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    } else if (GameObject* panel = infoPanel.Get()) {
        panel->SetActive(false);
    }
    // Set directly, so the view starts at its normal width instead of easing towards it.
    if (Camera* cam = fpsCamera.Get()) cam->fieldOfView = defaultFOV;
}

void RaycastInteractor::Update() {
    // Keys are read before AimStep, so a press acts on what the previous frame offered, which is
    // what the player saw. The action button comes first, then entering, then leaving a hiding
    // place, and one press does one of them.
    if (Input::GetKeyDown(interactKey) && !GameSettings::isSettingsOpen) {
        if (actionShown_)
            OnUIInteract();
        else if (IsShown(hideEnterButton))
            OnPressHideEnter();
        else if (IsShown(hideExitButton))
            OnPressHideExit();
    }
    if (!GameSettings::isSettingsOpen) {
        if (Input::GetKeyDown(valveLeftKey)) PressIfUsable(valveLeftButton);
        if (Input::GetKeyDown(valveRightKey)) PressIfUsable(valveRightButton);
    }
    // Aiming runs even while the settings are open; only the keys are held back.
    AimStep();
}

void RaycastInteractor::OnDisable() {
    HideAllButtons();
    ForgetValve();
    currentHideSpot.Reset();
    SetInfoFlags(false);
    interactWasActiveLast_ = false;
    InteractAvailable = false;
    // No further AimStep runs while disabled, so the drop button is released here. Otherwise it
    // could stay blocked by the last target.
    ApplyDropGuard(nullptr);
}

// ---- Info line ----

void RaycastInteractor::SetInfoFlags(bool on) {
    // The two flags move together: one drives the panel, the other the camera zoom.
    // HandleUIFadesAndZoom reads them once a frame.
    targetVisible_ = on;
    isZooming_ = on;
}

// Changes the text and its colour but does not make the panel visible. A level unknown to
// LevelColor keeps the previous colour.
void RaycastInteractor::WriteInfo(std::string_view message, InfoImportance level) {
    if (Text* text = infoText.Get()) {
        text->text = std::string(message);
        Color c;
        if (LevelColor(level, c)) text->color = c;
    }
}

// Skips the fade for messages that must be readable at once. The flags must be raised as well, or
// the next frame starts fading the panel out again.
void RaycastInteractor::ShowPanelNow() {
    if (CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 1;
        group->interactable = true;
        group->blocksRaycasts = true;
    } else if (GameObject* panel = infoPanel.Get()) {
        panel->SetActive(true);
    }
}

// Leaves text, flags and sticky time untouched; ClearInfo is the one that resets them too.
void RaycastInteractor::HidePanelNow() {
    if (CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    } else if (GameObject* panel = infoPanel.Get()) {
        panel->SetActive(false);
    }
}

void RaycastInteractor::ShowInfoDirect(std::string_view message, InfoImportance level) {
    SetInfoFlags(true);
    WriteInfo(message, level);
    ShowPanelNow();
}

void RaycastInteractor::ShowTemporaryInfo(std::string_view message, InfoImportance level, float duration) {
    ShowInfoDirect(message, level);
    // The longer time wins: with infoMinDuration 2, a request for 1 second lasts 2.
    const float d = std::max(infoMinDuration, duration);
    infoStickyUntil_ = RealNow() + d;
    // Drops the timer of an earlier message. With one shown at 0 and another at 2, both for 3
    // seconds, the old timer would otherwise clear the second at 3 instead of 5.
    CancelInvoke("ClearInfo");
    Invoke("ClearInfo", d);
}

void RaycastInteractor::ClearInfo() {
    if (Text* text = infoText.Get()) text->text.clear();
    SetInfoFlags(false);
    // Lies before any time since startup, so the sticky test fails from now on.
    infoStickyUntil_ = -999;
    HidePanelNow();
}

// Looks on the object alone, not its parents, and shows the panel without a fade. A missing object
// or info leaves the line as it is.
void RaycastInteractor::ForceRefreshInfo(GameObject* target) {
    if (!target) return;
    const ObjectInfo* info = target->GetComponent<ObjectInfo>();
    if (!info) return;
    WriteInfo(info->infoText, info->importance);
    SetInfoFlags(true);
    ShowPanelNow();
}

void RaycastInteractor::MaybeShowObjectInfo(GameObject* go) {
    if (!go) return;
    const ObjectInfo* info = go->GetComponentInParent<ObjectInfo>();
    // Missing or empty info changes nothing, so whatever an earlier step put on the line stays
    // there.
    if (!info || info->infoText.empty()) return;
    SetInfoFlags(true);
    WriteInfo(info->infoText, info->importance);
}

// Only lowers the flags. The text stays in place while the panel fades out, and a sticky message
// raises them again before the fade is worked out.
void RaycastInteractor::HideInfo() {
    SetInfoFlags(false);
}

// In contrast to MaybeShowObjectInfo, parents are not searched, and an object without info hides
// the line instead of leaving it.
void RaycastInteractor::ShowOwnInfo(GameObject& go) {
    const ObjectInfo* info = go.GetComponent<ObjectInfo>();
    if (!info) {
        HideInfo();
        return;
    }
    SetInfoFlags(true);
    WriteInfo(info->infoText, info->importance);
}

// Sets no timer: the line lasts while a row asks for it each frame, and fades in rather than
// appearing at once.
void RaycastInteractor::ShowPromptMessage(std::string_view message, InfoImportance level) {
    SetInfoFlags(true);
    WriteInfo(message, level);
}

// Without a CanvasGroup there are no values in between: the panel counts as 1 when switched on and
// 0 otherwise.
float RaycastInteractor::infoAlpha() const {
    if (const CanvasGroup* group = canvasGroup.Get()) return group->alpha;
    const GameObject* panel = infoPanel.Get();
    return panel && panel->activeSelf() ? 1.0f : 0.0f;
}

void RaycastInteractor::HandleUIFadesAndZoom() {
    // Must come before the flags are read below. Rows may have hidden the line this frame, and
    // this overrules them until the sticky time is over.
    if (infoStickyDuringDuration && RealNow() < infoStickyUntil_) SetInfoFlags(true);
    const float dt = Time::deltaTime();
    if (CanvasGroup* group = canvasGroup.Get()) {
        const float goal = targetVisible_ ? 1.0f : 0.0f;
        // Covers a share of the remaining way each frame. With dt 0.02 and fadeSpeed 10 the share
        // is 0.2, so alpha goes 0, 0.2, 0.36. The clamp makes a long frame land on the goal
        // instead of overshooting it.
        group->alpha += (goal - group->alpha) * std::clamp(dt * fadeSpeed, 0.0f, 1.0f);
        // Input is cut as soon as the target is lost, while the panel may still be visibly fading.
        const bool live = targetVisible_ && group->alpha > 0.01f;
        group->interactable = live;
        group->blocksRaycasts = live;
    } else if (GameObject* panel = infoPanel.Get()) {
        if (panel->activeSelf() != targetVisible_) panel->SetActive(targetVisible_);
    }
    if (Camera* cam = fpsCamera.Get()) {
        const float goal = isZooming_ ? zoomFOV : defaultFOV;
        // Same easing as the panel: from 60 towards 40 with a share of 0.2, the view goes to 56,
        // then 52.8.
        cam->fieldOfView += (goal - cam->fieldOfView) * std::clamp(dt * zoomSpeed, 0.0f, 1.0f);
    }
}

// ---- Buttons ----

void RaycastInteractor::SetHideButtons(bool enterShown, bool exitShown) {
    SetShown(hideEnterButton, enterShown);
    SetShown(hideExitButton, exitShown);
}

void RaycastInteractor::HideValveButtons() {
    SetShown(valveLeftButton, false);
    SetShown(valveRightButton, false);
}

// Shown but not interactable means greyed: the buttons tell that a valve is there while taps and
// keys do nothing.
void RaycastInteractor::ShowValveButtons(bool interactable) {
    for (const Ref<GameObject>& ref : {valveLeftButton, valveRightButton}) {
        SetShown(ref, true);
        if (GameObject* go = ref.Get()) {
            if (Button* button = go->GetComponent<Button>()) button->interactable = interactable;
        }
    }
}

// With the reference empty, OnPressValveLeft and OnPressValveRight do nothing, even if a press
// still arrives.
void RaycastInteractor::ForgetValve() {
    currentValve.Reset();
}

// A smaller reset than ClearInteractionState: info line, hide buttons and valve reference are left
// as they are. The next AimStep may pick the same object again.
void RaycastInteractor::DropTarget() {
    actionWanted_ = false;
    actionShown_ = false;
    SetShown(interactButton, false);
    HideValveButtons();
    currentTarget.Reset();
}

void RaycastInteractor::OnPressValveLeft() {
    if (ValveController* valve = currentValve.Get()) valve->RotateLeft();
}

void RaycastInteractor::OnPressValveRight() {
    if (ValveController* valve = currentValve.Get()) valve->RotateRight();
}

// Hides at once instead of waiting for ApplyActionButton. As actionShown_ goes false too, the next
// showing counts as a fresh turn and restarts the time in which presses are ignored.
void RaycastInteractor::HideAllButtons() {
    actionWanted_ = false;
    actionShown_ = false;
    SetShown(interactButton, false);
    SetHideButtons(false, false);
    HideValveButtons();
}

// Null when the field is empty or holds a component that is not a HideControl, so callers test the
// result.
HideControl* RaycastInteractor::TouchHide() const {
    return dynamic_cast<HideControl*>(playerHideMobile.Get());
}

HideControl* RaycastInteractor::KeyboardHide() const {
    return dynamic_cast<HideControl*>(playerHide.Get());
}

bool RaycastInteractor::IsPlayerHidden() const {
    const HideControl* touch = TouchHide();
    const HideControl* keys = KeyboardHide();
    return (touch && touch->IsHidden()) || (keys && keys->IsHidden());
}

// The button changes only here, once a frame, so its show time is stamped only when it really
// turns from hidden to shown, never when rows hide and show it again within one frame.
void RaycastInteractor::ApplyActionButton() {
    // Read before the overwrite below, since the stamp depends on comparing the old state with the
    // new one.
    const bool wasShown = actionShown_;
    actionShown_ = actionWanted_;
    SetShown(interactButton, actionShown_);
    if (actionShown_ && !wasShown) uiShownAt_ = RealNow();
}

// ApplyActionButton has stamped a turn from hidden to shown; this remembers the state for the next
// check (the no-camera exit and disabling forget it).
void RaycastInteractor::ShowTimeTracking() {
    interactWasActiveLast_ = actionShown_;
}

// Button and InteractAvailable both follow the flag, whatever a row put into actionWanted_ before.
void RaycastInteractor::Settle(bool flag) {
    actionWanted_ = flag;
    ApplyActionButton();
    InteractAvailable = flag;
    HandleUIFadesAndZoom();
    ShowTimeTracking();
}

// The counterpart of Settle for rows that chose the button and InteractAvailable themselves;
// neither is overwritten here.
void RaycastInteractor::Finish() {
    ApplyActionButton();
    HandleUIFadesAndZoom();
    ShowTimeTracking();
}

void RaycastInteractor::ApplyDropGuard(GameObject* target) {
    GameObject* drop = dropGearButton.Get();
    if (!drop) return;
    // No target means nothing stands against dropping, so null releases the button.
    const bool allowed = !target || DropGuardAllows(*target);
    if (Button* button = drop->GetComponent<Button>()) button->interactable = allowed;
    if (CanvasGroup* group = drop->GetComponent<CanvasGroup>()) group->blocksRaycasts = allowed;
}

// ---- Aiming ----

void RaycastInteractor::AimStep() {
    Camera* cam = fpsCamera.Get();
    if (!cam) {
        HideAllButtons();
        ForgetValve();
        currentHideSpot.Reset();
        SetInfoFlags(false);
        InteractAvailable = false;
        ApplyDropGuard(nullptr);
        return;
    }
    const Transform& eye = cam->transform();
    RaycastHit hit;
    // Every layer but "Ignore Raycast": an open drawer's blockers and an item carried in the hand
    // are moved there so the aim passes through them.
    if (!Physics::Raycast(eye.position(), eye.forward(), hit, interactDistance,
                          Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore) ||
        !hit.collider) {
        // Looking at nothing empties the target, so a press before the next hit does nothing.
        // Settle still runs, because the panel has to fade out and the zoom has to return.
        currentTarget.Reset();
        currentHideSpot.Reset();
        SetHideButtons(false, false);
        HideValveButtons();
        ForgetValve();
        SetInfoFlags(false);
        ApplyDropGuard(nullptr);
        Settle(false);
        return;
    }
    GameObject& target = hit.collider->gameObject();
    // Kept for OnUIInteract, which runs outside this step and has no hit of its own.
    currentTarget = &target;
    currentHideSpot.Reset();
    ApplyDropGuard(&target);

    // Only the wish is reset on each hit. actionShown_ keeps last frame's state, so a button
    // offered again on the next frame is not taken for newly shown.
    actionWanted_ = false;
    bool flag = false;
    bool hideButtonsHidden = false;
    AimContext ctx{*this, target, hit, flag};
    for (const AimRow& row : AimRows()) {
        // Hidden before the row is evaluated, so that row or a later one can show them again. This
        // happens once per step; keepsHideButtons on a row behind the first one without it has no
        // effect.
        if (!row.keepsHideButtons && !hideButtonsHidden) {
            SetHideButtons(false, false);
            hideButtonsHidden = true;
        }
        const AimOutcome outcome = row.evaluate(ctx);
        if (outcome == AimOutcome::NoMatch) continue;
        // Runs after the row has done its work, so a row that shows the valve buttons must set
        // keepsValveButtons or they vanish again right here.
        if (!row.keepsValveButtons) HideValveButtons();
        if (outcome == AimOutcome::Finish) {
            Finish();
            return;
        }
        if (outcome == AimOutcome::Settle) {
            Settle(flag);
            return;
        }
    }
    // Reached when no row ended the step. Rows that returned Continue may have set the flag; if
    // none did, it is still false and the button is hidden.
    Settle(flag);
}

// ---- Presses ----

void RaycastInteractor::OnUIInteract() {
    // A press too soon after the button appeared is dropped, so a tap begun before it was there
    // does not trigger it. The key goes through the same check, since Update calls this method.
    if (RealNow() - uiShownAt_ < kPressIgnoreWindow) return;
    GameObject* target = currentTarget.Get();
    if (!target) return;
    // The player is looked up at each press and may be null; the rows deal with that themselves.
    DispatchContext ctx{*this, *target, GameObject::FindWithTag("Player")};
    for (const DispatchRow& row : DispatchRows()) {
        const DispatchOutcome outcome = row.act(ctx);
        if (outcome == DispatchOutcome::NoMatch) continue;
        // With Keep the row has already left the hub as it wants it. If no row matches, the loop
        // runs out and target and button stay as they were.
        if (outcome == DispatchOutcome::Clear) ClearInteractionState();
        return;
    }
}

// The full reset after a handled press. Text and sticky time are left alone, so a message a row
// has just shown through ShowTemporaryInfo can come back. If the player still aims at the object,
// the next AimStep offers it anew.
void RaycastInteractor::ClearInteractionState() {
    currentTarget.Reset();
    currentHideSpot.Reset();
    HideAllButtons();
    ForgetValve();
    SetInfoFlags(false);
    HidePanelNow();
    InteractAvailable = false;
    ApplyDropGuard(nullptr);
}

void RaycastInteractor::OnPressHideEnter() {
    HideControl* touch = TouchHide();
    HideControl* keys = KeyboardHide();
    // Both controls get the spot before either is toggled, so Toggle already finds it set. Without
    // a current spot they are toggled with the one they had.
    if (HideSpot* spot = currentHideSpot.Get()) {
        if (touch) touch->SetNearbySpot(spot);
        if (keys) keys->SetNearbySpot(spot);
    }
    if (touch) touch->Toggle();
    if (keys) keys->Toggle();
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayUI("metal_open");
}

void RaycastInteractor::OnPressHideExit() {
    // Entering uses the same Toggle call, so without this test a stray press could hide the player
    // instead of letting them out. The sound plays in either case.
    if (IsPlayerHidden()) {
        if (HideControl* touch = TouchHide()) touch->Toggle();
        if (HideControl* keys = KeyboardHide()) keys->Toggle();
    }
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayUI("metal_open");
}
