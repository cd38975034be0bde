/*
 * Holds size overrides as plain fields and stays registered with its RectTransform as a layout
 * part from Awake until OnDestroy.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_COMPONENT(LayoutElement) {
    type.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    // The registered names drop the "Value" suffix that keeps the fields apart from the getters.
    type.Field("minWidth", &LayoutElement::minWidthValue);
    type.Field("minHeight", &LayoutElement::minHeightValue);
    type.Field("preferredWidth", &LayoutElement::preferredWidthValue);
    type.Field("preferredHeight", &LayoutElement::preferredHeightValue);
    type.Field("flexibleWidth", &LayoutElement::flexibleWidthValue);
    type.Field("flexibleHeight", &LayoutElement::flexibleHeightValue);
    type.Field("layoutPriority", &LayoutElement::priority);
}

void LayoutElement::Awake() {
    // The last argument is null because this component places no children.
    RectTransform::Of(gameObject())->RegisterLayoutPart(*this, this, nullptr);
}

void LayoutElement::OnDestroy() {
    if (RectTransform* rt = RectTransform::Find(gameObject())) rt->UnregisterLayoutPart(*this);
}

}  // namespace engine
