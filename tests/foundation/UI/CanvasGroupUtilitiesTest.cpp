/*
 * Tests for small UI helper components that act on the object they are attached to: two that
 * repair or remove a CanvasGroup, one that connects a toggle to its checkmark image and one that
 * logs what a tap hits. Several cases build their objects inactive, set the fields and then
 * activate, because the helpers under test do their work when the object wakes. The parameterised
 * suite goes beyond field values and sends a tap through the repaired group to prove that a button
 * below it gets the click. The ray-cast case expects different output depending on kDevTools.
 */
#include <gtest/gtest.h>

#include "engine/core/DevTools.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "foundation/UI/CanvasGroupEnforcer.h"
#include "foundation/UI/CanvasGroupFixer.h"
#include "foundation/UI/ToggleAutoWire.h"
#include "foundation/UI/UIRaycastDebug.h"
#include "support/UIFixture.h"

using namespace engine;

namespace {

using UtilitiesTest = testsupport::UITest;

TEST_F(UtilitiesTest, EnforcerRaisesInvisibleGroupsAfterTheFrame) {
    Canvas* canvas = MakeCanvas();
    RectTransform* root = MakeRect("Root", *canvas);
    auto* own = Add<CanvasGroup>(root);
    own->alpha = 0;
    RectTransform* child = MakeRect("Child", *root);
    auto* childGroup = Add<CanvasGroup>(child);
    childGroup->alpha = 0.3f;
    // Switched off on purpose: the later checks show that includeChildren reaches groups on
    // inactive objects too.
    child->gameObject().SetActive(false);
    auto* enforcer = Add<CanvasGroupEnforcer>(root);
    Step();
    EXPECT_EQ(own->alpha, 1.0f);
    EXPECT_TRUE(own->blocksRaycasts);
    EXPECT_TRUE(own->ignoreParentGroups);
    EXPECT_EQ(childGroup->alpha, 0.3f);
    EXPECT_FALSE(childGroup->ignoreParentGroups) << "children only with includeChildren";
    enforcer->includeChildren = true;
    Step();
    EXPECT_TRUE(childGroup->ignoreParentGroups);
    // Only an invisible group is raised: own went from 0 to 1, while a partly visible 0.3 is kept
    // even when children are included.
    EXPECT_EQ(childGroup->alpha, 0.3f);
    enforcer->removeCompletely = true;
    Step(2);
    EXPECT_EQ(root->gameObject().GetComponent<CanvasGroup>(), nullptr);
}

TEST_F(UtilitiesTest, FixerMendsOrRemovesTheGroupAtCreation) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Panel", *canvas);
    // The panel stays inactive until group and fixer are both in place, so the fixer finds the
    // broken values already set.
    rt->gameObject().SetActive(false);
    auto* g = Add<CanvasGroup>(rt);
    g->alpha = -1;
    g->interactable = false;
    g->blocksRaycasts = false;
    Add<CanvasGroupFixer>(rt);
    rt->gameObject().SetActive(true);
    // There is no Step before these checks: the fixer has to finish inside SetActive.
    EXPECT_EQ(g->alpha, 1.0f);
    EXPECT_TRUE(g->interactable);
    EXPECT_TRUE(g->blocksRaycasts);
    // Unlike the enforcer, the fixer does not detach the group from its parents.
    EXPECT_FALSE(g->ignoreParentGroups);

    RectTransform* other = MakeRect("Other", *canvas);
    other->gameObject().SetActive(false);
    Add<CanvasGroup>(other);
    // Must be set before activation, since the fixer decides between mending and removing when it
    // wakes.
    Add<CanvasGroupFixer>(other)->forceRemove = true;
    other->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(other->gameObject().GetComponent<CanvasGroup>(), nullptr);
}

struct FixerCase {
    // Becomes the test's name suffix, so it has to be unique in the suite and made of letters and
    // digits.
    const char* name;
    // Puts the fixer for `group` (on `panel`, or on `holder` above it) in place.
    void (*fix)(RectTransform& holder, RectTransform& panel);
};

