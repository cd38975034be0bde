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
    if (!rect_) rect_ = RectTransform::Of(gameObject());
    return *rect_;
}

const RectTransform& Graphic::rectTransform() const {
    return const_cast<Graphic*>(this)->rectTransform();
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
    if (RectTransform* rt = rect_.Get(); rt && rt->graphic() == this)
        rt->Register(static_cast<Graphic*>(nullptr));
}

}  // namespace engine
