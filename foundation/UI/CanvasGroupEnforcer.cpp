#include "foundation/UI/CanvasGroupEnforcer.h"

#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

ENGINE_COMPONENT(CanvasGroupEnforcer) {
    type.Field("removeCompletely", &CanvasGroupEnforcer::removeCompletely);
    type.Field("includeChildren", &CanvasGroupEnforcer::includeChildren);
}

void CanvasGroupEnforcer::LateUpdate() {
    std::vector<CanvasGroup*> groups;
    if (includeChildren) {
        GetComponentsInChildren<CanvasGroup>(groups, true);
    } else if (CanvasGroup* own = GetComponent<CanvasGroup>()) {
        groups.push_back(own);
    }
    for (CanvasGroup* g : groups)
        Enforce(g);
}

void CanvasGroupEnforcer::Enforce(CanvasGroup* cg) {
    if (!cg || cg->IsDestroyRequested()) return;
    if (removeCompletely) {
        Destroy(cg);
        return;
    }
    // Receiving ray casts is what keeps the subtree's buttons clickable (see CanvasGroupFixer).
    cg->blocksRaycasts = true;
    cg->interactable = true;
    cg->ignoreParentGroups = true;
    if (cg->alpha <= 0.0f) cg->alpha = 1.0f;
}
