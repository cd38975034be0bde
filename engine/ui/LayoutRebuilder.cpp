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

// Inputs are calculated children first, so a group sees its children's sizes.
bool LiveElement(const RectTransform::LayoutPart& part) {
    return part.element && part.owner && part.element->IsLayoutActive();
}

void Calculate(RectTransform& rt, bool horizontal) {
    // A group is an element too: an object without elements ends the walk. Only a group reads its
    // children's sizes, so only a group's children need theirs calculated first.
    const auto& parts = rt.layoutParts();
    if (std::none_of(parts.begin(), parts.end(), LiveElement)) return;
    if (std::any_of(parts.begin(), parts.end(),
                    [](const RectTransform::LayoutPart& p) { return p.group && LiveElement(p); }))
        ForActiveChildren(rt, [&](RectTransform& child) { Calculate(child, horizontal); });
    // By index: an element may add or remove parts while it calculates.
    for (size_t i = 0; i < rt.layoutParts().size(); ++i) {
        const RectTransform::LayoutPart part = rt.layoutParts()[i];
        if (!LiveElement(part)) continue;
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
    if (!LayoutUtility::HasLayoutController(rt)) return;
    // Copied: a controller may add or remove parts while it runs.
    const std::vector<RectTransform::LayoutPart> parts = rt.layoutParts();
    for (int pass = 0; pass < 2; ++pass) {
        for (const RectTransform::LayoutPart& part : parts) {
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
