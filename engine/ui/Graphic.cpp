/*
 * Connects a graphic to its object's RectTransform: Awake registers it for drawing and, if it is a
 * layout element, for layout, and OnDestroy undoes both.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Reflection.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_COMPONENT(Graphic) {
    type.Field("color", &Graphic::color);
    type.Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform& Graphic::rectTransform() {
    // Looked up on first use, so callers need not wait for Awake.
    if (!rect_) rect_ = RectTransform::Of(gameObject());
    return *rect_;
}

const RectTransform& Graphic::rectTransform() const {
    return const_cast<Graphic*>(this)->rectTransform();
}

uint64_t Graphic::MeshKey(const MeshContext& /*context*/) {
    static uint64_t counter = 0;
    return ++counter;
}

Canvas* Graphic::canvas() const {
    return rectTransform().canvas();
}

void Graphic::Awake() {
    rectTransform().Register(this);
    if (auto* element = dynamic_cast<ILayoutElement*>(this))
        rectTransform().RegisterLayoutPart(*this, element, nullptr);
}

void Graphic::OnDestroy() {
    // Reads the handle directly, since rectTransform() could start a new lookup during
    // destruction.
    if (RectTransform* rt = rect_.Get()) {
        // Leaves the slot alone if another graphic has registered since.
        if (rt->graphic() == this) rt->Register(static_cast<Graphic*>(nullptr));
        rt->UnregisterLayoutPart(*this);
    }
}

}  // namespace engine
