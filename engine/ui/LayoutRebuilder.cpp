#include "engine/ui/LayoutRebuilder.h"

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
void Calculate(RectTransform& rt, bool horizontal) {
    std::vector<ILayoutElement*> elements;
    LayoutUtility::GetLayoutElements(rt, elements);
    if (elements.empty() && !LayoutUtility::HasLayoutGroup(rt)) return;
    ForActiveChildren(rt, [&](RectTransform& child) { Calculate(child, horizontal); });
    for (ILayoutElement* e : elements) {
        if (horizontal) {
            e->CalculateLayoutInputHorizontal();
        } else {
            e->CalculateLayoutInputVertical();
        }
    }
}

// Controllers run parents first, so children are placed inside their final parent rectangle;
// an element's own-size controllers run before its group.
void Control(RectTransform& rt, bool horizontal) {
    std::vector<ILayoutController*> controllers;
    LayoutUtility::GetLayoutControllers(rt, controllers);
    if (controllers.empty()) return;
    for (int pass = 0; pass < 2; ++pass) {
        for (ILayoutController* c : controllers) {
            const bool self = dynamic_cast<ILayoutSelfController*>(c) != nullptr;
            if (self != (pass == 0)) continue;
            if (horizontal) {
                c->SetLayoutHorizontal();
            } else {
                c->SetLayoutVertical();
            }
        }
    }
    ForActiveChildren(rt, [&](RectTransform& child) { Control(child, horizontal); });
}

bool HasController(const RectTransform& rt) {
    std::vector<ILayoutController*> controllers;
    LayoutUtility::GetLayoutControllers(rt, controllers);
    return !controllers.empty();
}

void FindRoots(RectTransform& rt, bool parentControls) {
    const bool controls = HasController(rt);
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
