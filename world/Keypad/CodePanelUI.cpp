/*
 * Runs the code-entry panel: it collects digits, checks them against the current CodeLockable and
 * blocks entry for a time after too many wrong codes. OpenPanel binds a target, and the Press
 * operations edit or submit currentInput_. PressEnter either hands the right code to TryCode and
 * closes the panel, or starts CoErrorSequence. The error and lockout tasks share errorTask_, which
 * is stopped before another one starts. lockoutEndsAt_ holds the lockout's end in game time, so a
 * lockout outlives the closing of the panel.
 */
#include "world/Keypad/CodePanelUI.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Audio/AudioManager.h"
#include "run/Quest/QuestSystem.h"
#include "world/Keypad/CodeLockable.h"

using namespace engine;

ENGINE_COMPONENT(CodePanelUI) {
    type.Field("panelRoot", &CodePanelUI::panelRoot);
    type.Field("codeInputText", &CodePanelUI::codeInputText);
    type.Field("codeErrorText", &CodePanelUI::codeErrorText);
    type.Field("panelBackground", &CodePanelUI::panelBackground);
    type.Field("keypressAudio", &CodePanelUI::keypressAudio);
    type.Field("errorDots", &CodePanelUI::errorDots);
    type.Field("defaultDotColor", &CodePanelUI::defaultDotColor);
    type.Field("errorDotColor", &CodePanelUI::errorDotColor);
    type.Operation("ClosePanel", &CodePanelUI::ClosePanel);
    type.Operation("PressDigit", &CodePanelUI::PressDigit);
    type.Operation("PressClear", &CodePanelUI::PressClear);
    type.Operation("PressEnter", &CodePanelUI::PressEnter);
}

namespace {
constexpr Color kErrorTextColor{1, 0, 0, 1};
constexpr Color kLockoutBackground{1, 0, 0, 1};
}  // namespace

void CodePanelUI::Start() {
    // The background colour has to be read before ClosePanel runs, because ClosePanel paints
    // defaultBackgroundColor_ back onto the image.
    if (Image* bg = panelBackground.Get()) defaultBackgroundColor_ = bg->color;
    ClosePanel();
    PaintAllDots(defaultDotColor);
}

bool CodePanelUI::IsOpen() const {
    const GameObject* root = panelRoot.Get();
    return root && root->activeSelf();
}

bool CodePanelUI::LockoutRunning() const {
    // A negative end time means that no lockout is pending. With an end time of 130 this is true
    // at 120 and false from 130 on, though the field keeps 130 until EndLockout resets it.
    return lockoutEndsAt_ >= 0.0 && Time::time() < lockoutEndsAt_;
}

void CodePanelUI::OpenPanel(CodeLockable* target) {
    // A pending error reset belongs to the last opening; it must not clear what comes next.
    StopTask(errorTask_);
    currentTarget_ = target;
    currentInput_.clear();
    if (GameObject* root = panelRoot.Get()) root->SetActive(true);
    SetInputText("");
    if (LockoutRunning()) {
        // Reopening does not shorten a lockout: the keys stay dead for what is left of it.
        failedAttempts_ = maxAttempts;
        ShowError("SİSTEM KİLİTLENDİ!");
        PaintBackgroundRed();
        // Only the remainder is waited for: a lockout that ends at 130, reopened at 112, waits 18
        // seconds.
        errorTask_ = StartTask(CoLockout(static_cast<float>(lockoutEndsAt_ - Time::time())));
        return;
    }
    if (lockoutEndsAt_ >= 0.0) EndLockout();  // it ran out while the panel was closed
    failedAttempts_ = 0;
    HideError();
    RestoreBackground();
}

void CodePanelUI::ClosePanel() {
    // This also cuts off a running lockout wait before it reaches EndLockout; the stored end time
    // lets OpenPanel pick the lockout up again.
    StopTask(errorTask_);
    if (GameObject* root = panelRoot.Get()) root->SetActive(false);
    currentTarget_.Reset();
    currentInput_.clear();
    failedAttempts_ = LockoutRunning() ? maxAttempts : 0;
    HideError();
    SetInputText("");
    RestoreBackground();
}

void CodePanelUI::PressDigit(const std::string& digit) {
    // The length is checked before the digit is added, so once the input holds kMaxDigits
    // characters further presses are dropped without a sound.
    if (IsLockedOut() || currentInput_.size() >= kMaxDigits) return;
    currentInput_ += digit;
    SetInputText(currentInput_);
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayUI("keypad_enter_code");
    ClickSound();
}

