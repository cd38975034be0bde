#include "engine/ui/Graphic.h"

#include <cstring>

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

uint64_t Graphic::MeshKey(const MeshContext& /*context*/) {
    static uint64_t counter = 0;
    return ++counter;
}

uint64_t Graphic::MixKey(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    auto mix = [&hash](uint64_t word) {
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 29;
    };
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        mix(word);
    }
    if (i < size) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + i, size - i);
        mix(word ^ (static_cast<uint64_t>(size - i) << 56));
    }
    return hash;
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
    if (RectTransform* rt = rect_.Get()) {
        if (rt->graphic() == this) rt->Register(static_cast<Graphic*>(nullptr));
        rt->UnregisterLayoutPart(*this);
    }
}

}  // namespace engine
