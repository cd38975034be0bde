/*
 * Answers layout questions about one object from the parts registered on its RectTransform,
 * reading them afresh on each call and storing nothing. Size queries offer the values of the live
 * elements to a Pick, which settles priority and ties; the other queries filter the same list by a
 * part's flags. Axis 0 means width, any other value height. LayoutRebuilder uses the controller
 * check to decide where a rebuild starts and how far down it goes.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The owner is tested first because element and controller are plain pointers that must not be
// followed once the owner is gone. A part with both is asked through its element.
bool Live(const RectTransform::LayoutPart& p) {
    if (!p.owner) return false;
    return p.element ? p.element->IsLayoutActive() : (p.controller && p.controller->IsLayoutActive());
}

// Among an object's elements the highest priority that sets a value (not negative) wins; ties take
// the larger value.
struct Pick {
    float value = 0.0f;
    int best = -1000000;
    // Offers of 40 at priority 0, -1 at priority 5 and 60 at priority 0 give 60: the -1 is skipped
    // without claiming its priority. A later 30 at priority 1 then replaces it, though smaller.
    void Offer(float v, int priority) {
        if (v < 0.0f) return;
        if (priority > best) {
            best = priority;
            value = v;
        } else if (priority == best && v > value) {
            value = v;
        }
    }
};

template <class Get>
float Property(const RectTransform& rt, float defaultValue, Get get) {
    // The default comes back when no live element sets a value.
    Pick pick{defaultValue};
    for (const RectTransform::LayoutPart& part : rt.layoutParts()) {
        if (part.element && Live(part)) pick.Offer(get(*part.element), part.element->layoutPriority());
    }
    return pick.value;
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
    // An unset preferred size comes out of Property as 0, so an element with minimum 30 and no
    // preference reports 30.
    return std::max(pref, GetMinSize(rt, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rt, int axis) {
    return axis == 0 ? Property(rt, 0.0f, [](const ILayoutElement& e) { return e.flexibleWidth(); })
                     : Property(rt, 0.0f, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

void LayoutUtility::GetSizes(const RectTransform& rt, int axis, float& min, float& preferred,
                             float& flexible) {
    // The same choice as Property, for the three values side by side.
    Pick mins, prefs, flexes;
    for (const RectTransform::LayoutPart& part : rt.layoutParts()) {
        if (!part.element || !Live(part)) continue;
        const ILayoutElement& e = *part.element;
        const int p = e.layoutPriority();
        if (axis == 0) {
            mins.Offer(e.minWidth(), p);
            prefs.Offer(e.preferredWidth(), p);
            flexes.Offer(e.flexibleWidth(), p);
        } else {
            mins.Offer(e.minHeight(), p);
            prefs.Offer(e.preferredHeight(), p);
            flexes.Offer(e.flexibleHeight(), p);
        }
    }
    min = mins.value;
    preferred = std::max(prefs.value, min);
    flexible = flexes.value;
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rt) {
    for (const RectTransform::LayoutPart& part : rt.layoutParts()) {
        if (!part.layoutElement || !part.element || !Live(part)) continue;
        // The cast rests on the flag set at registration and on a LayoutElement having registered
        // itself as the element.
        if (static_cast<const LayoutElement*>(part.element)->ignoreLayout) return true;
    }
    return false;
}

// Appends in registration order without clearing `out`; the pointers still belong to the
// components.
void LayoutUtility::GetLayoutElements(const RectTransform& rt, std::vector<ILayoutElement*>& out) {
    for (const RectTransform::LayoutPart& part : rt.layoutParts()) {
        if (part.element && Live(part)) out.push_back(part.element);
    }
}

void LayoutUtility::GetLayoutControllers(const RectTransform& rt, std::vector<ILayoutController*>& out) {
    for (const RectTransform::LayoutPart& part : rt.layoutParts()) {
        if (part.controller && Live(part)) out.push_back(part.controller);
    }
}

bool LayoutUtility::HasLayoutGroup(const RectTransform& rt) {
    for (const RectTransform::LayoutPart& part : rt.layoutParts()) {
        if (part.group && Live(part)) return true;
    }
    return false;
}

bool LayoutUtility::HasLayoutController(const RectTransform& rt) {
    // The count includes inactive controllers, so zero settles the answer but any other number
    // still needs the scan.
    if (rt.layoutControllerCount() == 0) return false;
    for (const RectTransform::LayoutPart& part : rt.layoutParts()) {
        if (part.controller && Live(part)) return true;
    }
    return false;
}

}  // namespace engine
