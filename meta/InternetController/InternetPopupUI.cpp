/*
 * Fades a CanvasGroup in and out and keeps its input flags in step with its visibility. Show and
 * Hide both replace the running fade with a new CoFade, and the fade to zero ends by deactivating
 * the object. An Online event or the close button leads to Hide, while showing starts from
 * OnEnable or an outside call.
 */
#include "meta/InternetController/InternetPopupUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "meta/InternetController/InternetController.h"

using namespace engine;

ENGINE_COMPONENT(InternetPopupUI) {
    type.Field("group", &InternetPopupUI::group);
    type.Field("messageText", &InternetPopupUI::messageText);
    type.Field("autoShowWhenOffline", &InternetPopupUI::autoShowWhenOffline);
    type.Field("fadeDuration", &InternetPopupUI::fadeDuration);
    type.Operation("Show", &InternetPopupUI::Show);
    type.Operation("Hide", &InternetPopupUI::Hide);
    type.Operation("OnClickRetry", &InternetPopupUI::OnClickRetry);
    type.Operation("OnClickOpenSettings", &InternetPopupUI::OnClickOpenSettings);
    type.Operation("OnClickClose", &InternetPopupUI::OnClickClose);
}

void InternetPopupUI::OnEnable() {
    if (!group) group = gameObject().GetComponent<CanvasGroup>();
    if (CanvasGroup* g = group.Get()) {
        // Starts invisible and lets touches through, so a popup that is not shown blocks nothing
        // beneath it.
        g->alpha = 0;
        g->blocksRaycasts = false;
        g->interactable = false;
    }
    changes_ = InternetController::OnStatusChanged.Subscribe([this](NetStatus st) { OnNetChange(st); });
    const InternetController* controller = InternetController::Instance.Get();
    // Unknown counts as not online here, so the popup also appears before the first probe has
    // finished.
    if (autoShowWhenOffline && controller && controller->Status() != NetStatus::Online) Show(kOfflineMessage);
}

void InternetPopupUI::OnDisable() {
    changes_.Reset();
}

void InternetPopupUI::Show(const std::string& msg) {
    // Activation comes before the text, so msg replaces an offline message that OnEnable may have
    // set, and StopAllTasks then drops any fade it began.
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    if (Text* text = messageText.Get()) text->text = msg;
    StopAllTasks();
    StartTask(CoFade(1));
}

void InternetPopupUI::Hide() {
    StopAllTasks();
    StartTask(CoFade(0));
}

void InternetPopupUI::OnNetChange(NetStatus st) {
    // Offline needs no action here: a visible popup simply stays.
    if (st == NetStatus::Online) Hide();
}

void InternetPopupUI::OnClickRetry() {
    // The result comes back through OnStatusChanged, not from this call.
    if (InternetController* controller = InternetController::Instance.Get())
        StartTask(controller->CheckNow());
}

void InternetPopupUI::OnClickOpenSettings() {
    // Goes from the Wi-Fi screen to the general settings and stops at the first that opens; the
    // warning appears only when all three fail.
    for (const char* action : {"android.settings.WIFI_SETTINGS", "android.settings.WIRELESS_SETTINGS",
                               "android.settings.SETTINGS"}) {
        if (Device::TryOpenSettingsScreen(action)) return;
    }
    Log::Warning("[InternetPopupUI] Android ayarlar açılamadı.");
}

void InternetPopupUI::OnClickClose() {
    Hide();
}

Task InternetPopupUI::CoFade(float target) {
    CanvasGroup* g = group.Get();
    if (!g) co_return;
    // Starting from the present alpha avoids a jump when a fade is interrupted: from 0.4 towards
    // 1, halfway through the duration gives 0.4 + 0.6 x 0.5 = 0.7.
    const float start = g->alpha;
    float t = 0;
    if (target > 0) {
        g->blocksRaycasts = true;
        g->interactable = true;
    }
    while (t < fadeDuration) {
        t += Time::unscaledDeltaTime();
        // The group is looked up again after each wait because it may have been destroyed in the
        // meantime.
        if (CanvasGroup* live = group.Get())
            live->alpha =
                start + (target - start) * std::clamp(t / std::max(fadeDuration, 0.0001f), 0.0f, 1.0f);
        co_await NextFrame();
    }
    g = group.Get();
    if (!g) co_return;
    // Sets the exact end value, also when a duration of 0 skipped the loop.
    g->alpha = target;
    if (target <= 0) {
        g->blocksRaycasts = false;
        g->interactable = false;
        gameObject().SetActive(false);
    }
}
