/*
 * Tests a component that writes the text for its key into the label on the same object. It does so
 * when enabled and when the language changes, so an inactive label keeps its old text until it is
 * enabled or explicitly refreshed. Each label is built inactive and woken last, after its key is
 * set.
 */
#include "foundation/Localization/LocalizedText.h"

#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/ui/Text.h"
#include "foundation/Localization/LocalizationManager.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

class LocalizedTextTest : public testsupport::UITest {
protected:
    LocalizationManager* StartService() {
        Prefs::SetString(LocalizationManager::PrefKey, "tr");
        GameObject* go = GameObject::Create("Localization");
        return go->AddComponent<LocalizationManager>();
    }
    // The initial text serves as a marker: if it is still there after waking, the component left
    // the label alone.
    Text* MakeLabel(const std::string& key, const std::string& initial = "?") {
        Canvas* canvas = MakeCanvas();
        RectTransform* rt = MakeRect("Label", *canvas, {0, 0}, {300, 40});
        rt->gameObject().SetActive(false);
        auto* t = Add<Text>(rt);
        t->text = initial;
        Add<LocalizedText>(rt)->key = key;
        rt->gameObject().SetActive(true);
        return t;
    }
};

TEST_F(LocalizedTextTest, ShowsTheKeysTextAndFollowsLanguageChanges) {
    LocalizationManager* m = StartService();
    Text* t = MakeLabel("water.drained");
    EXPECT_EQ(t->text, "Su boşaltıldı.");
    m->SetLanguage("en");
    EXPECT_EQ(t->text, "The water has drained.");
}

TEST_F(LocalizedTextTest, InactiveLabelCatchesUpWhenEnabled) {
    LocalizationManager* m = StartService();
    Text* t = MakeLabel("water.drained");
    t->gameObject().SetActive(false);
    m->SetLanguage("en");
    // The change event does not reach an inactive label, so the old text remains until it is
    // enabled.
    EXPECT_EQ(t->text, "Su boşaltıldı.");
    t->gameObject().SetActive(true);
    EXPECT_EQ(t->text, "The water has drained.");
}

TEST_F(LocalizedTextTest, EmptyKeyAndMissingServiceLeaveTheLabelAlone) {
    Text* without = MakeLabel("water.drained", "as designed");
    EXPECT_EQ(without->text, "as designed");
    LocalizationManager* m = StartService();
    Text* empty = MakeLabel("", "kept");
    // A real language change is raised here, to show that a label with an empty key ignores that
    // too and not just waking.
    m->SetLanguage("en");
    EXPECT_EQ(empty->text, "kept");
}

TEST_F(LocalizedTextTest, SetKeyAndRefreshAllReachInactiveLabels) {
    StartService();
    Text* t = MakeLabel("water.drained");
    auto* lt = t->GetComponent<LocalizedText>();
    // False changes the key but leaves the shown text, so the label is out of date until the
    // refresh below.
    lt->SetKey("valve.handle.missing", false);
    EXPECT_EQ(t->text, "Su boşaltıldı.");
    t->gameObject().SetActive(false);
    LocalizedText::ForceRefreshAll();
    EXPECT_EQ(t->text, "Vana kolu eksik.");
    // By default the text is updated at once, even though the label is still inactive. A key
    // without a text shows itself.
    lt->SetKey("unknown.key");
    EXPECT_EQ(t->text, "unknown.key");
}

}  // namespace
