// The invisibility ability's timers on real time, its own texts and button, the HUD widget, and the
// state the enemy's senses read.
#include "meta/Invisibility/InvisibilityAbility.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Prefab.h"
#include "engine/core/Prefs.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/Invisibility/InvisibilityButtonUI.h"
#include "player/Player/PlayerUpgrades.h"
#include "support/CaseName.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

// Gives each test a canvas and helpers that build the ability, store its upgrade level and run
// time in fixed 0.02 s frames. Tolerances and margins in the tests are therefore a few hundredths
// of a second: an expiry is noticed on a frame, not at its exact moment.
class InvisibilityTest : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }
    // The durations are assigned while the player is inactive, so the ability is first enabled
    // with them in place.
    InvisibilityAbility* Ability(float active = 4, float cooldown = 12) {
        GameObject* player = GameObject::Create("Player");
        player->SetActive(false);
        auto* a = player->AddComponent<InvisibilityAbility>();
        a->baseActiveSeconds = active;
        a->baseCooldownSeconds = cooldown;
        player->SetActive(true);
        return a;
    }
    // The level is stored before the component exists, so it is there whenever PlayerUpgrades
    // reads it. Durations calls this before it creates the ability.
    void Upgrades(int32_t invisLevel) {
        Prefs::SetInt(PlayerUpgrades::K_INVIS, invisLevel);
        GameObject::Create("Upgrades")->AddComponent<PlayerUpgrades>();
    }
    // Runs `seconds` of real time in 0.02 s frames.
    void Run(float seconds) { Step(static_cast<int>(std::lround(seconds / 0.02f)), 0.02f); }

    Canvas* canvas = nullptr;
};

// The expected times are written out rather than computed, because the floors make them differ
// from the plain formula in two of the cases.
struct DurationCase {
    std::string name;
    int32_t level;
    float active, cooldown;
    float expectedActive, expectedCooldown;
};

class Durations : public InvisibilityTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(Durations, LastsByUpgradeLevelThenCoolsDown) {
    const DurationCase& c = GetParam();
    Upgrades(c.level);
    InvisibilityAbility* a = Ability(c.active, c.cooldown);
    // Each level adds 15 % of the base: level 1 gives 4 * 1.15 = 4.6 s and level 10 gives 4 * 2.5
    // = 10 s. ActiveDuration does not include the floor, so a base of 0 is still reported as 0
    // although the activation then lasts 0.05 s.
    EXPECT_NEAR(a->ActiveDuration(), c.active * (1 + 0.15f * c.level), 1e-4f);
    ASSERT_TRUE(a->TryActivate());
    EXPECT_TRUE(a->IsActive());
    EXPECT_TRUE(a->IsNoiseReduced());
    EXPECT_FLOAT_EQ(a->CurrentNoiseMultiplier(), 0.25f);
    EXPECT_FALSE(a->TryActivate()) << "a press while invisible is ignored";
    // Stops two frames short of the end, and the next run goes two frames past it. For the 0.05 s
    // case this first run is at most one frame, still inside the active time.
    Run(c.expectedActive - 0.04f);
    EXPECT_TRUE(a->IsActive());
    Run(0.08f);
    EXPECT_FALSE(a->IsActive());
    EXPECT_FALSE(a->IsNoiseReduced());
    EXPECT_FLOAT_EQ(a->CurrentNoiseMultiplier(), 1.0f);
    // The cooldown starts by itself when the active time ends, so about 0.04 s of it has already
    // gone; 0.07 leaves room for one more frame.
    EXPECT_NEAR(a->CooldownRemaining(), c.expectedCooldown, 0.07f);
    EXPECT_FALSE(a->TryActivate()) << "cooling";
    Run(c.expectedCooldown + 0.06f);
    EXPECT_TRUE(a->IsReady());
}

