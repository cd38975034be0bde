#include "foundation/UI/CanvasGroupFixer.h"

#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

ENGINE_COMPONENT(CanvasGroupFixer) {
    type.Field("forceRemove", &CanvasGroupFixer::forceRemove);
}

void CanvasGroupFixer::Awake() {
    CanvasGroup* cg = GetComponent<CanvasGroup>();
    if (!cg) return;
    if (forceRemove) {
        Destroy(cg);
        return;
    }
    // The group keeps taking part in UI ray casts: a group that stops blocking them takes its
    // whole subtree out of hit testing, and its buttons would never hear a tap.
    cg->interactable = true;
    cg->blocksRaycasts = true;
    if (cg->alpha <= 0.0f) cg->alpha = 1.0f;
}
