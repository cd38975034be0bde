/*
 * Turns pointer and selection events into a visual state and tints a graphic to match. The event
 * handlers merely record flags; Update derives the state from them again each frame through
 * ApplyTransition, which starts a fade when the target colour changes, and then advances that
 * fade. Changes to interactable, the colours or a canvas group are therefore picked up without a
 * notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ColorBlock::Reflect(StructBuilder<ColorBlock>& s) {
    s.Field("normalColor", &ColorBlock::normalColor);
    s.Field("highlightedColor", &ColorBlock::highlightedColor);
    s.Field("pressedColor", &ColorBlock::pressedColor);
    s.Field("selectedColor", &ColorBlock::selectedColor);
    s.Field("disabledColor", &ColorBlock::disabledColor);
    s.Field("colorMultiplier", &ColorBlock::colorMultiplier);
    s.Field("fadeDuration", &ColorBlock::fadeDuration);
}

const std::vector<std::pair<std::string, Selectable::Transition>>& EnumNames<Selectable::Transition>::Get() {
    static const std::vector<std::pair<std::string, Selectable::Transition>> names = {
        {"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint}};
    return names;
}

ENGINE_COMPONENT(Selectable) {
    type.Field("interactable", &Selectable::interactable);
    type.Field("transition", &Selectable::transition);
    type.Field("colors", &Selectable::colors);
    type.Field("targetGraphic", &Selectable::targetGraphic);
}

RectTransform& Selectable::rectTransform() {
    return *RectTransform::Of(gameObject());
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // An object without a RectTransform has no groups to consult, so its own flag decides.
    const RectTransform* rt = RectTransform::Find(gameObject());
    return !rt || CanvasGroup::GroupsAllowInteraction(*rt);
}

// The order of the tests is the priority. Pressed needs the pointer both down and inside, so
// sliding off while holding falls back to Selected or Normal, and sliding back shows Pressed
// again.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem::SetSelectedGameObject(&gameObject());
}

void Selectable::Awake() {
    RectTransform::Of(gameObject());
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // Hover and press start afresh, but selection can be asked of the event system, so it is
    // restored from there. The colour is applied at once, without a fade on appearing.
    pointerInside_ = pointerDown_ = false;
    hasSelection_ = EventSystem::currentSelectedGameObject() == &gameObject();
    ApplyTransition(true);
}

void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    // White removes the state colour from the graphic. Clearing applied_ makes the next
    // ApplyTransition set the tint again even if the target equals the last one.
    if (Graphic* g = targetGraphic.Get()) g->SetTint(Color::White());
    applied_ = false;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    Select();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Not guarded by IsInteractable, so a control that is switched off while held does not stay
    // pressed.
    pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // Hover is recorded even when not interactable, so the control can turn Highlighted as soon as
    // it is allowed again.
    pointerInside_ = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
}

void Selectable::OnSelect() {
    hasSelection_ = true;
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
}

Color Selectable::TargetTint(SelectionState state) const {
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    return c * colors.colorMultiplier;
}

void Selectable::ApplyTransition(bool instant) {
    Graphic* g = targetGraphic.Get();
    if (!g || transition != Transition::ColorTint) return;
    const Color target = TargetTint(currentSelectionState());
    // Update calls this every frame; without the comparison a running fade would restart each time
    // and not finish.
    if (applied_ && target == fadeTo_) return;
    applied_ = true;
    if (instant || colors.fadeDuration <= 0.0f) {
        fading_ = false;
        fadeTo_ = target;
        g->SetTint(target);
        return;
    }
    // Starts from the tint now on the graphic, so a state change in the middle of a fade continues
    // without a jump.
    fadeFrom_ = g->tint();
    fadeTo_ = target;
    fadeElapsed_ = 0;
    fading_ = true;
}

void Selectable::Update() {
    // Comes first so that a fade begun in this frame also advances in it.
    ApplyTransition(false);
    if (!fading_) return;
    Graphic* g = targetGraphic.Get();
    if (!g) {
        fading_ = false;
        return;
    }
    fadeElapsed_ += Time::unscaledDeltaTime();
    // With a duration of 0.1, an elapsed 0.025 gives t = 0.25. Clamping makes a long frame land
    // exactly on fadeTo_.
    const float t = math::Clamp01(fadeElapsed_ / colors.fadeDuration);
    g->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
    if (t >= 1.0f) fading_ = false;
}

}  // namespace engine
