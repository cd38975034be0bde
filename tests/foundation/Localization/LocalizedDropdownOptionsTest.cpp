/*
 * Tests a component that fills a dropdown's options from localization keys. On waking, and again
 * at each language change tested here, it replaces the option texts while the chosen index stays.
 * With no service or no keys it leaves the options alone, so the dropdown starts with one
 * recognisable placeholder option.
 */
#include "foundation/Localization/LocalizedDropdownOptions.h"

#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Localization/LocalizationManager.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

class LocalizedDropdownOptionsTest : public testsupport::UITest {
protected:
    LocalizationManager* StartService(const char* language) {
        // Stored first, because the object is active and the service wakes as soon as it is added.
        Prefs::SetString(LocalizationManager::PrefKey, language);
        return GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    }
    Dropdown* MakeDropdown(std::vector<std::string> keys) {
        RectTransform* rt = MakeRect("Look", *MakeCanvas(), {0, 0}, {300, 40});
        // Inactive until the keys are set, since the options are filled when the object wakes.
        rt->gameObject().SetActive(false);
        Add<Image>(rt);
        auto* d = Add<Dropdown>(rt);
        d->options = {"as designed"};
        RectTransform* label = MakeRect("Label", *rt, {0, 0}, {300, 40});
        d->captionText = Add<Text>(label);
        Add<LocalizedDropdownOptions>(rt)->optionKeys = std::move(keys);
        rt->gameObject().SetActive(true);
        return d;
    }
};

TEST_F(LocalizedDropdownOptionsTest, OptionsFollowTheLanguageAndKeepTheChoice) {
    LocalizationManager* m = StartService("tr");
    Dropdown* d = MakeDropdown({"settings.look.swipe", "settings.look.joystick"});
    EXPECT_EQ(d->options, (std::vector<std::string>{"Kaydırma", "Bakış çubuğu"}));
    // Picks the second option without raising the dropdown's change event.
    d->SetValueWithoutNotify(1);
    m->SetLanguage("en");
    EXPECT_EQ(d->options, (std::vector<std::string>{"Swipe", "Look stick"}));
    EXPECT_EQ(d->value, 1);
    // The caption must be redrawn as well: the index did not change, but the text behind it did.
    EXPECT_EQ(d->captionText->text, "Look stick");
}

TEST_F(LocalizedDropdownOptionsTest, WithoutKeysOrServiceTheDesignedOptionsStay) {
    // Built before StartService on purpose, as this half needs the service to be absent.
    Dropdown* without = MakeDropdown({"settings.look.swipe"});
    EXPECT_EQ(without->options, std::vector<std::string>{"as designed"});
    StartService("en");
    Dropdown* noKeys = MakeDropdown({});
    EXPECT_EQ(noKeys->options, std::vector<std::string>{"as designed"});
}

}  // namespace
