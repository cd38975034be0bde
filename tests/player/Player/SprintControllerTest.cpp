/*
 * Checks a sprint from the button press to the end of its cooldown. The press sets a boost on the
 * speed applier and disables the button; the sprint runs for 2 s of game time, and 60 s of real
 * time must then pass before the button works again. Build lays out the button, the circle and the
 * countdown label and connects them before its Step starts the scene. Switching the object off
 * cuts a sprint short, while the cooldown goes on by the clock.
 */
#include "player/Player/SprintController.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/player/PlayerRig.h"

using namespace engine;
using namespace playertest;

namespace {

class Sprint : public PlayerTest {
protected:
    void Build() {
        GameObject* hud = GameObject::Create("HUD");
        RectTransform::Of(*hud);
        hud->AddComponent<Canvas>();
        GameObject* buttonGo = GameObject::Create("SprintButton", &hud->transform());
        RectTransform::Of(*buttonGo);
        buttonGo->AddComponent<Image>();
        button = buttonGo->AddComponent<Button>();
        GameObject* circleGo = GameObject::Create("Cooldown", &buttonGo->transform());
        RectTransform::Of(*circleGo);
        circle = circleGo->AddComponent<Image>();
        circle->type = Image::Type::Filled;
        GameObject* textGo = GameObject::Create("Countdown", &buttonGo->transform());
        RectTransform::Of(*textGo);
        text = textGo->AddComponent<Text>();
        // Gives scene start something to put away: the label must not show before the first
        // cooldown.
        text->text = "stale";
        sprint = GameObject::Create("Sprint")->AddComponent<SprintController>();
        sprint->sprintButton = button;
        sprint->cooldownCircle = circle;
        sprint->countdownText = text;
        applier = GameObject::Create("SpeedApplier")->AddComponent<SpeedApplier>();
        // Scene start runs here and resets the circle and the label, so the references have to be
        // in place by now.
        Step();
    }
    // Frames of 1/60 s until `seconds` of real time have passed.
    void Run(float seconds) { Step(static_cast<int>(std::lround(seconds * 60.0f))); }