// The upgrade lengthens only the active time: the cooldown stays 12 s at level 10. A zero cooldown
// is raised to 0.5 s and a zero active time to 0.05 s. The names contain spaces, which GoogleTest
// does not accept in test names, so they go through CaseName.
INSTANTIATE_TEST_SUITE_P(
    Table, Durations,
    ::testing::Values(DurationCase{"Level 0", 0, 4, 12, 4, 12}, DurationCase{"Level 1", 1, 4, 12, 4.6f, 12},
                      DurationCase{"Level 10", 10, 4, 12, 10, 12},
                      DurationCase{"No cooldown still half a second", 0, 4, 0, 4, 0.5f},
                      DurationCase{"No active time still a moment", 0, 0, 12, 0.05f, 12}),
    testsupport::CaseName());

TEST_F(InvisibilityTest, RunsOutOnRealTimeWhileTheGameIsPaused) {
    InvisibilityAbility* a = Ability();
    a->Activate();
    // Stops game time; the 4 s and the 12 s below can then pass only on unscaled time. The scale
    // is global, so it is put back at the end.
    Time::SetTimeScale(0);
    Run(4.1f);
    EXPECT_FALSE(a->IsActive());
    Run(12.1f);
    EXPECT_TRUE(a->IsReady());
    Time::SetTimeScale(1);
}

TEST_F(InvisibilityTest, TheNoiseFactorIsKeptWithinItsBounds) {
    InvisibilityAbility* a = Ability();
    // The factor is held between 0.01 and 1: a setting of 0 still leaves a trace of noise, and 3
    // cannot make the player louder than when visible.
    a->noiseMulWhileInvisible = 0;
    a->Activate();
    EXPECT_FLOAT_EQ(a->CurrentNoiseMultiplier(), 0.01f);
    // Back to ready, since a second Activate during the first would be ignored and could hide the
    // new setting.
    a->ForceCancel();
    a->noiseMulWhileInvisible = 3;
    a->Activate();
    EXPECT_FLOAT_EQ(a->CurrentNoiseMultiplier(), 1.0f);
}

TEST_F(InvisibilityTest, SwitchingThePlayerOffAndOnKeepsTheCooldown) {
    InvisibilityAbility* a = Ability();
    a->Activate();
    // Ending early starts the full 12 s cooldown at once, whatever active time was left.
    a->Deactivate();
    Run(2);
    a->gameObject().SetActive(false);
    // 6 s pass while the player is off. Had they counted, about 4 s would remain instead of the 10
    // left after Run(2).
    Step(300, 0.02f);
    a->gameObject().SetActive(true);
    EXPECT_NEAR(a->CooldownRemaining(), 10.0f, 0.03f) << "it does not run while the object is off";
    EXPECT_FALSE(a->IsReady());
}

TEST_F(InvisibilityTest, ForceCancelReturnsToReadyFromAnyState) {
    InvisibilityAbility* a = Ability();
    a->Activate();
    a->ForceCancel();
    EXPECT_TRUE(a->IsReady());
    a->Activate();
    // Deactivate leads into the cooldown, so the second cancel starts from cooling where the first
    // started from active.
    a->Deactivate();
    a->ForceCancel();
    EXPECT_TRUE(a->IsReady());
    EXPECT_FLOAT_EQ(a->Charge01(), 1.0f);
}

