/*
 * Checks that one stored number, JOY_MODE, decides which of three joystick layouts shows, and that
 * the manager and the settings widgets agree on it. Scenes are loaded from JSON, a mode is chosen
 * through SetMode or through a toggle or dropdown, and the outcome is read from the visible
 * objects, Prefs, the order of Prefs writes and the mode events. The widgets are also run with no
 * manager in the scene, where they must cope alone. Several tests depend on whether Prefs, the
 * scene or a widget comes first.
 */
#include "player/JoystickController/JoystickManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "player/JoystickController/JoystickSettingsToggles.h"
#include "player/JoystickController/JoystickSettingsUI.h"
#include "player/JoystickController/JoystickSettingsUI_Dropdown.h"
#include "tests/player/PlayerRig.h"

using namespace engine;
using namespace playertest;

namespace {

// A scene with a joystick manager and the three layout objects, as the game's scenes hold them.
nlohmann::json LayoutScene() {
    // The object names must match those looked up in Showing. All three layouts start active, so a
    // hidden one was hidden by the manager.
    return nlohmann::json::parse(R"({"objects": [
        {"id": 1, "name": "JoystickManager", "components": [{"type": "JoystickManager"}]},
        {"id": 2, "name": "Joystick_Swipe"},
        {"id": 3, "name": "Joystick_Fixed"},
        {"id": 4, "name": "Joystick_Floating"}]})");
}

class Layouts : public PlayerTest {
protected:
    // ASSERT_TRUE needs a void function and returns only from Load, so a caller carries on after a
    // failed load.
    void Load() { ASSERT_TRUE(SceneManager::LoadSceneFromJson(LayoutScene(), "Layouts")); }
    // Which of Swipe, Fixed, Floating are showing.
    static std::vector<bool> Showing() {
        // Relies on Find skipping inactive objects. A layout missing from the scene reads as false
        // too.
        return {GameObject::Find("Joystick_Swipe") != nullptr, GameObject::Find("Joystick_Fixed") != nullptr,
                GameObject::Find("Joystick_Floating") != nullptr};
    }
};

using Shown = std::vector<bool>;

// When stored is false the key is left unset and value is ignored.
struct StoredCase {
    const char* name;
    bool stored;
    int value;
    JoystickMode mode;
    Shown shown;
    int dropdownShows;
};

class StoredLayout : public Layouts, public ::testing::WithParamInterface<StoredCase> {};

// The stored number is read twice, first by the dropdown while no manager exists and then by the
// manager during Load, so each has to clamp by itself. A stored 5 must show as 2 in the dropdown
// and as Floating in the manager.
TEST_P(StoredLayout, IsClampedToTheThreeLayoutsWhereverItIsRead) {
    const StoredCase& c = GetParam();
    if (c.stored) Prefs::SetInt(JoystickManager::PrefKey, c.value);
    GameObject* dropdownGo = GameObject::Create("Dropdown");
    RectTransform::Of(*dropdownGo);
    dropdownGo->SetActive(false);
    auto* dropdown = dropdownGo->AddComponent<Dropdown>();
    dropdownGo->AddComponent<JoystickSettingsUI_Dropdown>();
    dropdownGo->SetActive(true);
    EXPECT_EQ(dropdown->value, c.dropdownShows);
    Load();
    // An assertion rather than an expectation, since the next line dereferences Instance.
    ASSERT_TRUE(JoystickManager::Instance);
    EXPECT_EQ(JoystickManager::Instance->CurrentMode, c.mode);
    EXPECT_EQ(Showing(), c.shown);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, StoredLayout, ::testing::Values(
    StoredCase{"NothingStoredIsSwipe", false, 0,  JoystickMode::Swipe,    Shown{true, false, false}, 0},
    StoredCase{"StoredFixed",          true,  1,  JoystickMode::Fixed,    Shown{false, true, false}, 1},
    StoredCase{"StoredFloating",       true,  2,  JoystickMode::Floating, Shown{false, false, true}, 2},
    // A corrupt 5 used to hide every layout and leave no way to walk.
    StoredCase{"FiveIsFloating",       true,  5,  JoystickMode::Floating, Shown{false, false, true}, 2},
    StoredCase{"NegativeIsSwipe",      true,  -3, JoystickMode::Swipe,    Shown{true, false, false}, 0}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Layouts, SetModeShowsStoresFlushesAnnouncesAndLogs) {
    Load();
    JoystickManager& manager = *JoystickManager::Instance;
    std::vector<JoystickMode> seen;
    // The handler writes to seen by reference, so seen is declared before sub and outlives it.
    Subscription sub = manager.OnModeChanged.Subscribe([&](JoystickMode m) { seen.push_back(m); });
    PrefsJournal journal;
    LogCapture log;
    // With true the mode is stored and flushed, set before save. With false, further down, the
    // layout changes but Prefs are left alone.
    manager.SetMode(JoystickMode::Fixed, true);
    EXPECT_EQ(Showing(), (Shown{false, true, false}));
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"set JOY_MODE", "save"}));
    EXPECT_EQ(Prefs::GetInt("JOY_MODE"), 1);
    EXPECT_EQ(seen, (std::vector<JoystickMode>{JoystickMode::Fixed}));
    EXPECT_TRUE(log.Contains("[JoystickManager] Mode => Fixed"));
    journal.Clear();
    manager.SetMode(JoystickMode::Swipe, false);
    EXPECT_TRUE(journal.Entries().empty());
    EXPECT_EQ(Showing(), (Shown{true, false, false}));
}

