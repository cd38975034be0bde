// Slider: a value between minValue and maxValue, set by pressing or dragging along the slider.
// The fill rectangle stretches from the start to the value (or a filled image's fillAmount
// follows it) and the handle sits at the value. Drags map the pointer into the handle's parent
// rectangle (the slide area), or the fill's parent, or the slider's own rectangle.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    EventList<float> onValueChanged;

    // Sets the value (clamped, rounded for whole numbers) and raises onValueChanged on a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    // Moves the fill and handle to the current value.
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void OnEnable() override;
    void Update() override;

private:
    void Set(float v, bool sendCallback);
    float ClampValue(float v) const;
    void UpdateDrag(const PointerEventData& eventData);
    int axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<Slider::Direction> {
    static const std::vector<std::pair<std::string, Slider::Direction>>& Get();
};

}  // namespace engine
