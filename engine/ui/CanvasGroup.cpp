/*
 * Decides whether a control may be used by walking the groups from its rectangle up to the root.
 * The walk finds a group through the RectTransform of its object, so a group counts only between
 * Awake, which registers it there, and OnDestroy.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_COMPONENT(CanvasGroup) {
    type.Field("alpha", &CanvasGroup::alpha);
    type.Field("interactable", &CanvasGroup::interactable);
    type.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    type.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

bool CanvasGroup::GroupsAllowInteraction(const RectTransform& start) {
    for (const RectTransform* rt = &start; rt; rt = rt->parentRect()) {
        const CanvasGroup* g = rt->canvasGroup();
        if (!g || !g->isActiveAndEnabled()) continue;
        if (!g->interactable) return false;
        // Tested after interactable, so a group that ignores its parents still locks its own
        // subtree.
        if (g->ignoreParentGroups) return true;
    }
    return true;
}

void CanvasGroup::Awake() {
    RectTransform::Of(gameObject())->Register(this);
}

// Clears the slot only while it holds this group; another one registered since then stays.
void CanvasGroup::OnDestroy() {
    if (RectTransform* rt = RectTransform::Find(gameObject()); rt && rt->canvasGroup() == this)
        rt->Register(static_cast<CanvasGroup*>(nullptr));
}

}  // namespace engine
