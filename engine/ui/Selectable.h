// Selectable: the base of the controls a player presses (Button, Toggle, Slider, Dropdown,
// InputField). It tracks hover, press and selection, and tints its target graphic with the colour
// of its state: normal, highlighted (pointer over), pressed, selected or disabled. A selectable is
// interactable when its own flag is set and no canvas group above it forbids interaction; one that
// is not ignores what it receives. Colour fades run on real time.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;
class RectTransform;
template <class T>
class StructBuilder;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // real seconds
    static void Reflect(StructBuilder<ColorBlock>& s);
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition : int32_t { None = 0, ColorTint = 1 };
    enum class SelectionState : int32_t {
        Normal = 0,
        Highlighted = 1,
        Pressed = 2,
        Selected = 3,
        Disabled = 4
    };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // none: the graphic on this object

    // The own flag and every canvas group above allow interaction.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool IsPointerInside() const { return pointerInside_; }
    bool IsPointerDown() const { return pointerDown_; }
    bool HasSelection() const { return hasSelection_; }
    // Makes this the event system's selected object.
    void Select();
    RectTransform& rectTransform();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    Selectable() = default;
    // Applies the state's colour to the target graphic, at once or fading over fadeDuration.
    void ApplyTransition(bool instant);

private:
    Color TargetTint(SelectionState state) const;

    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeElapsed_ = 0;
    bool fading_ = false;
    bool applied_ = false;
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<Selectable::Transition> {
    static const std::vector<std::pair<std::string, Selectable::Transition>>& Get();
};

}  // namespace engine
