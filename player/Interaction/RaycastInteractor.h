// RaycastInteractor: the interaction hub, where the player meets the world. Each frame it casts one
// ray from the player camera, chooses what to offer from the aimed object's components (the action
// button, the valve buttons or the hide buttons) by the ordered aiming rows of InteractionRows.h,
// and says on the info line what the object has to say. A press of the action button (or E on
// desktop) makes one call on that object through the dispatch rows. The hub also owns the info
// line, the game's single on-screen message that world objects report through:
//
//   if (RaycastInteractor* hub = RaycastInteractor::Instance.Get())
//       hub->ShowTemporaryInfo("Elin dolu.", InfoImportance::Important, 1.2f);   // >= 2.8 s
//
// The last hub created takes Instance. Real time (unscaled) stamps the button's show time and the
// temporary message window; the fade, the zoom and the scheduled clear run on game time.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "world/Info/InfoImportance.h"

namespace engine {
class Camera;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine
class HideControl;
class HideSpot;
class ValveController;

class RaycastInteractor : public engine::Behaviour {
public:
    static engine::Ref<RaycastInteractor> Instance;

    // The info line.
    engine::Ref<engine::GameObject> infoPanel;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::CanvasGroup> canvasGroup;  // taken from infoPanel at scene start
    float fadeSpeed = 5;                           // 1/s
    engine::Ref<engine::Camera> fpsCamera;         // the main camera when unset
    float defaultFOV = 60;                         // degrees, line hidden
    float zoomFOV = 50;                            // degrees, line showing
    float zoomSpeed = 4;                           // 1/s
    float infoMinDuration = 2.8f;                  // seconds: shortest temporary message
    bool infoStickyDuringDuration = true;

    // Aiming and the buttons.
    float interactDistance = 5;  // metres
    engine::Ref<engine::GameObject> interactButton;
    engine::Ref<engine::GameObject> hideEnterButton, hideExitButton;
    engine::Ref<engine::Behaviour> playerHideMobile, playerHide;  // HideControl kinds Touch, Keyboard
    engine::Ref<engine::GameObject> valveLeftButton, valveRightButton;
    engine::Ref<engine::GameObject> dropGearButton;     // the object named "DropGearButton" when unset
    engine::KeyCode interactKey = engine::KeyCode::E;   // presses whichever button is shown
    engine::KeyCode valveLeftKey = engine::KeyCode::Z;  // press the valve buttons while shown
    engine::KeyCode valveRightKey = engine::KeyCode::X;

    // Run-time state, rebuilt from the ray every frame.
    engine::Ref<engine::GameObject> currentTarget;
    engine::Ref<HideSpot> currentHideSpot;      // set by the hide-spot row
    engine::Ref<ValveController> currentValve;  // what the valve buttons turn
    bool InteractAvailable = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Info line.
    void ShowInfoDirect(std::string_view message, InfoImportance level);
    // Shown at once and kept up max(infoMinDuration, duration) seconds (real time), then cleared
    // after that many seconds of game time.
    void ShowTemporaryInfo(std::string_view message, InfoImportance level, float duration);
    void ClearInfo();
    void ForceRefreshInfo(engine::GameObject* target);
    // The ObjectInfo on `go` or a parent, when its text is not empty; fades in.
    void MaybeShowObjectInfo(engine::GameObject* go);
    void HandleUIFadesAndZoom();

    // Presses.
    void OnUIInteract();
    void OnPressHideEnter();
    void OnPressHideExit();
    // The valve buttons: one turn of the valve the aim chose.
    void OnPressValveLeft();
    void OnPressValveRight();
    void ClearInteractionState();
    void Interact() {}
    bool IsPlayerHidden() const;

    // The aiming step (Update runs it after a key press).
    void AimStep();

    // Helpers for the rows (InteractionRows.h).
    void ShowAction(bool shown) { actionWanted_ = shown; }
    bool ActionWanted() const { return actionWanted_; }
    void SetInteractAvailable(bool available) { InteractAvailable = available; }
    void HideInfo();
    // The ObjectInfo on `go` itself (even an empty text), or the line hidden when it has none.
    void ShowOwnInfo(engine::GameObject& go);
    // `message` in the colour of `level`, fading in.
    void ShowPromptMessage(std::string_view message, InfoImportance level);
    void SetHideButtons(bool enterShown, bool exitShown);
    void HideValveButtons();
    // Both valve buttons shown; pressable only when `interactable` (not while the valve turns).
    void ShowValveButtons(bool interactable);
    void ForgetValve();
    // Hides the action and valve buttons at once and forgets the target; the info line stays.
    void DropTarget();
    HideControl* TouchHide() const;
    HideControl* KeyboardHide() const;

    // State, for tests and the drop buttons.
    bool ActionShown() const { return actionShown_; }
    bool targetVisible() const { return targetVisible_; }
    bool isZooming() const { return isZooming_; }
    double infoStickyUntil() const { return infoStickyUntil_; }
    double uiShownAt() const { return uiShownAt_; }
    float infoAlpha() const;

    static constexpr double kPressIgnoreWindow = 0.12;  // seconds of real time after the button shows

private:
    void SetInfoFlags(bool on);
    void WriteInfo(std::string_view message, InfoImportance level);
    void ShowPanelNow();
    void HidePanelNow();
    void ApplyActionButton();
    void Settle(bool flag);
    void Finish();
    void ShowTimeTracking();
    void ApplyDropGuard(engine::GameObject* target);
    void HideAllButtons();

    bool targetVisible_ = false;
    bool isZooming_ = false;
    double infoStickyUntil_ = -999;  // real seconds
    double uiShownAt_ = -999;        // real seconds
    bool interactWasActiveLast_ = false;
    bool actionWanted_ = false;  // what this frame's rows decided for the action button
    bool actionShown_ = false;   // what the player sees
    engine::Subscription buttonClick_;
    engine::Subscription valveLeftClick_, valveRightClick_;
};
