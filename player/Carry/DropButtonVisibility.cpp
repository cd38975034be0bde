/*
 * Shows or hides a root by its active flag, or by a canvas group when the owner sits on that same
 * object. DropButtonShown has to read whichever of the two signals was written.
 */
#include "player/Carry/DropButtonVisibility.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

void ApplyDropButtonVisibility(Behaviour& owner, GameObject* root, Button* button, bool visible) {
    if (!root) return;
    const bool ownObject = root == &owner.gameObject();
    CanvasGroup* group = root->GetComponent<CanvasGroup>();
    if (ownObject) {
        if (!group) group = root->AddComponent<CanvasGroup>();
    } else if (root->activeSelf() != visible) {
        root->SetActive(visible);
    }
    if (button) button->interactable = visible;
    // A separate root that already has a group gets it set too, so a leftover alpha of zero cannot
    // keep an activated root invisible.
    if (group) {
        group->alpha = visible ? 1.0f : 0.0f;
        group->interactable = visible;
        group->blocksRaycasts = visible;
    }
}

bool DropButtonShown(const Behaviour& owner, const GameObject* root) {
    if (!root) return false;
    if (root != &owner.gameObject()) return root->activeSelf();
    const CanvasGroup* group = root->GetComponent<CanvasGroup>();
    // No group means the root has not been faded, so it counts as shown.
    return !group || group->alpha > 0.5f;
}
