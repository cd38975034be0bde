// ContentSizeFitter: sizes its own rectangle to what its content reports (a label's text, a
// layout group's children): the minimum or the preferred size, per axis.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class ContentSizeFitter final : public Behaviour, public ILayoutSelfController {
public:
    enum class FitMode : int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool IsLayoutActive() const override { return isActiveAndEnabled(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void Fit(int axis, FitMode mode);
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<ContentSizeFitter::FitMode> {
    static const std::vector<std::pair<std::string, ContentSizeFitter::FitMode>>& Get();
};

}  // namespace engine
