/*
 * Keeps one line of text in step with its label, placeholder and listeners. After Awake, changes
 * made by these methods end in Assign, which stores the text, redraws the label and may raise
 * onValueChanged; text from outside goes through Validate first. The focused_ flag gates typing,
 * Backspace and the caret: ActivateInputField sets it, and submit, deselect and disable clear it
 * through DeactivateInputField.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

const std::vector<std::pair<std::string, InputField::ContentType>>&
EnumNames<InputField::ContentType>::Get() {
    static const std::vector<std::pair<std::string, InputField::ContentType>> names = {
        {"Standard", InputField::ContentType::Standard},
        {"IntegerNumber", InputField::ContentType::IntegerNumber}};
    return names;
}

ENGINE_COMPONENT_DERIVED(InputField, Selectable) {
    type.Field("text", &InputField::text);
    type.Field("characterLimit", &InputField::characterLimit);
    type.Field("contentType", &InputField::contentType);
    type.Field("textComponent", &InputField::textComponent);
    type.Field("placeholder", &InputField::placeholder);
    type.Field("onValueChanged", &InputField::onValueChanged);
    type.Field("onEndEdit", &InputField::onEndEdit);
    type.Operation("SetText", &InputField::SetText);
    type.Operation("SetTextWithoutNotify", &InputField::SetTextWithoutNotify);
}

// Dropped characters do not count towards the limit, and the minus test looks at characters kept
// so far. With IntegerNumber and a limit of 3, "a-1-23" loses the "a", keeps "-1", drops the
// second minus, keeps "2" and stops: "-12".
std::string InputField::Validate(std::string_view candidate) const {
    std::string out;
    size_t count = 0;
    size_t pos = 0;
    const std::string clean = Utf8::Sanitize(candidate);
    while (pos < clean.size()) {
        const char32_t cp = Utf8::Decode(clean, pos);
        // Skipping with continue is enough here because Decode has already moved pos past the
        // character.
        if (cp == U'\n' || cp == U'\r' || cp == U'\t' || cp < 0x20) continue;
        if (contentType == ContentType::IntegerNumber) {
            const bool digit = cp >= U'0' && cp <= U'9';
            const bool sign = cp == U'-' && count == 0;
            if (!digit && !sign) continue;
        }
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        Utf8::Append(out, cp);
        ++count;
    }
    return out;
}

// An equal value raises no event but still rewrites the label. On a change the label is refreshed
// before the callback, so listeners find text and label in agreement.
void InputField::Assign(std::string value, bool sendCallback) {
    if (value == text) {
        RefreshLabel();
        return;
    }
    text = std::move(value);
    RefreshLabel();
    if (sendCallback) onValueChanged.Invoke(text);
}

void InputField::SetText(std::string_view value) {
    Assign(Validate(value), true);
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    Assign(Validate(value), false);
}

void InputField::Awake() {
    Selectable::Awake();
    // What the player types is shown as typed, never read as markup.
    if (Text* t = textComponent.Get()) t->supportRichText = false;
    // The initial text obeys the same filter and limit as typed text, but no event is raised for
    // it.
    text = Validate(text);
    RefreshLabel();
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    // Zero lies in the visible half of the blink cycle, so the caret shows at once.
    caretTime_ = 0;
    RefreshLabel();
}

void InputField::DeactivateInputField() {
    // Submit, deselect and disable can follow one another; this check makes onEndEdit fire once
    // per edit. The flag is cleared before the event, so a listener that calls back in returns
    // here.
    if (!focused_) return;
    focused_ = false;
    RefreshLabel();
    onEndEdit.Invoke(text);
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // Lets a press resume editing in a field that is still selected after OnSubmit ended the edit.
    if (IsInteractable()) ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnSubmit() {
    if (focused_) {
        DeactivateInputField();
    } else {
        ActivateInputField();
    }
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!focused_ || !IsInteractable()) return;
    // The joined string is validated as a whole, so the limit and the leading minus are judged
    // against existing text. With a limit of 5, "1234" plus "567" gives "12345".
    Assign(Validate(text + std::string(utf8)), true);
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (focused_ && Input::GetKeyDown(KeyCode::Backspace) && !text.empty()) {
        // Remove the last code point, not the last byte.
        size_t pos = 0, last = 0;
        // Leaves last at the start of the final code point: for "aé" (3 bytes) it ends at 1, and
        // "a" remains.
        while (pos < text.size()) {
            last = pos;
            Utf8::Decode(text, pos);
        }
        Assign(text.substr(0, last), true);
    }
    if (focused_) {
        caretTime_ += Time::unscaledDeltaTime();
        // The caret depends on elapsed time, so the label is rebuilt every frame while editing.
        RefreshLabel();
    }
}

void InputField::RefreshLabel() {
    if (Text* t = textComponent.Get()) {
        // The caret blinks twice a second while editing.
        const bool caret = focused_ && std::fmod(caretTime_, 1.0f) < 0.5f;
        t->text = caret ? text + "|" : text;
    }
    // Focus hides the placeholder even when the text is still empty.
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty() && !focused_);
}

}  // namespace engine
