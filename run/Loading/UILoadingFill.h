// UILoadingFill: a progress bar. A filled image moves smoothly toward `targetProgress` (0..1) on
// real time, so it runs while game time is stopped; it can also fill itself over a set time for
// panels with no real progress to show. The image is the bar's own, or the first one under its
// child "FG", "Foreground" or the bar itself; without one the bar does nothing and counts as full.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"

namespace engine {
class Image;
}

class UILoadingFill : public engine::Behaviour {
public:
    enum class FillStyle : int32_t { Horizontal = 0, Vertical = 1, Radial360 = 2 };
    enum class HorizontalOrigin : int32_t { Left = 0, Right = 1 };
    enum class VerticalOrigin : int32_t { Bottom = 0, Top = 1 };
    enum class RadialOrigin : int32_t { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    engine::Ref<engine::Image> redFilledImage;
    float targetProgress = 0;
    FillStyle fillStyle = FillStyle::Horizontal;
    HorizontalOrigin horizontalOrigin = HorizontalOrigin::Left;
    VerticalOrigin verticalOrigin = VerticalOrigin::Bottom;
    RadialOrigin radialOrigin = RadialOrigin::Bottom;
    bool radialClockwise = true;
    bool smooth = true;
    float smoothTime = 0.12f;  // seconds of real time
    bool autoPlayOnEnable = false;
    float autoDuration = 1.2f;  // seconds of real time
    float autoDelay = 0;        // seconds of real time
    bool autoResetOnEnable = true;

    void SetProgress01(float value);
    // No image, or its fill has reached 0.999.
    bool IsComplete() const;
    void StartAutoPlay(float duration, float delay);
    void StopAutoPlay();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Task CoAutoPlay();
    float velocity_ = 0;
    engine::TaskHandle autoPlay_;
};

namespace engine {
template <class E>
struct EnumNames;
template <>
struct EnumNames<UILoadingFill::FillStyle> {
    static const std::vector<std::pair<std::string, UILoadingFill::FillStyle>>& Get();
};
}  // namespace engine
