#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

template <class Get>
float Property(const RectTransform& rt, float defaultValue, Get get) {
    float value = defaultValue;
    int best = -1000000;
    for (const auto& c : rt.gameObject().components()) {
        const auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e || !e->IsLayoutActive()) continue;
        const float v = get(*e);
        if (v < 0.0f) continue;
        const int p = e->layoutPriority();
        if (p > best) {
            best = p;
            value = v;
        } else if (p == best && v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rt, int axis) {
    return axis == 0 ? Property(rt, 0.0f, [](const ILayoutElement& e) { return e.minWidth(); })
                     : Property(rt, 0.0f, [](const ILayoutElement& e) { return e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rt, int axis) {
    const float pref = axis == 0
                           ? Property(rt, 0.0f, [](const ILayoutElement& e) { return e.preferredWidth(); })
                           : Property(rt, 0.0f, [](const ILayoutElement& e) { return e.preferredHeight(); });
    return std::max(pref, GetMinSize(rt, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rt, int axis) {
    return axis == 0 ? Property(rt, 0.0f, [](const ILayoutElement& e) { return e.flexibleWidth(); })
                     : Property(rt, 0.0f, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rt) {
    for (const auto& c : rt.gameObject().components()) {
        const auto* e = dynamic_cast<const LayoutElement*>(c.get());
        if (e && e->isActiveAndEnabled() && e->ignoreLayout) return true;
    }
    return false;
}

void LayoutUtility::GetLayoutElements(const RectTransform& rt, std::vector<ILayoutElement*>& out) {
    for (const auto& c : rt.gameObject().components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (e && e->IsLayoutActive()) out.push_back(e);
    }
}

void LayoutUtility::GetLayoutControllers(const RectTransform& rt, std::vector<ILayoutController*>& out) {
    for (const auto& c : rt.gameObject().components()) {
        auto* e = dynamic_cast<ILayoutController*>(c.get());
        if (e && e->IsLayoutActive()) out.push_back(e);
    }
}

bool LayoutUtility::HasLayoutGroup(const RectTransform& rt) {
    for (const auto& c : rt.gameObject().components()) {
        const auto* g = dynamic_cast<const ILayoutGroup*>(c.get());
        if (g && g->IsLayoutActive()) return true;
    }
    return false;
}

}  // namespace engine
