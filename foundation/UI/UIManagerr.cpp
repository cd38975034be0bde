/*
 * Shows one warning banner at a time and hides it again through a delayed task. The pending task's
 * handle links the two: showing replaces the task, and the task clears the handle before it hides
 * the panel.
 */
#include "foundation/UI/UIManagerr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"

using namespace engine;

Ref<UIManagerr> UIManagerr::Instance;

ENGINE_COMPONENT(UIManagerr) {
    type.Field("warningPanel", &UIManagerr::warningPanel);
    type.Field("warningText", &UIManagerr::warningText);
    type.Operation("ShowWarning", &UIManagerr::ShowWarning);
    type.Operation("HideWarning", &UIManagerr::HideWarning);
}

void UIManagerr::Awake() {
    ClaimLastInstance(this, Instance);
}

void UIManagerr::ShowWarning(std::string msg) {
    GameObject* panel = warningPanel.Get();
    if (!panel) return;
    panel->SetActive(true);
    if (Text* t = warningText.Get()) t->text = std::move(msg);
    // Left running, the earlier task would cut a newer message short: shown at 0 s and 1.5 s, the
    // banner must close at 3.5 s, not 2 s.
    if (pendingHide_) StopTask(pendingHide_);
    pendingHide_ = StartTask(CoHideLater());
}

// Real time, so the banner hides while the game is paused.
Task UIManagerr::CoHideLater() {
    co_await WaitSecondsRealtime(kShowSeconds);
    // Cleared first, so a later warning does not try to stop a finished task.
    pendingHide_ = {};
    HideWarning();
}

void UIManagerr::HideWarning() {
    if (GameObject* panel = warningPanel.Get()) panel->SetActive(false);
}