void CodePanelUI::PressClear() {
    if (IsLockedOut()) return;
    currentInput_.clear();
    SetInputText("");
    HideError();
    ClickSound();
}

void CodePanelUI::PressEnter() {
    if (IsLockedOut()) return;
    ClickSound();
    CodeLockable* target = currentTarget_.Get();
    // With no target there is nothing to compare, so the press does not count as a failed attempt.
    if (!target) return;
    // Checked here before TryCode is called, so that a wrong code takes the panel's own error
    // path, which counts attempts, and not the lock's refusal message.
    if (currentInput_ == target->correctCode) {
        // TryCode receives a view of currentInput_, so it has to finish before ClosePanel clears
        // that string.
        target->TryCode(currentInput_);
        ClosePanel();
        return;
    }
    // Counted before the task starts, because CoErrorSequence picks the dot and decides on the
    // lockout from this number.
    ++failedAttempts_;
    // The newest wrong code owns the display: an older error's reset must not cut into it.
    StopTask(errorTask_);
    errorTask_ = StartTask(CoErrorSequence());
}

Task CodePanelUI::CoErrorSequence() {
    SetInputText("");
    ShowError("YANLIŞ ŞİFRE!");
    // The first failure colours the dot at index 0, the third the one at index 2. When there are
    // fewer dots than attempts, the later failures colour none.
    if (failedAttempts_ >= 1 && static_cast<size_t>(failedAttempts_) <= errorDots.size()) {
        if (Image* dot = errorDots[static_cast<size_t>(failedAttempts_ - 1)].Get())
            dot->color = errorDotColor;
    }
    AudioManager* audio = AudioManager::Instance.Get();
    if (audio) audio->PlayUI("keypad_wrong");
    // If maxAttempts is 3, the first and second failures clear the message after kErrorSeconds and
    // the third goes on to the lockout.
    if (failedAttempts_ < maxAttempts) {
        co_await WaitSeconds(kErrorSeconds);
        HideError();
        currentInput_.clear();
        SetInputText("");
        co_return;
    }
    if (QuestSystem* quests = QuestSystem::Instance.Get()) quests->FailQuest(CodeLockable::kQuestId);
    PaintBackgroundRed();
    ShowError("SİSTEM KİLİTLENDİ!");
    if ((audio = AudioManager::Instance.Get())) audio->PlayUI("keypad_wrong");
    // Stored before the wait, since closing the panel stops this task and the end time is then all
    // that is left of the lockout.
    lockoutEndsAt_ = Time::time() + kLockoutSeconds;
    co_await WaitSeconds(kLockoutSeconds);
    EndLockout();
}

Task CodePanelUI::CoLockout(float seconds) {
    co_await WaitSeconds(std::max(0.0f, seconds));
    EndLockout();
}

// The common end of a lockout, reached from CoErrorSequence, from CoLockout, or from OpenPanel
// when the time ran out while the panel was closed.
void CodePanelUI::EndLockout() {
    lockoutEndsAt_ = -1.0;
    currentInput_.clear();
    failedAttempts_ = 0;
    HideError();
    SetInputText("");
    RestoreBackground();
    PaintAllDots(defaultDotColor);
}

void CodePanelUI::SetInputText(const std::string& text) {
    if (Text* t = codeInputText.Get()) t->text = text;
}

void CodePanelUI::ShowError(const char* message) {
    Text* t = codeErrorText.Get();
    if (!t) return;
    t->text = message;
    t->color = kErrorTextColor;
    t->gameObject().SetActive(true);
}

void CodePanelUI::HideError() {
    // Hiding switches off the text's whole object and leaves the old message in it; ShowError sets
    // a new message before switching it on again.
    if (Text* t = codeErrorText.Get()) t->gameObject().SetActive(false);
}

void CodePanelUI::RestoreBackground() {
    // Relies on Start having stored the image's own colour.
    if (Image* bg = panelBackground.Get()) bg->color = defaultBackgroundColor_;
}

void CodePanelUI::PaintBackgroundRed() {
    if (Image* bg = panelBackground.Get()) bg->color = kLockoutBackground;
}

void CodePanelUI::PaintAllDots(const Color& color) {
    for (const Ref<Image>& dot : errorDots)
        if (Image* d = dot.Get()) d->color = color;
}

void CodePanelUI::ClickSound() {
    if (AudioSource* source = keypressAudio.Get()) source->Play();
}