TEST_F(Layouts, ModeSurvivesASceneReloadAndFindsTheNewLayouts) {
    Load();
    // The raw pointer is kept to compare identity after the reload, which brings in a second
    // JoystickManager.
    JoystickManager* manager = JoystickManager::Instance.Get();
    manager->SetMode(JoystickMode::Floating, true);
    std::vector<JoystickMode> seen;
    // Subscribed after SetMode, so the single Floating entry expected below can only come from the
    // reload.
    Subscription sub = manager->OnModeChanged.Subscribe([&](JoystickMode m) { seen.push_back(m); });
    Load();
    Step();
    EXPECT_EQ(JoystickManager::Instance.Get(), manager) << "the first manager stays, the new one leaves";
    EXPECT_EQ(FindObjectsOfType<JoystickManager>().size(), 1u);
    EXPECT_EQ(Showing(), (Shown{false, false, true})) << "the reloaded scene shows the stored layout";
    EXPECT_EQ(seen, (std::vector<JoystickMode>{JoystickMode::Floating})) << "announced after the load";
}

TEST_F(Layouts, StoredModeSurvivesARestartOfTheGame) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("kh_joy_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // Clears leftovers of an earlier run, whose stored mode could otherwise pass for this one's.
    std::filesystem::remove_all(dir);
    engine_.reset();
    options_.prefsFile = dir / "prefs.db";
    engine_ = std::make_unique<Engine>(options_);
    Load();
    JoystickManager::Instance->SetMode(JoystickMode::Fixed, true);
    // The old engine is destroyed first on purpose: assignment alone would build the new one while
    // the old still lived, with both using the same prefs file. Only what reached that file can
    // carry Fixed across.
    engine_.reset();
    engine_ = std::make_unique<Engine>(options_);
    Load();
    EXPECT_EQ(JoystickManager::Instance->CurrentMode, JoystickMode::Fixed);
    EXPECT_EQ(Showing(), (Shown{false, true, false}));
    // The engine goes before its directory, so it is no longer using the prefs file when that is
    // deleted.
    engine_.reset();
    std::filesystem::remove_all(dir);
}

TEST_F(Layouts, ASceneWithoutLayoutsKeepsTheMode) {
    Prefs::SetInt("JOY_MODE", 1);
    // Added to an active object, the manager is ready at once: Instance is used on the next line
    // without a Step. SetMode must then work and store with no layout to show.
    GameObject::Create("JoystickManager")->AddComponent<JoystickManager>();
    EXPECT_EQ(JoystickManager::Instance->CurrentMode, JoystickMode::Fixed);
    JoystickManager::Instance->SetMode(JoystickMode::Swipe, true);
    EXPECT_EQ(Prefs::GetInt("JOY_MODE"), 0);
}

// ---- the settings widgets ----------------------------------------------------------------------

class Widgets : public Layouts {
protected:
    Toggle* MakeToggle(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        RectTransform::Of(*go);
        return go->AddComponent<Toggle>();
    }
    JoystickSettingsToggles* MakeToggles() {
        GameObject* go = GameObject::Create("LayoutToggles");
        // Activation already shows the current mode on the toggles, so all three pointers have to
        // be set before it.
        go->SetActive(false);
        auto* t = go->AddComponent<JoystickSettingsToggles>();
        t->swipeToggle = MakeToggle("Swipe");
        t->fixedToggle = MakeToggle("Fixed");
        t->floatingToggle = MakeToggle("Floating");
        go->SetActive(true);
        return t;
    }
    Dropdown* MakeDropdownUI() {
        GameObject* go = GameObject::Create("LayoutDropdown");
        go->SetActive(false);
        // The component sits on the parent and the Dropdown on a child added afterwards. That
        // order works because the parent is inactive until both exist.
        go->AddComponent<JoystickSettingsUI>();
        GameObject* child = GameObject::Create("Dropdown", &go->transform());
        RectTransform::Of(*child);
        auto* d = child->AddComponent<Dropdown>();
        // Placeholder options, there to show that JoystickSettingsUI replaces them with the three
        // mode names.
        d->options = {"a", "b"};
        go->SetActive(true);
        return d;
    }
};

