/*
 * Puts the mask in its object's RectTransform slot on waking and empties that slot on destruction.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_COMPONENT(RectMask2D) {}

void RectMask2D::Awake() {
    RectTransform::Of(gameObject())->Register(this);
}

void RectMask2D::OnDestroy() {
    // A slot since taken by another mask is left alone.
    if (RectTransform* rt = RectTransform::Find(gameObject()); rt && rt->mask() == this)
        rt->Register(static_cast<RectMask2D*>(nullptr));
}

}  // namespace engine