    Button* button = nullptr;
    Image* circle = nullptr;
    Text* text = nullptr;
    SprintController* sprint = nullptr;
    SpeedApplier* applier = nullptr;
};

TEST_F(Sprint, ButtonStartsASprintThenACooldownCountingWholeSecondsDown) {
    Build();
    EXPECT_TRUE(button->interactable);
    EXPECT_FALSE(text->gameObject().activeSelf()) << "scene start clears the countdown";
    EXPECT_EQ(circle->fillAmount, 0.0f);

    button->Press();
    EXPECT_TRUE(sprint->isSprinting);
    EXPECT_FALSE(button->interactable);
    EXPECT_FLOAT_EQ(applier->sprintBoost, 1.6f);

    // 117 frames stop just short of the 2 s. The next 6 reach 2.05 s, which is 0.05 s into the
    // cooldown, and the 59.95 s left round up to 60.
    Run(1.95f);
    EXPECT_TRUE(sprint->isSprinting);
    Run(0.1f);
    EXPECT_FALSE(sprint->isSprinting);
    EXPECT_TRUE(sprint->isCooling);
    EXPECT_FLOAT_EQ(applier->sprintBoost, 1.0f);
    EXPECT_EQ(text->text, "60") << "whole seconds left, rounded up";
    EXPECT_TRUE(text->gameObject().activeSelf());
    EXPECT_FALSE(button->interactable);

    Run(30.0f);
    EXPECT_EQ(text->text, "30");
    // The circle fills as time passes: about 30.05 of 60 s are gone, which is half.
    EXPECT_NEAR(circle->fillAmount, 0.5f, 0.02f);
    // Now 59.55 s are gone and the 0.45 s left show as 1, not 0. The 0.6 s that follow go past the
    // end.
    Run(29.5f);
    EXPECT_EQ(text->text, "1");
    EXPECT_GT(circle->fillAmount, 0.98f);
    Run(0.6f);
    EXPECT_FALSE(sprint->isCooling);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(circle->fillAmount, 0.0f);
    EXPECT_FALSE(text->gameObject().activeSelf());
}

TEST_F(Sprint, PressesDuringTheSprintOrTheCooldownAreIgnored) {
    Build();
    sprint->OnSprintButton();
    Run(1.0f);
    sprint->OnSprintButton();
    // This is 2.1 s after the first press, so the sprint is over. Had the second press restarted
    // it, it would last until 3 s.
    Run(1.1f);
    EXPECT_FALSE(sprint->isSprinting) << "the second press did not lengthen the sprint";
    ASSERT_TRUE(sprint->isCooling);
    sprint->OnSprintButton();
    Step();
    EXPECT_FALSE(sprint->isSprinting);
    // The cooldown's own task is the only one running, so the ignored presses started none beside
    // it.
    EXPECT_EQ(sprint->RunningTaskCount(), 1u);
}

TEST_F(Sprint, PausedGameHoldsTheSprintWhileTheCooldownKeepsCounting) {
    Build();
    sprint->OnSprintButton();
    Time::SetTimeScale(0.0f);
    Run(5.0f);
    EXPECT_TRUE(sprint->isSprinting) << "the sprint runs on game time";
    Time::SetTimeScale(1.0f);
    Run(2.1f);
    ASSERT_TRUE(sprint->isCooling);
    Time::SetTimeScale(0.0f);
    // About 0.1 s of the cooldown ran before this pause, so 20 s more leave 39.9 s, shown as 40.
    Run(20.0f);
    EXPECT_EQ(text->text, "40") << "the cooldown runs on real time";
    Time::SetTimeScale(1.0f);
}

// Repaired: switching the sprint's object off mid-sprint stopped its task but left isSprinting set
// (the button dead for good) and the boost at 1.6 (sprint speed for good).
TEST_F(Sprint, SwitchingItsObjectOffMidSprintEndsTheSprintAndItsBoost) {
    Build();
    sprint->OnSprintButton();
    Step();
    ASSERT_FLOAT_EQ(applier->sprintBoost, 1.6f);
    sprint->gameObject().SetActive(false);
    // No task runs while the object is off, so the cooldown cannot depend on one to count; the
    // time that has passed is made up for when the object comes back.
    EXPECT_EQ(sprint->RunningTaskCount(), 0u);
    EXPECT_FALSE(sprint->isSprinting);
    EXPECT_FLOAT_EQ(applier->sprintBoost, 1.0f);
    EXPECT_TRUE(sprint->isCooling) << "the sprint was used: its cooldown begins";
    Run(30.0f);
    sprint->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(text->text, "30") << "the cooldown counted the real time spent off";
    // The 30 s spent off, one frame and these 30.1 s add up to just over 60 s since the
    // switch-off, which is when the cooldown began.
    Run(30.1f);
    EXPECT_FALSE(sprint->isCooling);
    EXPECT_TRUE(button->interactable);
    button->Press();
    EXPECT_TRUE(sprint->isSprinting);
    EXPECT_FLOAT_EQ(applier->sprintBoost, 1.6f);
}

TEST_F(Sprint, ACooldownThatRanOutWhileSwitchedOffEndsWhenSwitchedOn) {
    Build();
    sprint->OnSprintButton();
    Run(2.1f);
    ASSERT_TRUE(sprint->isCooling);
    sprint->gameObject().SetActive(false);
    Run(70.0f);
    // Nothing updates the state while the object is off, so isCooling stays set even after 70 s.
    // Switching on settles it within the call, with no Step in between.
    EXPECT_TRUE(sprint->isCooling);
    sprint->gameObject().SetActive(true);
    EXPECT_FALSE(sprint->isCooling);
    EXPECT_TRUE(button->interactable);
    EXPECT_FALSE(text->gameObject().activeSelf());
}

TEST_F(Sprint, CooldownLabelShowsOnlyWhileTheButtonIsDisabled) {
    Build();
    // The fill is clamped to the range 0 to 1, so 1.7 gives 1 and the -1 below gives 0. The second
    // argument says whether the button is usable; while it is true the label stays hidden, even
    // with a text to show.
    sprint->SetCooldownUI(1.7f, true, "12");
    EXPECT_EQ(circle->fillAmount, 1.0f);
    EXPECT_FALSE(text->gameObject().activeSelf());
    sprint->SetCooldownUI(-1.0f, false, "");
    EXPECT_EQ(circle->fillAmount, 0.0f);
    EXPECT_FALSE(text->gameObject().activeSelf());
    sprint->SetCooldownUI(0.25f, false, "9");
    EXPECT_TRUE(text->gameObject().activeSelf());
    EXPECT_EQ(text->text, "9");
}

}  // namespace
