// InputField: a one-line text entry. Clicking it starts editing; typed text (EventSystem::
// InjectText) is appended, Backspace removes the last character, Return or clicking elsewhere
// ends editing and raises onEndEdit. `characterLimit` counts characters (0: no limit);
// IntegerNumber accepts digits and a leading minus only. The label shows the text with a blinking
// caret (real time) while editing; the placeholder shows while the text is empty.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

class InputField final : public Selectable, public ISubmitHandler, public ITextInputHandler {
public:
    enum class ContentType : int32_t { Standard = 0, IntegerNumber = 1 };

    std::string text;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    EventList<std::string> onValueChanged;
    EventList<std::string> onEndEdit;

    bool isFocused() const { return focused_; }
    // Replaces the text (validated and limited) and raises onValueChanged on a change.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnSubmit() override;
    void OnTextInput(std::string_view utf8) override;

    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    std::string Validate(std::string_view candidate) const;
    void Assign(std::string value, bool sendCallback);
    void RefreshLabel();

    bool focused_ = false;
    float caretTime_ = 0;
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<InputField::ContentType> {
    static const std::vector<std::pair<std::string, InputField::ContentType>>& Get();
};

}  // namespace engine
