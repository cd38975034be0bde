/*
 * Computes a group's own sizes from its children, then sizes and places those children, with one
 * routine per phase serving both axes. The horizontal input pass must come first: it collects the
 * children that the other three passes use. Each input pass stores child sizes and totals for its
 * axis, and the matching SetLayout pass reads them back. On each axis the children are either
 * lined up one after another or, across the line, each fitted to the group separately.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectOffset::Reflect(StructBuilder<RectOffset>& s) {
    s.Field("left", &RectOffset::left);
    s.Field("right", &RectOffset::right);
    s.Field("top", &RectOffset::top);
    s.Field("bottom", &RectOffset::bottom);
}

ENGINE_COMPONENT(LayoutGroup) {
    type.Field("padding", &LayoutGroup::padding);
    type.Field("spacing", &LayoutGroup::spacing);
    type.Field("childAlignment", &LayoutGroup::childAlignment);
    type.Field("childControlWidth", &LayoutGroup::childControlWidth);
    type.Field("childControlHeight", &LayoutGroup::childControlHeight);
    type.Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth);
    type.Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
}

void LayoutGroup::Awake() {
    // Registered in two roles: as a source of sizes for a parent and as the group that arranges
    // its own children.
    RectTransform::Of(gameObject())->RegisterLayoutPart(*this, this, this);
}

void LayoutGroup::OnDestroy() {
    if (RectTransform* rt = RectTransform::Find(gameObject())) rt->UnregisterLayoutPart(*this);
}

void LayoutGroup::CollectChildren() {
    rectChildren_.clear();
    for (Transform* child : transform().children()) {
        GameObject& go = child->gameObject();
        if (!go.activeInHierarchy()) continue;
        RectTransform* rt = RectTransform::Find(go);
        // Objects without a RectTransform are left out, and IgnoresLayout is asked only when the
        // child has layout parts at all.
        if (!rt || (rt->layoutElementCount() > 0 && LayoutUtility::IgnoresLayout(*rt))) continue;
        rectChildren_.push_back(rt);
    }
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
    CalcAlongAxis(0);
}

void LayoutGroup::CalculateLayoutInputVertical() {
    // Works on the list gathered by the horizontal pass and does not collect again.
    CalcAlongAxis(1);
}

void LayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0);
}

void LayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1);
}

// A child whose size is not controlled reports its current sizeDelta as both min and preferred,
// which equals its real size once SetChildAlongAxis has brought its anchors together. Forced
// expansion raises flexible to at least 1 but keeps a larger value.
void LayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                             float& flexible) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (!control) {
        min = child.sizeDelta[axis];
        preferred = min;
        flexible = 0;
    } else {
        LayoutUtility::GetSizes(child, axis, min, preferred, flexible);
    }
    if (expand) flexible = std::max(flexible, 1.0f);
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Relies on the anchors being numbered row by row in threes, from the top left. Value 5 gives
    // 5 % 3 = 2, so 1.0 (right), and 5 / 3 = 1, so 0.5 (middle).
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Places a block of the given size by alignment. With 200 available, padding of 10 on each side, a
// block of 100 and centre alignment, the surplus is 80 and the start is 10 + 40 = 50. A block that
// is too large gives a negative surplus, which shifts the start back by the same fraction.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding, float available) const {
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    const float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Children are anchored at the group's top-left; positions run right and down from there.
    child.anchorMin = {0.0f, 1.0f};
    child.anchorMax = {0.0f, 1.0f};
    // Because both anchors coincide, sizeDelta is the size itself. The offset goes to the pivot,
    // and y grows upwards: pos 10, size 40 and pivot 0.5 give 30 on x but -30 on y.
    child.sizeDelta[axis] = size;
    child.anchoredPosition[axis] =
        axis == 0 ? pos + size * child.pivot[axis] : -pos - size * (1.0f - child.pivot[axis]);
}

void LayoutGroup::CalcAlongAxis(int axis) {
    const float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True for a row's height and a column's width, where children sit side by side and the
    // largest one decides; otherwise their sizes add up.
    const bool alongOtherAxis = vertical_ != (axis == 1);
    std::vector<Sizes>& sizes = childSizes_[axis];
    sizes.clear();
    for (const RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        sizes.push_back({min, preferred, flexible});
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a spacing after every child, including the last. Three children of 50 with
    // spacing 10 and total padding 20 make 200, corrected here to 190.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps preferred from falling below min, which the interpolation in SetChildrenAlongAxis
    // relies on.
    totalPreferred = std::max(totalMin, totalPreferred);
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

void LayoutGroup::SetChildrenAlongAxis(int axis) {
    const Rect r = RectTransform::Find(gameObject())->rect();
    const float size = axis == 0 ? r.width : r.height;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = vertical_ != (axis == 1);
    const float innerPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    // The sizes of this axis's input pass, unless the children changed since.
    const std::vector<Sizes>& known = childSizes_[axis];
    const bool reuse = known.size() == rectChildren_.size();
    auto sizesOf = [&](size_t i, float& min, float& preferred, float& flexible) {
        if (reuse) {
            min = known[i].min;
            preferred = known[i].preferred;
            flexible = known[i].flexible;
        } else {
            ChildSizes(*rectChildren_[i], axis, min, preferred, flexible);
        }
    };

    if (alongOtherAxis) {
        const float innerSize = size - innerPadding;
        for (size_t i = 0; i < rectChildren_.size(); ++i) {
            RectTransform* child = rectChildren_[i];
            float min, preferred, flexible;
            sizesOf(i, min, preferred, flexible);
            // A flexible child may fill the inner size, others stop at their preferred size, and
            // none goes below min. With an inner size of 180 and preferred 100, the result is 100,
            // or 180 if flexible; a min of 250 wins and overflows. The inner max keeps the upper
            // bound from dropping below the lower one, as std::clamp requires.
            const float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = StartOffset(axis, required, size);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its own size and is aligned inside the space it would have been
                // given.
                const float inCell = (required - child->sizeDelta[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + inCell, child->sizeDelta[axis]);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    const float surplus = size - totalPreferred_[axis];
    if (surplus > 0) {
        // Spare space either shifts the whole line by the alignment, when no child is flexible, or
        // is shared out by weight. A surplus of 100 with weights 1 and 3 gives a multiplier of 25,
        // so 25 and 75.
        if (totalFlexible_[axis] == 0) {
            // The total already contains the padding and StartOffset adds it again, so it is taken
            // off first.
            pos = StartOffset(axis, totalPreferred_[axis] - innerPadding, size);
        } else if (totalFlexible_[axis] > 0) {
            flexibleMultiplier = surplus / totalFlexible_[axis];
        }
    }
    float minMaxLerp = 0;
    // Below the preferred total, children shrink together towards min: totals of 100 and 200 in a
    // size of 150 give 0.5, so a child with min 40 and preferred 80 gets 60. Equal totals would
    // divide by zero, so the factor stays 0 and min is used.
    if (totalMin_[axis] != totalPreferred_[axis])
        minMaxLerp = math::Clamp01((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]));
    for (size_t i = 0; i < rectChildren_.size(); ++i) {
        RectTransform* child = rectChildren_[i];
        float min, preferred, flexible;
        sizesOf(i, min, preferred, flexible);
        const float childSize =
            math::LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float inCell = (childSize - child->sizeDelta[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + inCell, child->sizeDelta[axis]);
        }
        // Advances by the allotted size, not the child's own, so uncontrolled children keep to
        // their cells.
        pos += childSize + spacing;
    }
}

}  // namespace engine
