/*
 * Checks the widgets that let a player choose a language, against a real localization service.
 * Control runs both ways: a widget's toggle sets the service's language, and the service's change
 * event moves the toggles. The tests therefore count change events, to show that a widget
 * following a change does not set a language in return. A widget is configured while its object is
 * inactive, since it takes up the current language when enabled. The binder tests are separate and
 * need no service, only a toggle group and its toggles.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Prefs.h"
#include "engine/device/Device.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "foundation/Localization/LanguageButtons.h"
#include "foundation/Localization/LanguageOnValue.h"
#include "foundation/Localization/LanguageOption.h"
#include "foundation/Localization/LanguageToggle.h"
#include "foundation/Localization/LanguageToggleBinder.h"
#include "foundation/Localization/LanguageUI.h"
#include "foundation/Localization/LocalizationManager.h"
#include "foundation/Localization/LocalizedText.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

// Holds the helpers that build a service and single toggles in the order the widgets depend on:
// fields first, activation last.
class LanguageWidgetsTest : public testsupport::UITest {
protected:
    void TearDown() override {
        // The override is set through a static call and is not tied to one test's objects, so it
        // is cleared here to keep it from reaching the next test.
        Device::OverrideSystemLanguage(std::nullopt);
        UITest::TearDown();
    }
    // The code is stored before the service wakes, because the service reads it at startup.
    // Passing null leaves the preference unset.
    LocalizationManager* StartService(const char* stored = "tr") {
        if (stored) Prefs::SetString(LocalizationManager::PrefKey, stored);
        GameObject* go = GameObject::Create("Localization");
        go->SetActive(false);
        auto* m = go->AddComponent<LocalizationManager>();
        go->SetActive(true);
        return m;
    }
    // A toggle with a widget component, woken as a scene load wakes it.
    template <class W>
    W* MakeWidget(const std::string& name, Component& parent, bool on, std::function<void(W&)> setup = {}) {
        RectTransform* rt = MakeRect(name, parent, {0, 0}, {40, 40});
        rt->gameObject().SetActive(false);
        // Assigned directly before the widget exists, so the starting state cannot reach the
        // widget as a player's choice.
        rt->gameObject().AddComponent<Toggle>()->isOn = on;
        W* w = rt->gameObject().AddComponent<W>();
        // Runs while the object is still inactive, so a code given here is in place when the
        // widget first compares it with the current language.
        if (setup) setup(*w);
        rt->gameObject().SetActive(true);
        return w;
    }
    template <class W>
    static Toggle* ToggleOf(W* w) {
        // The type of w depends on W, so the template keyword is needed for the compiler to read
        // the angle bracket as a template argument.
        return w->template GetComponent<Toggle>();
    }
};

TEST_F(LanguageWidgetsTest, ButtonsSetFixedLanguagesAndFrenchFallsBackToEnglish) {
    LocalizationManager* m = StartService();
    Canvas* canvas = MakeCanvas();
    auto* fr = MakeWidget<LanguageOption>("FR", *canvas, false, [](LanguageOption& o) { o.langCode = "fr"; });
    GameObject* go = GameObject::Create("Buttons");
    auto* buttons = go->AddComponent<LanguageButtons>();
    int changes = 0;
    Subscription s = m->OnLanguageChanged.Subscribe([&] { ++changes; });
    buttons->SetEnglish();
    EXPECT_EQ(m->CurrentLanguageCode(), "en");
    buttons->SetTurkish();
    EXPECT_EQ(m->CurrentLanguageCode(), "tr");
    ToggleOf(fr)->SetIsOn(true);  // the player picks French, which has no language file
    EXPECT_EQ(m->CurrentLanguageCode(), "en");
    EXPECT_EQ(Prefs::GetString(LocalizationManager::PrefKey), "en");
    // The service ends up on en and announces that, which does not match this option's fr, so the
    // option switches itself off.
    EXPECT_FALSE(ToggleOf(fr)->isOn) << "turned off again through the change event";
    // One event for English, one for Turkish and one for French falling back to English. The
    // fallback raises a single event, not one per language tried.
    EXPECT_EQ(changes, 3);
    // German ends on English too, which was already the current language.
    buttons->SetGerman();
    EXPECT_EQ(m->CurrentLanguageCode(), "en");
}

TEST_F(LanguageWidgetsTest, EveryWidgetDoesNothingWithoutAService) {
    Canvas* canvas = MakeCanvas();
    GameObject* go = GameObject::Create("Buttons");
    LogCapture log;
    go->AddComponent<LanguageButtons>()->SetFrench();
    go->AddComponent<LanguageUI>()->SetLanguageByCode("en");
    go->GetComponent<LanguageUI>()->AutoDetect();
    auto* option = MakeWidget<LanguageOption>("Option", *canvas, true);
    // Turned off and on again so that the change event is raised in both directions with no
    // service to receive it.
    ToggleOf(option)->SetIsOn(false);
    ToggleOf(option)->SetIsOn(true);
    auto* single = MakeWidget<LanguageToggle>("Single", *canvas, true);
    // The toggle was created on, so being off here shows that waking the widget changed it.
    EXPECT_FALSE(ToggleOf(single)->isOn) << "no service counts as the off language";
    ToggleOf(single)->SetIsOn(true);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    // The calls above must not have created a service as a side effect.
    EXPECT_EQ(LocalizationManager::Instance.Get(), nullptr);
}

TEST_F(LanguageWidgetsTest, OptionTurnsOffWithoutSettingWhenTheLanguageChangesElsewhere) {
    LocalizationManager* m = StartService("en");
    Canvas* canvas = MakeCanvas();
    auto* en = MakeWidget<LanguageOption>("EN", *canvas, false, [](LanguageOption& o) { o.langCode = "en"; });
    // Created off, and turned on by the widget because its code equals the stored en.
    EXPECT_TRUE(ToggleOf(en)->isOn) << "shows the current language when enabled";
    int sets = 0;
    Subscription s = m->OnLanguageChanged.Subscribe([&] { ++sets; });
    m->SetLanguage("tr");
    EXPECT_FALSE(ToggleOf(en)->isOn);
    // The count covers the test's own SetLanguage. A second event would mean that switching the
    // toggle off had been taken for a choice.
    EXPECT_EQ(sets, 1) << "the option did not set a language itself";
    EXPECT_EQ(m->CurrentLanguageCode(), "tr");
}

TEST_F(LanguageWidgetsTest, SingleToggleSwitchesBetweenItsTwoLanguages) {
    LocalizationManager* m = StartService("tr");
    Canvas* canvas = MakeCanvas();
    auto* t = MakeWidget<LanguageToggle>("TrEn", *canvas, false);
    // Created off, so the widget itself turned it on to match the stored tr.
    EXPECT_TRUE(ToggleOf(t)->isOn) << "showing Turkish";
    ToggleOf(t)->SetIsOn(false);
    EXPECT_EQ(m->CurrentLanguageCode(), "en");
    ToggleOf(t)->SetIsOn(true);
    EXPECT_EQ(m->CurrentLanguageCode(), "tr");
    // The change comes from outside this time: the toggle has to follow it to off without treating
    // that as the player's tap.
    m->SetLanguage("en");
    EXPECT_FALSE(ToggleOf(t)->isOn);
    EXPECT_EQ(m->CurrentLanguageCode(), "en") << "following the change set nothing";
}

TEST_F(LanguageWidgetsTest, ValueToggleSetsItsCodeOnlyWhenSwitchedOn) {
    LocalizationManager* m = StartService("tr");
    Canvas* canvas = MakeCanvas();
    auto* w = MakeWidget<LanguageOnValue>("EN", *canvas, false, [](LanguageOnValue& v) { v.code = "en"; });
    ToggleOf(w)->SetIsOn(true);
    EXPECT_EQ(m->CurrentLanguageCode(), "en");
    // Moved back to Turkish first, so that a wrong set of en on switching off would be visible.
    m->SetLanguage("tr");
    ToggleOf(w)->SetIsOn(false);
    EXPECT_EQ(m->CurrentLanguageCode(), "tr");
}

// Both lists give the toggles' states in order, before and after the binder wakes.
struct BinderCase {
    const char* name;
    std::vector<bool> before;
    std::vector<bool> after;
};

class LanguageBinderTest : public LanguageWidgetsTest, public ::testing::WithParamInterface<BinderCase> {};

TEST_P(LanguageBinderTest, KeepsExactlyOneToggleOn) {
    Canvas* canvas = MakeCanvas();
    RectTransform* root = MakeRect("Languages", *canvas);
    root->gameObject().SetActive(false);
    // Starts as true so that the check for false at the end proves the binder changed it.
    Add<ToggleGroup>(root)->allowSwitchOff = true;
    Add<LanguageToggleBinder>(root);
    std::vector<Toggle*> toggles;
    for (size_t i = 0; i < GetParam().before.size(); ++i) {
        RectTransform* rt = MakeRect("T" + std::to_string(i), *root);
        if (i == 2) rt->gameObject().SetActive(false);  // inactive toggles count too
        toggles.push_back(Add<Toggle>(rt));
        toggles.back()->isOn = GetParam().before[i];
    }
    int callbacks = 0;
    std::vector<Subscription> subs;
    // Subscribed after the starting states are assigned and before the root wakes, so the count
    // covers only what the binder raises.
    for (Toggle* t : toggles)
        subs.push_back(t->onValueChanged.AddListener([&](bool) { ++callbacks; }));
    root->gameObject().SetActive(true);
    Step();
    std::vector<bool> after;
    for (Toggle* t : toggles)
        after.push_back(t->isOn);
    EXPECT_EQ(after, GetParam().after);
    EXPECT_EQ(callbacks, 0) << "settled without raising events";
    EXPECT_FALSE(root->gameObject().GetComponent<ToggleGroup>()->allowSwitchOff);
    // The toggles were never given a group by the test, so the binder must have joined them to it.
    EXPECT_EQ(toggles[0]->group.Get(), root->gameObject().GetComponent<ToggleGroup>());
}

// The first toggle that is on stays on and later ones go off: {false, true, true} becomes {false,
// true, false}. If none is on, the first is chosen.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageBinderTest,
    ::testing::Values(BinderCase{"SecondAndThirdOn", {false, true, true}, {false, true, false}},
                      BinderCase{"AllOff", {false, false, false}, {true, false, false}},
                      BinderCase{"FirstOnly", {true, false, false}, {true, false, false}},
                      BinderCase{"AllOn", {true, true, true}, {true, false, false}}),
    [](const ::testing::TestParamInfo<BinderCase>& info) { return std::string(info.param.name); });

TEST_F(LanguageWidgetsTest, AutoDetectionStoresButLeavesShownTextsUntilEnabledAgain) {
    // Device and stored language differ on purpose. The stored tr wins at startup, which leaves
    // detection something to change later.
    Device::OverrideSystemLanguage(SystemLanguage::English);
    LocalizationManager* m = StartService("tr");
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Label", *canvas, {0, 0}, {300, 40});
    rt->gameObject().SetActive(false);
    auto* text = Add<Text>(rt);
    Add<LocalizedText>(rt)->key = "water.drained";
    rt->gameObject().SetActive(true);
    EXPECT_EQ(text->text, "Su boşaltıldı.");
    auto* option =
        MakeWidget<LanguageOption>("TR", *canvas, false, [](LanguageOption& o) { o.langCode = "tr"; });
    // Detection changes and stores the language without raising the change event, so the label and
    // the option keep showing Turkish.
    GameObject::Create("Auto")->AddComponent<LanguageButtons>()->AutoDetect();
    EXPECT_EQ(m->CurrentLanguageCode(), "en");
    EXPECT_EQ(Prefs::GetString(LocalizationManager::PrefKey), "en");
    EXPECT_EQ(text->text, "Su boşaltıldı.");
    EXPECT_TRUE(ToggleOf(option)->isOn);
    // Enabling reads the current language again, which is how the label catches up without an
    // event.
    rt->gameObject().SetActive(false);
    rt->gameObject().SetActive(true);
    EXPECT_EQ(text->text, "The water has drained.");
}

}  // namespace
