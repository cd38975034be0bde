// LayoutGroup: lays its active children out in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup), from the top-left inside `padding`, `spacing` apart.
//
// With childControlWidth/Height the group sets the children's sizes from what they report
// (LayoutUtility: min, preferred, flexible); otherwise it only positions them. With
// childForceExpandWidth/Height children share the spare space as if each were flexible.
// `childAlignment` places the children when they do not fill the group. The group reports its
// own min/preferred/flexible sizes, so groups nest and ContentSizeFitter can size it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class RectTransform;
template <class T>
class StructBuilder;

// Padding inside a group, canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    static void Reflect(StructBuilder<RectOffset>& s);
};

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    // ILayoutElement: the group's own sizes from its children.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    // ILayoutController: sizes and places the children.
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool IsLayoutActive() const override { return isActiveAndEnabled(); }

    void Awake() override;
    void OnDestroy() override;

    // The children laid out by the last horizontal input pass.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void CollectChildren();
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                    float& flexible) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding, float available) const;
    float AlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

    bool vertical_;
    std::vector<RectTransform*> rectChildren_;
    // The children's sizes found by the input pass of each axis, used again when placing them.
    struct Sizes {
        float min, preferred, flexible;
    };
    std::vector<Sizes> childSizes_[2];
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace engine
