/*
 * Moves a content rectangle relative to a view by changing its anchored position. Bounds measures
 * both in the view's local space, CalculateOffset turns that into the correction that brings the
 * content back to the view's edges, and SetContentAnchoredPosition applies the resulting move and
 * raises the event. Drag handlers place the content directly, while LateUpdate samples a velocity
 * during the drag and uses it afterwards for gliding or springing back. dragging_ and dragPointer_
 * tie a drag to one pointer.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const std::vector<std::pair<std::string, ScrollRect::MovementType>>&
EnumNames<ScrollRect::MovementType>::Get() {
    static const std::vector<std::pair<std::string, ScrollRect::MovementType>> names = {
        {"Unrestricted", ScrollRect::MovementType::Unrestricted},
        {"Elastic", ScrollRect::MovementType::Elastic},
        {"Clamped", ScrollRect::MovementType::Clamped}};
    return names;
}

ENGINE_COMPONENT(ScrollRect) {
    type.Field("content", &ScrollRect::content);
    type.Field("viewport", &ScrollRect::viewport);
    type.Field("horizontal", &ScrollRect::horizontal);
    type.Field("vertical", &ScrollRect::vertical);
    type.Field("movementType", &ScrollRect::movementType);
    type.Field("elasticity", &ScrollRect::elasticity);
    type.Field("inertia", &ScrollRect::inertia);
    type.Field("decelerationRate", &ScrollRect::decelerationRate);
    type.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    type.Field("onValueChanged", &ScrollRect::onValueChanged);
}

namespace {

// How far past the edge a drag of `overStretching` goes with a view of `viewSize`.
float RubberDelta(float overStretching, float viewSize) {
    // Guards the division below for an empty view.
    if (viewSize <= 0.0f) return 0.0f;
    // The result grows ever more slowly and approaches viewSize. With a view of 200, an overshoot
    // of 100 gives (1 - 1 / 1.275) * 200, about 43; the sign follows the input.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           math::Sign(overStretching);
}

}  // namespace

RectTransform* ScrollRect::ViewRect() {
    if (RectTransform* v = viewport.Get()) return v;
    return RectTransform::Of(gameObject());
}

void ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) {
    RectTransform* view = ViewRect();
    viewBounds = view->rect();
    RectTransform* c = content.Get();
    if (!c) {
        // Equal bounds make both the scroll range and the correction zero, so callers need no
        // special case for absent content.
        contentBounds = viewBounds;
        return;
    }
    // Maps content-local points to world space and then into the view's local space, so the two
    // rectangles can be compared even if their transforms differ.
    const Mat3 toView = glm::inverse(view->localToWorld()) * c->localToWorld();
    const Rect r = c->rect();
    Vec2 lo(INFINITY), hi(-INFINITY);
    // All four corners are needed because a rotated content rectangle can have its extremes at any
    // of them.
    for (Vec2 p : {r.min(), r.max(), Vec2(r.xMin(), r.yMax()), Vec2(r.xMax(), r.yMin())}) {
        const Vec2 q = TransformPoint(toView, p);
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    // Content smaller than the view is padded around its pivot, so it rests where the pivot says.
    Vec2 size = hi - lo;
    for (int a = 0; a < 2; ++a) {
        // For a view 100 high and content 60 high with pivot 1, diff is 40: the lower edge drops
        // by 40 and the upper edge stays. Afterwards the bounds are at least as large as the view
        // on both axes, which CalculateOffset relies on when it corrects one edge per axis.
        const float diff = viewBounds.size()[a] - size[a];
        if (diff > 0.0f) {
            lo[a] -= diff * c->pivot[a];
            hi[a] += diff * (1.0f - c->pivot[a]);
        }
    }
    contentBounds = Rect::MinMax(lo, hi);
}

// Returns what must be added to a move of `delta` from the current position so that the content
// still covers the view. With content 0..300 and view 0..100, a delta of 20 leaves a gap at the
// low edge and returns -20; a delta of -250 puts the high edge at 50 and returns 50. Switched-off
// axes return 0.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) {
    Vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    Rect cb, vb;
    Bounds(cb, vb);
    Vec2 lo = cb.min() + delta, hi = cb.max() + delta;
    if (horizontal) {
        if (lo.x > vb.xMin()) {
            offset.x = vb.xMin() - lo.x;
        } else if (hi.x < vb.xMax()) {
            offset.x = vb.xMax() - hi.x;
        }
    }
    if (vertical) {
        if (hi.y < vb.yMax()) {
            offset.y = vb.yMax() - hi.y;
        } else if (lo.y > vb.yMin()) {
            offset.y = vb.yMin() - lo.y;
        }
    }
    return offset;
}

// Dragging, the wheel, inertia and SetNormalizedPosition all move the content through here, so a
// switched-off axis keeps its position and listeners hear only of real changes, after the new
// position is stored.
void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    if (position != c->anchoredPosition) {
        c->anchoredPosition = position;
        onValueChanged.Invoke();
    }
}

Vec2 ScrollRect::normalizedPosition() {
    Rect cb, vb;
    Bounds(cb, vb);
    Vec2 out(0.0f);
    for (int a = 0; a < 2; ++a) {
        const float range = cb.size()[a] - vb.size()[a];
        // With a view from 0 to 100 and content from -50 to 250, the range is 200 and the result
        // is 50 / 200 = 0.25. Content that barely exceeds the view or fits in it reports 0, which
        // avoids dividing by almost nothing.
        out[a] = range > 1e-4f ? math::Clamp01((vb.min()[a] - cb.min()[a]) / range) : 0.0f;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Rect cb, vb;
    Bounds(cb, vb);
    Vec2 p = c->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
        const float range = cb.size()[a] - vb.size()[a];
        // The inverse of normalizedPosition: for view minimum 0, range 200 and position 0.25, the
        // content's minimum must land at -50. The difference from its present minimum is then
        // added to the anchored position.
        const float wantedMin = vb.min()[a] - math::Clamp01(position[a]) * std::max(range, 0.0f);
        p[a] += wantedMin - cb.min()[a];
    }
    SetContentAnchoredPosition(p);
    // Without this, leftover inertia would carry the content away from the requested place.
    velocity_ = Vec2(0.0f);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = Vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || dragging_) return;
    const std::optional<Vec2> local = ViewRect()->ScreenToLocal(e.position);
    if (!local) return;
    // Pointer and content positions are both remembered, so OnDrag works from the total movement
    // since the start and does not accumulate error from one event to the next.
    pointerStartLocal_ = *local;
    contentStart_ = content ? content->anchoredPosition : Vec2(0.0f);
    dragging_ = true;
    dragPointer_ = e.pointerId;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.pointerId != dragPointer_ || !isActiveAndEnabled()) return;
    RectTransform* c = content.Get();
    if (!c) return;
    const std::optional<Vec2> local = ViewRect()->ScreenToLocal(e.position);
    if (!local) return;
    Vec2 position = contentStart_ + (*local - pointerStartLocal_);
    // CalculateOffset expects a move relative to the current position, hence the subtraction.
    // Adding the offset puts the content exactly at the edge. Elastic then gives part of the
    // overshoot back: in a view of 200, an offset of -100 subtracts about -43, leaving the content
    // 43 past the edge.
    const Vec2 offset = CalculateOffset(position - c->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Rect view = ViewRect()->rect();
        for (int a = 0; a < 2; ++a) {
            if (offset[a] != 0.0f) position[a] -= RubberDelta(offset[a], view.size()[a]);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // Enabled state is not checked here, so the drag is released even if the component can no
    // longer react. The velocity is kept for LateUpdate to glide on.
    if (e.pointerId == dragPointer_) {
        dragging_ = false;
        dragPointer_ = -1;
    }
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled()) return;
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 delta = e.scrollDelta;
    delta.y *= -1.0f;
    if (vertical && !horizontal) {
        // When one axis scrolls, the stronger wheel direction drives it: vertical only, a delta of
        // (3, -1) becomes (0, 3).
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vec2 position = c->anchoredPosition + delta * scrollSensitivity;
    // Elastic content may be wheeled past the edge here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition);
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    dragPointer_ = -1;
    velocity_ = Vec2(0.0f);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    const Vec2 offset = CalculateOffset(Vec2(0.0f));
    if (!dragging_ && dt > 0.0f && (offset != Vec2(0.0f) || velocity_ != Vec2(0.0f))) {
        Vec2 position = c->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
                float v = velocity_[a];
                // Aims at the in-bounds position and carries the speed in v from frame to frame,
                // so a glide that runs over the edge turns smoothly into the spring. The floor
                // keeps the smoothing time above zero when elasticity is 0.
                position[a] = math::SmoothDamp(c->anchoredPosition[a], c->anchoredPosition[a] + offset[a], v,
                                               std::max(elasticity, 1e-4f), dt);
                if (std::fabs(v) < 1.0f) v = 0.0f;
                velocity_[a] = v;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135,
                // half a second leaves about 37% of the speed. Speeds below 1 unit per second are
                // cut to zero so the movement ends.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition);
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        const Vec2 newVelocity = (c->anchoredPosition - previousPosition_) / dt;
        // Blends towards the latest frame's speed, by 0.2 at a dt of 0.02, so one jerky frame
        // before release does not decide the glide.
        velocity_ = glm::mix(velocity_, newVelocity, math::Clamp01(dt * 10.0f));
    }
    // Updated outside drags too, so the first sample of a new drag measures one frame of movement
    // and not the distance since the last drag.
    previousPosition_ = c->anchoredPosition;
}

}  // namespace engine
