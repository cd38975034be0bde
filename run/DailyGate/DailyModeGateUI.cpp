/*
 * Polls the gate on a timer and paints the answer. CoRefresh calls Refresh in an endless loop that
 * OnEnable starts and OnDisable stops; Refresh reads the clock and the gate anew each time, so it
 * can also be called on its own. The text and the button are both optional.
 */
#include "run/DailyGate/DailyModeGateUI.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/NetworkClock/TimeSync.h"
#include "run/DailyGate/DailyModeGate.h"

using namespace engine;

ENGINE_COMPONENT(DailyModeGateUI) {
    type.Field("mode", &DailyModeGateUI::mode);
    type.Field("targetButton", &DailyModeGateUI::targetButton);
    type.Field("statusText", &DailyModeGateUI::statusText);
    type.Field("readyColor", &DailyModeGateUI::readyColor);
    type.Field("lockedColor", &DailyModeGateUI::lockedColor);
    type.Field("syncingColor", &DailyModeGateUI::syncingColor);
    type.Field("autoDisableButton", &DailyModeGateUI::autoDisableButton);
    type.Field("refreshInterval", &DailyModeGateUI::refreshInterval);
    type.Operation("Refresh", &DailyModeGateUI::Refresh);
}

void DailyModeGateUI::OnEnable() {
    Refresh();
    refreshing_ = StartTask(CoRefresh());
}

void DailyModeGateUI::OnDisable() {
    // Ends the endless loop, so enabling the object again leaves one loop running, not two.
    StopTask(refreshing_);
    refreshing_ = {};
}

Task DailyModeGateUI::CoRefresh() {
    for (;;) {
        Refresh();
        // At least one frame between refreshes, whatever the interval says.
        co_await WaitSecondsRealtime(std::max(0.0f, refreshInterval));
    }
}

void DailyModeGateUI::Refresh() {
    // Stays false until the clock is ready, which keeps the button disabled during
    // synchronisation.
    bool available = false;
    Text* text = statusText.Get();
    // The gate would fall back to the device clock here; asking first keeps device time from
    // deciding what is shown.
    if (TimeSync::IsReady()) {
        available = DailyModeGate::IsAvailable(mode);
        if (text) {
            if (available) {
                text->text = "Hazır";
                text->color = readyColor;
            } else {
                text->text = "Kalan: " + DailyModeGate::FormatRemaining(DailyModeGate::GetRemaining(mode));
                text->color = lockedColor;
            }
        }
    } else if (text) {
        text->text = "Senkronize ediliyor...";
        text->color = syncingColor;
    }
    // With autoDisableButton off, the button's state is left to whoever else sets it.
    if (Button* button = targetButton.Get(); button && autoDisableButton) button->interactable = available;
}
