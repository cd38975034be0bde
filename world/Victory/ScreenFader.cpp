/*
 * Runs both fades through one static coroutine that works on a group handle, a duration and a
 * direction, without touching the fader itself.
 */
#include "world/Victory/ScreenFader.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

ENGINE_COMPONENT(ScreenFader) {
    type.Field("cg", &ScreenFader::cg);
}

void ScreenFader::Awake() {
    if (!cg) cg = GetComponent<CanvasGroup>();
    if (CanvasGroup* g = cg.Get()) {
        g->alpha = 0;
        g->interactable = false;
        g->blocksRaycasts = false;
    }
}

Task ScreenFader::FadeIn(float seconds) {
    return CoFade(cg, seconds, true);
}

Task ScreenFader::FadeOut(float seconds) {
    return CoFade(cg, seconds, false);
}

// The group is held by handle, so the fade ends quietly when the overlay goes away.
Task ScreenFader::CoFade(Ref<CanvasGroup> group, float seconds, bool toBlack) {
    if (!group) co_return;
    if (seconds <= 0) {
        group->alpha = toBlack ? 1.0f : 0.0f;
        co_return;
    }
    // Input is blocked from the first step towards black, but released only after a timed fade to
    // clear has ended.
    if (toBlack) {
        group->blocksRaycasts = true;
        group->interactable = true;
    }
    float elapsed = 0;
    while (elapsed < seconds) {
        // Time is added before alpha is written: with 0.8 seconds and a 0.2 second frame, the
        // first step to black already gives 0.25.
        elapsed += Time::unscaledDeltaTime();
        // Looked up again on each pass, since the group may be destroyed during the wait below.
        CanvasGroup* g = group.Get();
        if (!g) co_return;
        const float t = std::clamp(elapsed / seconds, 0.0f, 1.0f);
        g->alpha = toBlack ? t : 1.0f - t;
        if (elapsed >= seconds) break;
        co_await NextFrame();
    }
    CanvasGroup* g = group.Get();
    if (!g) co_return;
    g->alpha = toBlack ? 1.0f : 0.0f;
    if (!toBlack) {
        g->blocksRaycasts = false;
        g->interactable = false;
    }
}
