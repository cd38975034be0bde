#include "engine/ui/LayoutElement.h"

#include "engine/core/Reflection.h"

namespace engine {

ENGINE_COMPONENT(LayoutElement) {
    type.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    type.Field("minWidth", &LayoutElement::minWidthValue);
    type.Field("minHeight", &LayoutElement::minHeightValue);
    type.Field("preferredWidth", &LayoutElement::preferredWidthValue);
    type.Field("preferredHeight", &LayoutElement::preferredHeightValue);
    type.Field("flexibleWidth", &LayoutElement::flexibleWidthValue);
    type.Field("flexibleHeight", &LayoutElement::flexibleHeightValue);
    type.Field("layoutPriority", &LayoutElement::priority);
}

}  // namespace engine
