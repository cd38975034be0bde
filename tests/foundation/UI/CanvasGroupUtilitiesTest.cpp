#include <gtest/gtest.h>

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
    child->gameObject().SetActive(false);
    auto* enforcer = Add<CanvasGroupEnforcer>(root);
    Step();
    EXPECT_EQ(own->alpha, 1.0f);
    EXPECT_FALSE(own->blocksRaycasts);
    EXPECT_TRUE(own->ignoreParentGroups);
    EXPECT_EQ(childGroup->alpha, 0.3f);
    EXPECT_TRUE(childGroup->blocksRaycasts) << "children only with includeChildren";
    enforcer->includeChildren = true;
    Step();
    EXPECT_FALSE(childGroup->blocksRaycasts);
    EXPECT_EQ(childGroup->alpha, 0.3f);
    enforcer->removeCompletely = true;
    Step(2);
    EXPECT_EQ(root->gameObject().GetComponent<CanvasGroup>(), nullptr);
}

TEST_F(UtilitiesTest, FixerMendsOrRemovesTheGroupAtCreation) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Panel", *canvas);
    rt->gameObject().SetActive(false);
    auto* g = Add<CanvasGroup>(rt);
    g->alpha = -1;
    g->interactable = false;
    Add<CanvasGroupFixer>(rt);
    rt->gameObject().SetActive(true);
    EXPECT_EQ(g->alpha, 1.0f);
    EXPECT_TRUE(g->interactable);
    EXPECT_FALSE(g->blocksRaycasts);
    EXPECT_FALSE(g->ignoreParentGroups);

    RectTransform* other = MakeRect("Other", *canvas);
    other->gameObject().SetActive(false);
    Add<CanvasGroup>(other);
    Add<CanvasGroupFixer>(other)->forceRemove = true;
    other->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(other->gameObject().GetComponent<CanvasGroup>(), nullptr);
}

TEST_F(UtilitiesTest, AutoWireFindsTheCheckmarkUnderTheBackground) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Toggle", *canvas);
    rt->gameObject().SetActive(false);
    auto* toggle = Add<Toggle>(rt);
    RectTransform* bg = MakeRect("Background", *rt);
    auto* check = Add<Image>(MakeRect("Checkmark", *bg));
    Add<ToggleAutoWire>(rt);
    rt->gameObject().SetActive(true);
    EXPECT_EQ(toggle->graphic.Get(), check);
}

TEST_F(UtilitiesTest, RaycastDebugListsHitsNearestFirstOrWarns) {
    Canvas* canvas = MakeCanvas();
    canvas->uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
    Add<Image>(MakeRect("Bottom", *canvas, {0, 0}, {200, 200}));
    Add<Image>(MakeRect("Top", *canvas, {0, 0}, {100, 100}));
    GameObject::Create("Debug")->AddComponent<UIRaycastDebug>();
    LogCapture log;
    Tap({400, 300});
    EXPECT_TRUE(log.Contains("UI raycast hits:\n - Top\n - Bottom"));
    Tap({10, 10});
    EXPECT_TRUE(log.Contains("UI raycast HİÇBİR şey vurmadı (butonda Image yok?)"));
}

}  // namespace
