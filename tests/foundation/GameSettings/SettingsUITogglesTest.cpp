// The three graphics quality toggles, tapped as the player would, over the engine's quality levels.
#include "foundation/GameSettings/SettingsUIToggles.h"

#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "foundation/GameSettings/SettingsManager.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

// Each test wires a fresh set of toggles through Make and then reads two separate results: what
// the toggles show and which level the engine runs. The two can differ, because showing a stored
// level does not apply it.
class QualityToggles : public testsupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        // One canvas unit stays one pixel, so tap points follow directly from the layout. The low
        // toggle lies 200 left of the panel's centre, and the tests tap it at x = 200.
        canvas->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    }
    // Low, medium and high toggles of 80 x 40 at x = 200, 400, 600 (y = 300).
    SettingsUIToggles* Make(int highIndex = 2, int mediumIndex = 1, int lowIndex = 0) {
        RectTransform* panel = MakeRect("Quality", *canvas, {0, 0}, {800, 600});
        // The panel stays inactive while the group, toggles and indices are filled in. The
        // component then finds its fields set when it wakes; on an active panel it would wake
        // inside Add, before they are assigned.
        panel->gameObject().SetActive(false);
        auto* group = Add<ToggleGroup>(panel);
        Toggle* toggles[3];
        for (int i = 0; i < 3; ++i) {
            // Offsets run from the panel's centre: i = 0 gives -200, i = 1 gives 0 and i = 2 gives
            // 200, the last being the toggle tapped at x = 600.
            RectTransform* rt =
                MakeRect("Toggle" + std::to_string(i), *panel, {-200.0f + 200.0f * i, 0}, {80, 40});
            Add<Image>(rt);
            toggles[i] = Add<Toggle>(rt);
        }
        low = toggles[0];
        medium = toggles[1];
        high = toggles[2];
        auto* t = Add<SettingsUIToggles>(panel);
        t->qualityGroup = group;
        t->lowToggle = low;
        t->mediumToggle = medium;
        t->highToggle = high;
        t->lowIndex = lowIndex;
        t->mediumIndex = mediumIndex;
        t->highIndex = highIndex;
        panel->gameObject().SetActive(true);
        Step();
        return t;
    }
    // The order is low, medium, high, and the expected vectors are written the same way.
    std::vector<bool> Shown() const { return {low->isOn, medium->isOn, high->isOn}; }

    Canvas* canvas = nullptr;
    Toggle* low = nullptr;
    Toggle* medium = nullptr;
    Toggle* high = nullptr;
};

TEST_F(QualityToggles, ShowTheCurrentLevelWhenNothingIsStored) {
    Make();
    // Nothing is stored, so the engine's own level is shown. That level is 2, the high toggle's
    // default index.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(low->group.Get(), high->group.Get()) << "all three in the group";
    EXPECT_FALSE(Prefs::HasKey(SettingsManager::GRAPHICS_KEY)) << "showing stores nothing";
}

TEST_F(QualityToggles, TappingAToggleSwitchesStoresAndShowsTheLevel) {
    Make();
    // Created after Make, so the journal holds only the writes that the taps cause.
    PrefsJournal journal;
    Tap({200, 300});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_FLOAT_EQ(QualitySettings::renderScale(), 0.5f) << "expensive changes applied";
    EXPECT_EQ(Prefs::GetInt(SettingsManager::GRAPHICS_KEY, -1), 0);
    // The exact list matters: one tap turns low on and high off, yet it must store and save just
    // once.
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"set GraphicsQuality", "save"}));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    Tap({400, 300});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    // Tapping the toggle that is on leaves it on and changes nothing.
    journal.Clear();
    Tap({400, 300});
    EXPECT_TRUE(medium->isOn);
    EXPECT_TRUE(journal.Entries().empty());
}

// Repaired: a toggle's level index went to the engine unclamped.
TEST_F(QualityToggles, AHighToggleNamingALevelTheDeviceLacksPicksTheHighestThere) {
    // No toggle has the highest available level, 2, as its own index here, because high is given
    // 5.
    Make(5);
    Tap({400, 300});  // medium first, so high has something to switch from
    Tap({600, 300});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    // The clamped level is what gets stored, not the 5 the toggle names.
    EXPECT_EQ(Prefs::GetInt(SettingsManager::GRAPHICS_KEY, -1), 2);
    // Level 2 is not the high toggle's own index (5), but the group keeps its last toggle on.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
}

// The three numbers are each toggle's level index, stored is the saved level, and shown lists low,
// medium, high.
struct ShownCase {
    const char* name;
    int low, medium, high;
    int stored;
    std::vector<bool> shown;
};

class QualityTogglesShown : public QualityToggles, public ::testing::WithParamInterface<ShownCase> {};

// Repaired: two toggles whose indices clamp to the same level both showed on; only the toggle
// whose own index is the level does.
TEST_P(QualityTogglesShown, OnlyTheToggleWhoseOwnIndexIsTheLevelShowsOn) {
    const ShownCase& c = GetParam();
    // Stored before Make, because the toggles read the saved level when the panel wakes.
    Prefs::SetInt(SettingsManager::GRAPHICS_KEY, c.stored);
    // Make takes the high index first while the row lists low first, hence the reversed arguments.
    Make(c.high, c.medium, c.low);
    EXPECT_EQ(Shown(), c.shown);
}

// In HighClampsOntoMedium the stored level is 2: high's 5 would clamp to 2 as well, but only
// medium's own index is 2, so medium alone is on. In MediumClampsOntoLow medium's -1 would clamp
// to the stored 0, and low wins because 0 is its own index.
INSTANTIATE_TEST_SUITE_P(
    Indices, QualityTogglesShown,
    ::testing::Values(ShownCase{"Plain", 0, 1, 2, 2, {false, false, true}},
                      ShownCase{"HighClampsOntoMedium", 0, 2, 5, 2, {false, true, false}},
                      ShownCase{"MediumClampsOntoLow", 0, -1, 1, 0, {true, false, false}}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

TEST_F(QualityToggles, AStoredLevelOutOfRangeShowsAsTheNearestLevel) {
    // -3 lies below the lowest level, so it is shown as level 0, the low toggle.
    Prefs::SetInt(SettingsManager::GRAPHICS_KEY, -3);
    Make();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << "showing applies nothing";
}

TEST_F(QualityToggles, ReenablingShowsTheStoredLevelWithoutApplyingIt) {
    SettingsUIToggles* t = Make();
    t->gameObject().SetActive(false);
    Prefs::SetInt(SettingsManager::GRAPHICS_KEY, 1);
    // Started after the test's own SetInt, so an empty journal means that enabling wrote nothing.
    PrefsJournal journal;
    t->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(journal.Entries().empty());
}

TEST_F(QualityToggles, ApplyTogglesFromIndexRaisesTheEventsOnlyWhenAsked) {
    SettingsUIToggles* t = Make();
    // Without events the toggles change but nothing listens, so the engine stays at 2. With true,
    // the same kind of change goes on to apply and store the level.
    t->ApplyTogglesFromIndex(0, false);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    t->ApplyTogglesFromIndex(1, true);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(Prefs::GetInt(SettingsManager::GRAPHICS_KEY, -1), 1);
}

TEST_F(QualityToggles, DisabledTogglesNoLongerApply) {
    SettingsUIToggles* t = Make();
    t->SetEnabled(false);
    // SetIsOn raises the change event, so an unchanged level shows that the disabled component no
    // longer acts on it.
    low->SetIsOn(true);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
}

}  // namespace