TEST_F(InvisibilityTest, ItsOwnWidgetsShowTheStateAndTimeLeft) {
    GameObject* player = GameObject::Create("Player");
    player->SetActive(false);
    auto* a = player->AddComponent<InvisibilityAbility>();
    // Longer than a minute, to show that this text keeps to seconds where the HUD widget would
    // switch to minutes.
    a->baseCooldownSeconds = 75;
    RectTransform* b = MakeRect("Button", *canvas, {0, 0}, {100, 100});
    Add<Image>(b);
    a->button = Add<Button>(b);
    a->cooldownFill = Add<Image>(MakeRect("Fill", *canvas, {300, 200}));
    a->cooldownText = Add<Text>(MakeRect("Time", *canvas, {300, 0}));
    a->activeLabel = Add<Text>(MakeRect("Active", *canvas, {300, -200}));
    player->SetActive(true);
    EXPECT_FALSE(a->activeLabel->gameObject().activeSelf());
    EXPECT_EQ(a->cooldownText->text, "");
    EXPECT_TRUE(a->button->interactable);

    Tap({400, 300});
    EXPECT_TRUE(a->IsActive()) << "its button activates it";
    EXPECT_TRUE(a->activeLabel->gameObject().activeSelf());
    EXPECT_FALSE(a->button->interactable);
    a->ForceCancel();

    a->Activate();
    Run(1);
    EXPECT_EQ(a->cooldownText->text, "3.0s");
    // The fill grows with the time spent: 1 s of the 4 active seconds gives 0.25, and 37.5 s of
    // the 75 s cooldown gives 0.5 further down.
    EXPECT_NEAR(a->cooldownFill->fillAmount, 0.25f, 0.01f);
    // Together with the first second this is 4.02 s, one frame past the end, so the cooldown text
    // still rounds to 75.0.
    Run(3.02f);
    EXPECT_FALSE(a->IsActive());
    EXPECT_FALSE(a->activeLabel->gameObject().activeSelf());
    EXPECT_EQ(a->cooldownText->text, "75.0s") << "seconds, not minutes, in the ability's own text";
    Run(37.5f);
    EXPECT_NEAR(a->cooldownFill->fillAmount, 0.5f, 0.01f);
    Run(38);
    EXPECT_EQ(a->cooldownText->text, "");
    EXPECT_TRUE(a->button->interactable);
}

TEST_F(InvisibilityTest, FormatsSecondsAsMinutesFromAMinuteOn) {
    EXPECT_EQ(InvisibilityButtonUI::FormatSeconds(75), "01:15");
    EXPECT_EQ(InvisibilityButtonUI::FormatSeconds(60), "01:00");
    // The format is chosen by the unrounded value: 59.96 is below 60, so it keeps the seconds form
    // and only then rounds to 60.0.
    EXPECT_EQ(InvisibilityButtonUI::FormatSeconds(59.96f), "60.0s");
    // 7.25 is exact in binary, and the tie goes up to 7.3; rounding half to even would give 7.2.
    EXPECT_EQ(InvisibilityButtonUI::FormatSeconds(7.25f), "7.3s");
    EXPECT_EQ(InvisibilityButtonUI::FormatSeconds(-2), "0.0s");
}

class HudButton : public InvisibilityTest {
protected:
    void SetUp() override {
        InvisibilityTest::SetUp();
        on = std::make_shared<Texture>();
        off = std::make_shared<Texture>();
        // Created before the widget is switched on, so there is an ability for it to find. The 75
        // s cooldown takes the status text through both of its formats.
        ability = Ability(4, 75);
        RectTransform* rt = MakeRect("InvisibilityButton", *canvas, {0, 0}, {120, 120});
        rt->gameObject().SetActive(false);
        icon = Add<Image>(rt);
        // A tint other than white shows whether dimming touches the colour or only the alpha.
        icon->color = {0.8f, 0.7f, 1.0f, 1.0f};
        button = Add<Button>(rt);
        ui = Add<InvisibilityButtonUI>(rt);
        ui->radialImage = Add<Image>(MakeRect("Dial", *rt));
        // The dial and the text must not take the tap meant for the button they belong to.
        ui->radialImage->raycastTarget = false;
        ui->statusText = Add<Text>(MakeRect("Status", *rt, {0, 200}));
        ui->statusText->raycastTarget = false;
        ui->spriteOn = AssetRef<Texture>(on);
        ui->spriteOff = AssetRef<Texture>(off);
        rt->gameObject().SetActive(true);
        Step();
    }
    // Two blank textures, told apart only by address.
    std::shared_ptr<Texture> on, off;
    InvisibilityAbility* ability = nullptr;
    Image* icon = nullptr;
    Button* button = nullptr;
    InvisibilityButtonUI* ui = nullptr;
};