TEST_F(Widgets, TogglesShowTheModeAndSwitchTheLayout) {
    Prefs::SetInt("JOY_MODE", 2);
    Load();
    JoystickSettingsToggles* toggles = MakeToggles();
    EXPECT_FALSE(toggles->swipeToggle->isOn);
    EXPECT_TRUE(toggles->floatingToggle->isOn);
    toggles->fixedToggle->SetIsOn(true);
    EXPECT_EQ(Showing(), (Shown{false, true, false}));
    EXPECT_EQ(Prefs::GetInt("JOY_MODE"), 1);
    EXPECT_TRUE(toggles->fixedToggle->isOn);
    EXPECT_FALSE(toggles->floatingToggle->isOn);
    // Switching off the toggle of the current mode must not leave the game without a layout, so
    // the mode stays Fixed.
    toggles->fixedToggle->SetIsOn(false);  // tapped again
    EXPECT_EQ(JoystickManager::Instance->CurrentMode, JoystickMode::Fixed);
    EXPECT_EQ(Showing(), (Shown{false, true, false}));
}

// With nothing stored the toggles start on Swipe. They still exclude each other, but write no key,
// unlike the dropdown, which stores the choice itself when there is no manager.
TEST_F(Widgets, TogglesWithoutAManagerOnlyUpdateThemselves) {
    JoystickSettingsToggles* toggles = MakeToggles();
    EXPECT_TRUE(toggles->swipeToggle->isOn);
    toggles->floatingToggle->SetIsOn(true);
    EXPECT_TRUE(toggles->floatingToggle->isOn);
    EXPECT_FALSE(toggles->swipeToggle->isOn);
    EXPECT_FALSE(Prefs::HasKey("JOY_MODE"));
}

TEST_F(Widgets, ChoosingFixedInADropdownSwitchesStoresAndMovesTheOtherWidgets) {
    Load();
    Dropdown* first = MakeDropdownUI();
    EXPECT_EQ(first->options, (std::vector<std::string>{"Swipe", "Fixed", "Floating"}));
    GameObject* secondGo = GameObject::Create("OtherDropdown");
    RectTransform::Of(*secondGo);
    secondGo->SetActive(false);
    auto* second = secondGo->AddComponent<Dropdown>();
    second->options = {"S", "Fi", "Fl"};
    secondGo->AddComponent<JoystickSettingsUI_Dropdown>();
    secondGo->SetActive(true);
    EXPECT_EQ(second->options, (std::vector<std::string>{"S", "Fi", "Fl"})) << "its own options stay";
    JoystickSettingsToggles* toggles = MakeToggles();

    // One choice passes from the first dropdown through the manager to the layouts, Prefs and the
    // second dropdown. The reverse direction is tried at the end with 2.
    first->SetValue(1);
    EXPECT_EQ(Showing(), (Shown{false, true, false}));
    EXPECT_EQ(Prefs::GetInt("JOY_MODE"), 1);
    EXPECT_EQ(second->value, 1);
    EXPECT_TRUE(toggles->swipeToggle->isOn) << "the toggles follow only when they are shown again";
    // Hiding and showing the object makes the toggles read the mode anew.
    toggles->gameObject().SetActive(false);
    toggles->gameObject().SetActive(true);
    EXPECT_TRUE(toggles->fixedToggle->isOn);
    EXPECT_FALSE(toggles->swipeToggle->isOn);
    second->SetValue(2);
    EXPECT_EQ(first->value, 2);
    EXPECT_EQ(Showing(), (Shown{false, false, true}));
}

TEST_F(Widgets, DropdownWithoutAManagerStoresAndFlushesItself) {
    Dropdown* d = MakeDropdownUI();
    PrefsJournal journal;
    d->SetValue(2);
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"set JOY_MODE", "save"}));
    EXPECT_EQ(Prefs::GetInt("JOY_MODE"), 2);
}

// Repaired: the dropdown widget added its listener beside the one the other dropdown widget had put
// on the same dropdown, so one choice changed the layout twice; its own listener replaces them.
TEST_F(Widgets, ASharedDropdownChangesTheLayoutOnce) {
    Load();
    Dropdown* d = MakeDropdownUI();
    // Now both settings components, one on the parent and one on the dropdown's own object, serve
    // the same Dropdown. Two live listeners would put a second set and save pair in the journal.
    d->gameObject().AddComponent<JoystickSettingsUI_Dropdown>();
    PrefsJournal journal;
    d->SetValue(1);
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"set JOY_MODE", "save"}));
    EXPECT_EQ(Showing(), (Shown{false, true, false}));
}

TEST_F(Widgets, DisabledDropdownStopsListening) {
    Load();
    Dropdown* d = MakeDropdownUI();
    d->transform().parent()->gameObject().SetActive(false);
    // Passing false keeps this mode out of Prefs, so the 2 expected at the end has to come from
    // the manager's current mode.
    JoystickManager::Instance->SetMode(JoystickMode::Floating, false);
    EXPECT_EQ(d->value, 0);
    // Holds the dropdown at 0 without telling any listener, so only enabling the parent again can
    // bring it to 2.
    d->SetValueWithoutNotify(0);
    d->transform().parent()->gameObject().SetActive(true);
    EXPECT_EQ(d->value, 2) << "shows the mode again when enabled";
}

}  // namespace
