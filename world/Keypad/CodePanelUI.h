// CodePanelUI: the scene's one on-screen keypad. The player types up to six digits and presses
// enter; a wrong code shows an error for 1 s (game time) and marks a dot, and the third wrong code
// since the panel was opened fails the keypad's quest and locks the keys for 10 s (game time).
// The lockout runs its full length even when the panel is closed and opened again, and a pending
// error reset never clears what is typed after the panel was reopened.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Text;
}  // namespace engine

class CodeLockable;

class CodePanelUI : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panelRoot;  // shown while the panel is open
    engine::Ref<engine::Text> codeInputText;
    engine::Ref<engine::Text> codeErrorText;
    engine::Ref<engine::Image> panelBackground;      // optional; red during the lockout
    engine::Ref<engine::AudioSource> keypressAudio;  // optional click on every key
    std::vector<engine::Ref<engine::Image>> errorDots;
    engine::Color defaultDotColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color errorDotColor{1.0f, 0.0f, 0.0f, 1.0f};

    static constexpr int maxAttempts = 3;
    static constexpr size_t kMaxDigits = 6;
    static constexpr float kErrorSeconds = 1.0f;     // game time
    static constexpr float kLockoutSeconds = 10.0f;  // game time

    void Start() override;

    void OpenPanel(CodeLockable* target);
    void ClosePanel();
    // `digit` is the one-character text of the pressed key.
    void PressDigit(const std::string& digit);
    void PressClear();
    void PressEnter();

    bool IsOpen() const;
    bool IsLockedOut() const { return failedAttempts() >= maxAttempts; }
    CodeLockable* currentTarget() const { return currentTarget_.Get(); }
    const std::string& currentInput() const { return currentInput_; }
    int failedAttempts() const { return failedAttempts_; }

private:
    engine::Task CoErrorSequence();
    engine::Task CoLockout(float seconds);
    void SetInputText(const std::string& text);
    void ShowError(const char* message);
    void HideError();
    void RestoreBackground();
    void PaintBackgroundRed();
    void PaintAllDots(const engine::Color& color);
    void ClickSound();
    void EndLockout();
    bool LockoutRunning() const;

    engine::Ref<CodeLockable> currentTarget_;
    std::string currentInput_;
    int failedAttempts_ = 0;
    engine::Color defaultBackgroundColor_{1, 1, 1, 1};
    engine::TaskHandle errorTask_;
    double lockoutEndsAt_ = -1.0;  // game time the lockout ends; negative: no lockout
};
