/*
 * Registers the component as derived from LayoutGroup, adding no fields itself.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/Reflection.h"

namespace engine {

ENGINE_COMPONENT_DERIVED(VerticalLayoutGroup, LayoutGroup) {}

}  // namespace engine
