/*
 * Only registers the row's references with the reflection system under their field names; filling
 * them in is left to others.
 */
#include "foundation/UI/ListItemView.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

ENGINE_COMPONENT(ListItemView) {
    type.Field("titleText", &ListItemView::titleText);
    type.Field("categoryText", &ListItemView::categoryText);
    type.Field("iconImage", &ListItemView::iconImage);
    type.Field("button", &ListItemView::button);
}
