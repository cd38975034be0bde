// LayoutUtility: the sizes an element reports to layout, combined over its layout elements (the
// highest priority that sets a value wins; ties take the larger value). Canvas units.
#pragma once

#include <vector>

namespace engine {

class RectTransform;
class ILayoutElement;
class ILayoutController;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rt, int axis);
    // At least the minimum size.
    static float GetPreferredSize(const RectTransform& rt, int axis);
    static float GetFlexibleSize(const RectTransform& rt, int axis);
    // The three at once (what a group asks of each child), looking at each element once.
    static void GetSizes(const RectTransform& rt, int axis, float& min, float& preferred, float& flexible);
    // True when a LayoutElement takes the element out of layout.
    static bool IgnoresLayout(const RectTransform& rt);

    static void GetLayoutElements(const RectTransform& rt, std::vector<ILayoutElement*>& out);
    static void GetLayoutControllers(const RectTransform& rt, std::vector<ILayoutController*>& out);
    static bool HasLayoutGroup(const RectTransform& rt);
    static bool HasLayoutController(const RectTransform& rt);
};

}  // namespace engine
