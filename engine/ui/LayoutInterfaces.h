// The layout protocol. Elements report sizes (ILayoutElement); controllers set sizes and positions
// (ILayoutController): groups place their children, self controllers (ContentSizeFitter) size
// their own rectangle. LayoutRebuilder runs the passes: horizontal inputs bottom-up, horizontal
// control top-down, then the same vertically. Sizes are in canvas units; -1 means "not set".
#pragma once

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return 0.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    // Among an object's elements the highest priority that sets a value wins.
    virtual int layoutPriority() const { return 0; }
    // True when the element's component takes part (enabled and active).
    virtual bool IsLayoutActive() const = 0;
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual bool IsLayoutActive() const = 0;
};

// A controller of its own rectangle; it runs before the object's other controllers.
class ILayoutSelfController : public ILayoutController {};

// A layout group: it controls its children.
class ILayoutGroup : public ILayoutController {};

}  // namespace engine
