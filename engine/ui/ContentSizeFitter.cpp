/*
 * Resizes its own rectangle to the minimum or preferred size that LayoutUtility reports for it. It
 * registers with the RectTransform as a layout part, and the two SetLayout calls then handle one
 * axis each through Fit.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Reflection.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const std::vector<std::pair<std::string, ContentSizeFitter::FitMode>>&
EnumNames<ContentSizeFitter::FitMode>::Get() {
    static const std::vector<std::pair<std::string, ContentSizeFitter::FitMode>> names = {
        {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
        {"MinSize", ContentSizeFitter::FitMode::MinSize},
        {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}};
    return names;
}

ENGINE_COMPONENT(ContentSizeFitter) {
    type.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    type.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::Awake() {
    RectTransform::Of(gameObject())->RegisterLayoutPart(*this, nullptr, this);
}

void ContentSizeFitter::OnDestroy() {
    if (RectTransform* rt = RectTransform::Find(gameObject())) rt->UnregisterLayoutPart(*this);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    Fit(0, horizontalFit);
}

void ContentSizeFitter::SetLayoutVertical() {
    Fit(1, verticalFit);
}

// `axis` is 0 for horizontal and 1 for vertical, and is cast straight to RectTransform::Axis, so
// that enum must keep the same numbering.
void ContentSizeFitter::Fit(int axis, FitMode mode) {
    // An unconstrained axis is left untouched, so a size set by hand or by other code survives.
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rt = RectTransform::Of(gameObject());
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

}  // namespace engine
