/*
 * Decides the panel's visibility once in Awake from a stored flag, and lets the button or the
 * reflected operation set that flag and hide the panel.
 */
#include "meta/DailyRewards/ShowOncePanel.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"

using namespace engine;

ENGINE_COMPONENT(ShowOncePanel) {
    type.Field("panel", &ShowOncePanel::panel);
    type.Field("okButton", &ShowOncePanel::okButton);
    type.Operation("DismissPanel", &ShowOncePanel::DismissPanel);
}

void ShowOncePanel::Awake() {
    GameObject* go = panel.Get();
    if (!go) {
        Log::Warning("[ShowOncePanel] panel is not assigned");
        return;
    }
    // A missing key reads as 0, so the panel shows on a first run.
    go->SetActive(Prefs::GetInt(PrefKey, 0) != 1);
    if (Button* button = okButton.Get()) clicks_ = button->onClick.AddListener([this] { DismissPanel(); });
}

void ShowOncePanel::OnDestroy() {
    clicks_.Reset();
}

void ShowOncePanel::DismissPanel() {
    Prefs::SetInt(PrefKey, 1);
    // Flushed at once so the dismissal does not depend on a later save.
    Prefs::Save();
    if (GameObject* go = panel.Get()) go->SetActive(false);
}
