// CanvasGroup: fades and locks a whole UI subtree. Alpha multiplies down the hierarchy; a group
// that is not interactable disables the selectables under it; one that does not block raycasts
// lets pointer events through its graphics. `ignoreParentGroups` starts a fresh chain here.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

class CanvasGroup final : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Interactable as far as the groups from `rt` up allow (enabled groups only).
    static bool GroupsAllowInteraction(const RectTransform& rt);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