class CanvasGroupFixers : public UtilitiesTest, public ::testing::WithParamInterface<FixerCase> {};

// Repaired: the fixers switched ray-cast blocking off, which takes the whole subtree out of hit
// testing, so a button under either of them got no click from a tap.
TEST_P(CanvasGroupFixers, KeepTheButtonsUnderTheirGroupsClickable) {
    Canvas* canvas = MakeCanvas();
    // One canvas unit is one pixel here, so the centred 120 by 60 button lies under the tap at
    // {400, 300}.
    canvas->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    RectTransform* holder = MakeRect("Holder", *canvas, {0, 0}, {400, 400});
    holder->gameObject().SetActive(false);
    RectTransform* panel = MakeRect("Panel", *holder, {0, 0}, {300, 300});
    auto* group = Add<CanvasGroup>(panel);
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    RectTransform* buttonRt = MakeRect("Button", *panel, {0, 0}, {120, 60});
    Add<Image>(buttonRt);
    auto* button = Add<Button>(buttonRt);
    int clicks = 0;
    Subscription sub = button->onClick.AddListener([&] { ++clicks; });
    // Runs while the holder is inactive, so a fixer added to the holder or the panel wakes
    // together with the whole tree.
    GetParam().fix(*holder, *panel);
    holder->gameObject().SetActive(true);
    // The enforcer works after the frame, so one frame has to pass before the tap.
    Step();
    Tap({400, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(group->alpha, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Utilities, CanvasGroupFixers,
    ::testing::Values(FixerCase{"Fixer",
                                [](RectTransform&, RectTransform& panel) {
                                    panel.gameObject().AddComponent<CanvasGroupFixer>();
                                }},
                      FixerCase{"Enforcer",
                                [](RectTransform&, RectTransform& panel) {
                                    panel.gameObject().AddComponent<CanvasGroupEnforcer>();
                                }},
                      FixerCase{"EnforcerOverChildren",
                                [](RectTransform& holder, RectTransform&) {
                                    // The holder has no CanvasGroup of its own; the panel's group
                                    // is reached only through includeChildren.
                                    holder.gameObject().AddComponent<CanvasGroupEnforcer>()->includeChildren =
                                        true;
                                }}),
    [](const ::testing::TestParamInfo<FixerCase>& info) { return std::string(info.param.name); });

TEST_F(UtilitiesTest, AutoWireFindsTheCheckmarkUnderTheBackground) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Toggle", *canvas);
    rt->gameObject().SetActive(false);
    auto* toggle = Add<Toggle>(rt);
    RectTransform* bg = MakeRect("Background", *rt);
    // The checkmark is a grandchild of the toggle, so looking at direct children alone would not
    // find it.
    auto* check = Add<Image>(MakeRect("Checkmark", *bg));
    Add<ToggleAutoWire>(rt);
    rt->gameObject().SetActive(true);
    EXPECT_EQ(toggle->graphic.Get(), check);
}

TEST_F(UtilitiesTest, RaycastDebugListsHitsNearestFirstOrWarns) {
    Canvas* canvas = MakeCanvas();
    canvas->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    Add<Image>(MakeRect("Bottom", *canvas, {0, 0}, {200, 200}));
    // Created after Bottom, so it is drawn over it and has to be listed first.
    Add<Image>(MakeRect("Top", *canvas, {0, 0}, {100, 100}));
    GameObject::Create("Debug")->AddComponent<UIRaycastDebug>();
    LogCapture log;
    Tap({400, 300});
    // Far outside both centred images, so this tap exercises the warning for no hits.
    Tap({10, 10});
    if constexpr (kDevTools) {
        EXPECT_TRUE(log.Contains("UI raycast hits:\n - Top\n - Bottom"));
        EXPECT_TRUE(log.Contains("UI raycast HİÇBİR şey vurmadı (butonda Image yok?)"));
    } else {
        EXPECT_TRUE(log.Lines().empty()) << "a developer probe, inert without GAME_DEV_TOOLS";
    }
}

}  // namespace
