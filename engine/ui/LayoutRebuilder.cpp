#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

template <class F>
void ForActiveChildren(RectTransform& rt, F&& f) {
    for (Transform* child : rt.transform().children()) {
        GameObject& go = child->gameObject();
        if (!go.activeInHierarchy()) continue;
        if (RectTransform* crt = RectTransform::Find(go)) f(*crt);
    }
}

bool LiveElement(const RectTransform::LayoutPart& part) {
    return part.element && part.owner && part.element->IsLayoutActive();
}

bool LiveGroup(const RectTransform::LayoutPart& part) {
    return part.group && LiveElement(part);
}

// Only a group's sizes come from others (its children's): its children that are groups are
// calculated first, and then the group itself. Other elements report what they hold.
void Calculate(RectTransform& rt, bool horizontal) {
    const auto& parts = rt.layoutParts();
    if (rt.layoutControllerCount() == 0 || std::none_of(parts.begin(), parts.end(), LiveGroup)) return;
    ForActiveChildren(rt, [&](RectTransform& child) {
        if (child.layoutControllerCount() > 0) Calculate(child, horizontal);
    });
    // By index: a group may add or remove parts while it calculates.
    for (size_t i = 0; i < rt.layoutParts().size(); ++i) {
        const RectTransform::LayoutPart part = rt.layoutParts()[i];
        if (!LiveGroup(part)) continue;
        if (horizontal) {
            part.element->CalculateLayoutInputHorizontal();
        } else {
            part.element->CalculateLayoutInputVertical();
        }
    }
}

// Controllers run parents first, so children are placed inside their final parent rectangle;
// an element's own-size controllers run before its group.
void Control(RectTransform& rt, bool horizontal) {
    if (rt.layoutControllerCount() == 0 || !LayoutUtility::HasLayoutController(rt)) return;
    // By index, each part copied: a controller may add or remove parts while it runs.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < rt.layoutParts().size(); ++i) {
            const RectTransform::LayoutPart part = rt.layoutParts()[i];
            if (!part.controller || !part.owner || !part.controller->IsLayoutActive()) continue;
            if (part.selfController != (pass == 0)) continue;
            if (horizontal) {
                part.controller->SetLayoutHorizontal();
            } else {
                part.controller->SetLayoutVertical();
            }
        }
    }
    ForActiveChildren(rt, [&](RectTransform& child) { Control(child, horizontal); });
}

void FindRoots(RectTransform& rt, bool parentControls) {
    const bool controls = LayoutUtility::HasLayoutController(rt);
    if (controls && !parentControls) LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    ForActiveChildren(rt, [&](RectTransform& child) { FindRoots(child, controls); });
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Calculate(root, true);
    Control(root, true);
    Calculate(root, false);
    Control(root, false);
}

void LayoutRebuilder::RebuildLayoutRoots(RectTransform& canvasRoot) {
    FindRoots(canvasRoot, false);
}

}  // namespace engine