TEST_F(HudButton, FindsTheAbilityAndSetsUpItsDial) {
    // The ability, the button and the state image were not assigned in SetUp; the widget has to
    // find them by itself.
    EXPECT_EQ(ui->ability.Get(), ability);
    EXPECT_EQ(ui->triggerButton.Get(), button);
    EXPECT_EQ(ui->stateImage.Get(), icon);
    EXPECT_EQ(ui->radialImage->type, Image::Type::Filled);
    EXPECT_EQ(ui->radialImage->fillMethod, Image::FillMethod::Radial360);
    EXPECT_EQ(ui->radialImage->fillOrigin, 2);
    EXPECT_FLOAT_EQ(ui->radialImage->fillAmount, 1.0f);
    EXPECT_EQ(icon->sprite.Get(), off.get());
    EXPECT_FLOAT_EQ(icon->color.a, 1.0f);
}

TEST_F(HudButton, APressTurnsInvisibleAndTheDialCoolsDown) {
    Tap({400, 300});
    ASSERT_TRUE(ability->IsActive());
    EXPECT_EQ(icon->sprite.Get(), on.get());
    EXPECT_FLOAT_EQ(icon->color.a, 0.55f);
    EXPECT_NEAR(icon->color.r, 0.8f, 1e-5f) << "dimming keeps the colour";
    // Unlike the ability's own fill, the dial stays full during the active time and starts to move
    // only with the cooldown.
    EXPECT_FLOAT_EQ(ui->radialImage->fillAmount, 1.0f);
    EXPECT_EQ(ui->statusText->text, "4.0s");
    EXPECT_FALSE(button->interactable);

    Run(4);
    EXPECT_FALSE(ability->IsActive());
    EXPECT_EQ(icon->sprite.Get(), off.get()) << "no cooling sprite set: the ready one, dimmed";
    EXPECT_FLOAT_EQ(icon->color.a, 0.55f);
    // Only the minutes are compared, because the seconds depend on how many frames of the cooldown
    // have already run.
    EXPECT_EQ(ui->statusText->text.substr(0, 3), "01:");
    Run(30);
    EXPECT_EQ(ui->statusText->text, "45.0s");
    // 30 s of the 75 s cooldown have passed, 30 / 75 = 0.4, and 45 s remain.
    EXPECT_NEAR(ui->radialImage->fillAmount, 0.4f, 0.01f);
    Tap({400, 300});
    EXPECT_FALSE(ability->IsActive()) << "presses while cooling are ignored";
    Run(46);
    EXPECT_TRUE(ability->IsReady());
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(ui->statusText->text, "");
    EXPECT_FLOAT_EQ(icon->color.a, 1.0f);
    // With this off, as it is by default, ready shows no text. The text is refreshed on the next
    // frame, hence the step.
    ui->showReadyText = true;
    Step();
    EXPECT_EQ(ui->statusText->text, "Hazır");
}

TEST_F(InvisibilityTest, ThePlayersHudHasTheButtonAndThePlayerTheAbility) {
    const Prefab* hud = AssetRef<Prefab>::Load("Prefabs/PlayerHUD").Get();
    const Prefab* player = AssetRef<Prefab>::Load("Prefabs/Player").Get();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(player, nullptr);
    // The player comes first, so the ability is already in the scene when the HUD's widget looks
    // for it.
    GameObject* p = Instantiate(*player);
    GameObject* h = Instantiate(*hud);
    ASSERT_NE(p->GetComponentInChildren<InvisibilityAbility>(), nullptr);
    InvisibilityButtonUI* widget = h->GetComponentInChildren<InvisibilityButtonUI>();
    ASSERT_NE(widget, nullptr);
    Step();
    EXPECT_NE(widget->ability.Get(), nullptr);
    EXPECT_TRUE(widget->spriteOn);
    EXPECT_TRUE(widget->spriteOff);
}

}  // namespace
