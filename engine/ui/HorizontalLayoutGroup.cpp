/*
 * Registers the component with reflection, adding no fields of its own.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/Reflection.h"

namespace engine {

ENGINE_COMPONENT_DERIVED(HorizontalLayoutGroup, LayoutGroup) {}

}  // namespace engine
