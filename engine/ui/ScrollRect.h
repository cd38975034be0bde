// ScrollRect: scrolls `content` inside `viewport` (or its own rectangle) by dragging and by the
// mouse wheel. Clamped keeps the content inside; Elastic lets it overshoot and springs it back
// (`elasticity` seconds); Unrestricted lets it go anywhere. With `inertia` a released drag glides
// on, slowing by `decelerationRate` per second. Put a RectMask2D on the viewport to clip, and a
// VerticalLayoutGroup with a ContentSizeFitter on the content for a list. Real time throughout.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

class ScrollRect final : public Behaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    enum class MovementType : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 20.0f;  // canvas units per wheel step
    EventList<> onValueChanged;

    // 0..1 per axis: 0 shows the left/bottom end of the content, 1 the right/top end.
    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    void StopMovement() { velocity_ = Vec2(0.0f); }
    Vec2 velocity() const { return velocity_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* ViewRect();
    // Content and view bounds in the view's local units.
    void Bounds(Rect& contentBounds, Rect& viewBounds);
    Vec2 CalculateOffset(Vec2 delta);
    void SetContentAnchoredPosition(Vec2 position);

    Vec2 pointerStartLocal_{0.0f};
    Vec2 contentStart_{0.0f};
    Vec2 velocity_{0.0f};
    Vec2 previousPosition_{0.0f};
    bool dragging_ = false;
    int dragPointer_ = -1;
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<ScrollRect::MovementType> {
    static const std::vector<std::pair<std::string, ScrollRect::MovementType>>& Get();
};

}  // namespace engine
