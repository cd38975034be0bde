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
    cg->interactable = true;
    cg->blocksRaycasts = false;
    if (cg->alpha <= 0.0f) cg->alpha = 1.0f;
}
