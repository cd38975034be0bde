/*
 * Follows tools from the ground to the hand and back: collecting a pickup, swapping it for the
 * held tool, dropping, and the HUD buttons that offer these. A pickup hands the player's tool
 * manager a copy of its definition and asks for its own destruction; dropping creates a new pickup
 * from a template, which can be collected in turn. Many checks therefore concern what survives
 * that round trip and what stays untouched when a step of it fails. The button tests place pickups
 * in front of the camera, step the game and read the mode or visibility that results.
 */
#include "world/Tools/ToolPickup.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/Carry/DropButtonVisibility.h"
#include "support/CaseName.h"
#include "support/ToolRig.h"
#include "world/Tools/ToolContextButton.h"
#include "world/Tools/ToolDropButton.h"

using namespace engine;

namespace {

using PickupTest = testsupport::ToolTest;

// The hand scale override goes into the copy given to the manager (2), while the pickup's own
// definition keeps 1, so other users of that definition see no change.
TEST_F(PickupTest, TakingAPickupPutsACopyOfItsToolInHand) {
    ToolDef def = Def(ToolType::Axe);
    def.damage = 3;
    ToolPickup* pickup = Pickup(def, 1.5f);
    pickup->overrideHandAlign = true;
    pickup->overrideHandScale = 2;
    // Collect only requests the destruction, and no step follows, so both the object and the
    // pickup can still be read below.
    GameObject* go = &pickup->gameObject();
    pickup->Collect();
    EXPECT_EQ(tools->currentTool, ToolType::Axe);
    ASSERT_NE(tools->FindDef(ToolType::Axe), nullptr);
    EXPECT_EQ(tools->FindDef(ToolType::Axe)->damage, 3);
    EXPECT_FLOAT_EQ(tools->FindDef(ToolType::Axe)->handScale, 2.0f);
    EXPECT_FLOAT_EQ(pickup->tool.handScale, 1.0f);  // the pickup's own definition is left alone
    EXPECT_TRUE(go->IsDestroyRequested());
}

// One row: the scale entered as the override, and the one that ends up in the definition handed to
// the player.
struct ScaleCase {
    const char* name;
    float overrideScale;
    float handScale;
};
// Zero and negative values count as "not set" and give 1, while a positive value is kept but never
// falls below 0.0001: 0.00001 is raised to it, 0.5 passes as is.
const ScaleCase kScaleCases[] = {
    {"ZeroMeansOne", 0.0f, 1.0f},
    {"NegativeMeansOne", -2.0f, 1.0f},
    {"TinyIsRaised", 0.00001f, 0.0001f},
    {"OrdinaryIsKept", 0.5f, 0.5f},
};
class HandScale : public testsupport::ToolTest, public ::testing::WithParamInterface<ScaleCase> {};
// MakeHandedDef builds the definition without collecting anything, so the scale can be checked
// with no manager involved.
TEST_P(HandScale, OverrideScale) {
    ToolPickup* pickup = Pickup(Def(ToolType::Axe), 1.5f);
    pickup->overrideHandAlign = true;
    pickup->overrideHandScale = GetParam().overrideScale;
    EXPECT_FLOAT_EQ(pickup->MakeHandedDef().handScale, GetParam().handScale);
}
INSTANTIATE_TEST_SUITE_P(Table, HandScale, ::testing::ValuesIn(kScaleCases), testsupport::CaseName());

// A swap in one Collect: the axe is laid down first, then the wrench is taken. The player ends up
// with the new tool, and the old one lies as a full pickup that can be collected again.
TEST_F(PickupTest, ASecondToolIsTakenOnlyAfterTheHeldOneIsLaidWhereThePickupLay) {
    tools->GiveToolAndEquip(Def(ToolType::Axe));
    ToolPickup* wrench = Pickup(Def(ToolType::Wrench), 1.5f);
    // Copied before Collect, since the pickup is used up by it. Height is left out of the
    // comparison below; x and z alone are held to 1 cm.
    const Vec3 where = wrench->transform().position();
    wrench->Collect();
    EXPECT_EQ(tools->currentTool, ToolType::Wrench);
    GameObject* axe = tools->LastDroppedInstance();
    ASSERT_NE(axe, nullptr);
    EXPECT_EQ(axe->name(), "Axe_Dropped");
    EXPECT_NEAR(axe->transform().position().x, where.x, 0.01f);
    EXPECT_NEAR(axe->transform().position().z, where.z, 0.01f);
    ASSERT_NE(axe->GetComponent<ToolPickup>(), nullptr);
    EXPECT_EQ(axe->GetComponent<ToolPickup>()->tool.type, ToolType::Axe);
}

// Laying down comes before taking, so when it fails the swap stops there: the crowbar stays in
// hand, the wrench stays on the ground and the player is told why. Otherwise the crowbar would be
// lost.
TEST_F(PickupTest, AHeldToolThatCannotBeLaidDownIsKeptAndThePickupStays) {
    ToolDef crowbar;
    crowbar.type = ToolType::Crowbar;  // no template to lay it down with
    tools->GiveToolAndEquip(crowbar);
    ToolPickup* wrench = Pickup(Def(ToolType::Wrench), 1.5f);
    wrench->Collect();
    EXPECT_EQ(tools->currentTool, ToolType::Crowbar);
    EXPECT_FALSE(wrench->gameObject().IsDestroyRequested());
    EXPECT_EQ(Line(), "Elinde zaten bir alet var.");
}

TEST_F(PickupTest, APickupWithoutATemplateLeavesAHiddenOneSoItsToolCanBeDroppedAgainAndAgain) {
    ToolDef def = Def(ToolType::Axe);
    def.pickupPrefab = {};
    // With the manager's own definitions emptied, no template can come from there; whatever the
    // drop uses must stem from the collected pickup.
    tools->toolDefs.clear();
    ToolPickup* pickup = Pickup(def, 1.5f, "WorkshopAxe");
    pickup->Collect();
    Step();
    ASSERT_EQ(tools->currentTool, ToolType::Axe);
    // The second round matters: it collects an object that was itself made by a drop, so it fails
    // if the template is lost after being used once.
    for (int round = 0; round < 2; ++round) {
        tools->DropCurrentToolAt({1, 0, 2});
        GameObject* dropped = tools->LastDroppedInstance();
        ASSERT_NE(dropped, nullptr) << "round " << round;
        EXPECT_TRUE(dropped->activeInHierarchy());
        EXPECT_EQ(dropped->name(), "Axe_Dropped");
        ToolPickup* again = dropped->GetComponent<ToolPickup>();
        ASSERT_NE(again, nullptr);
        again->Collect();
        Step();
        EXPECT_EQ(tools->currentTool, ToolType::Axe) << "round " << round;
    }
    // The hidden template never shows itself as a pickup.
    for (ToolPickup* p : FindObjectsOfType<ToolPickup>())
        EXPECT_TRUE(p->gameObject().activeInHierarchy());
}

// Uses a damage that differs from the one-point hits an axe needs three of, so a definition
// replaced by a default on the way would show in the number of hits.
TEST_F(PickupTest, TheToolKeepsItsDefinitionAcrossADropAndBack) {
    ToolDef def = Def(ToolType::Axe);
    def.damage = 3;
    def.cooldown = 0.2f;
    Pickup(def, 1.5f)->Collect();
    tools->DropCurrentToolAt({0, 0, 1});
    GameObject* dropped = tools->LastDroppedInstance();
    ASSERT_NE(dropped, nullptr);
    dropped->GetComponent<ToolPickup>()->Collect();
    Step();
    // One hit of damage 3 breaks a barricade of 3 hit points.
    BreakableBarricade* barricade = Barricade(1.5f);
    // The use is accepted at once but the hit lands later, hence the steps before the barricade is
    // checked.
    ASSERT_TRUE(tools->UseCurrentToolOn(&barricade->gameObject()));
    Step(20);
    EXPECT_TRUE(barricade->IsBroken());
}

// Both failures log an error and leave the pickup in place, so nothing vanishes without reaching a
// hand.
TEST_F(PickupTest, MissingToolOrManagerLeavesThePickupWithAnError) {
    ToolPickup* empty = Pickup(ToolDef{}, 1.5f);
    LogCapture log;
    empty->Collect();
    EXPECT_TRUE(log.Contains("[ToolPickup] tool (ToolDef) atanmalı!"));
    EXPECT_FALSE(empty->gameObject().IsDestroyRequested());
    // The tool manager goes with the player, so `tools` must not be touched from here on.
    DestroyImmediate(player);
    ToolPickup* orphan = Pickup(Def(ToolType::Axe), 2.0f);
    orphan->Collect();
    EXPECT_TRUE(log.Contains("[ToolPickup] PlayerToolManager bulunamadı."));
    EXPECT_FALSE(orphan->gameObject().IsDestroyRequested());
}

// The HUD's two tool buttons, with their labels.
class ToolButtons : public testsupport::ToolTest {
protected:
    // Each control is built in an inactive holder and switched on when its button and other links
    // are set. The button sits on a child, so hiding it leaves the holder active and its component
    // keeps running to show it again.
    void SetUp() override {
        ToolTest::SetUp();
        // As on the HUD: the component on a holder, the button it shows and hides below it.
        GameObject* ctxGo = GameObject::Create("ToolControls", button->transform().parent());
        ctxGo->SetActive(false);
        context = ctxGo->AddComponent<ToolContextButton>();
        GameObject* ctxButton = GameObject::Create("ToolButton", &ctxGo->transform());
        context->button = ctxButton->AddComponent<Button>();
        context->targetGO = ctxButton;
        label = GameObject::Create("Label", &ctxButton->transform())->AddComponent<Text>();
        context->label = label;
        ctxGo->SetActive(true);

        GameObject* dropGo = GameObject::Create("ToolDropControls", button->transform().parent());
        dropGo->SetActive(false);
        drop = dropGo->AddComponent<ToolDropButton>();
        GameObject* dropButton = GameObject::Create("ToolDropButton", &dropGo->transform());
        drop->button = dropButton->AddComponent<Button>();
        drop->buttonRoot = dropButton;
        dropGo->SetActive(true);
        Step();
    }
    ToolContextButton* context = nullptr;
    Text* label = nullptr;
    ToolDropButton* drop = nullptr;
};

// Walks through Hidden, Pick and Drop in that order. The steps let the mode follow the world; the
// clicks act at once, as the empty hand right after the second one shows.
TEST_F(ToolButtons, TheContextButtonOffersTakeAtAPickupAndDropWhileHolding) {
    EXPECT_EQ(context->mode(), ToolContextButton::Mode::Hidden);
    EXPECT_FALSE(context->button->gameObject().activeSelf());
    // A Ref rather than a pointer, because the pickup is destroyed when taken and the check below
    // relies on the reference turning false.
    Ref<ToolPickup> axe = Pickup(Def(ToolType::Axe), 2.0f);
    Step();
    EXPECT_EQ(context->mode(), ToolContextButton::Mode::Pick);
    EXPECT_EQ(label->text, "Al");
    EXPECT_TRUE(context->button->gameObject().activeSelf());
    context->button->onClick.Invoke();
    Step();
    EXPECT_EQ(tools->currentTool, ToolType::Axe);
    EXPECT_FALSE(axe);
    // While holding, "Bırak" even when another pickup is ahead.
    Pickup(Def(ToolType::Wrench), 1.5f);
    Step();
    EXPECT_EQ(context->mode(), ToolContextButton::Mode::Drop);
    EXPECT_EQ(label->text, "Bırak");
    context->button->onClick.Invoke();
    EXPECT_EQ(tools->currentTool, ToolType::None);
    GameObject* dropped = tools->LastDroppedInstance();
    ASSERT_NE(dropped, nullptr);
    // Laid 0.8 m ahead of the player along the camera's forward.
    EXPECT_NEAR(dropped->transform().position().z, 0.8f, 0.05f);
}

// Here the component shares its object with the button, and neither `button` nor `targetGO` is
// assigned. Deactivating that object would stop the component that has to bring it back, so hiding
// must leave it active; DropButtonShown is asked instead of activeSelf.
TEST_F(PickupTest, AContextButtonOnItsOwnButtonObjectComesBackAfterHiding) {
    GameObject* go = GameObject::Create("ToolButton", button->transform().parent());
    go->SetActive(false);
    auto* context = go->AddComponent<ToolContextButton>();
    go->AddComponent<Button>();
    Text* text = GameObject::Create("Label", &go->transform())->AddComponent<Text>();
    context->label = text;
    go->SetActive(true);
    Step(2);
    EXPECT_EQ(context->mode(), ToolContextButton::Mode::Hidden);
    EXPECT_FALSE(DropButtonShown(*context, go));
    EXPECT_TRUE(go->activeSelf()) << "the object deciding the mode stays active";
    Pickup(Def(ToolType::Axe), 2.0f);
    Step(2);
    EXPECT_EQ(context->mode(), ToolContextButton::Mode::Pick);
    EXPECT_TRUE(DropButtonShown(*context, go));
    EXPECT_EQ(text->text, "Al");
}

TEST_F(ToolButtons, APickupBesideTheLineWithinReachIsStillFound) {
    GameObject* go = GameObject::Create("Beside");
    // The box is 0.1 m wide and centred 0.35 m to the side, so its near face is 0.3 m off the line
    // of sight. A plain ray straight ahead passes it by; the search has to reach sideways.
    go->transform().SetPosition(testsupport::InteractionTest::kEye + Vec3(0.35f, 0, 1.5f));
    go->AddComponent<BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
    go->AddComponent<ToolPickup>()->tool = Def(ToolType::Wrench);
    Step();
    EXPECT_EQ(context->FindPickup(), go->GetComponent<ToolPickup>());
}

// The drop button needs a held tool and no interaction on offer. The axe shows it, the wrench
// pickup ahead hides it, and removing that pickup brings it back.
TEST_F(ToolButtons, TheDropButtonHidesWhileTheHubOffersAnInteraction) {
    EXPECT_FALSE(drop->IsShown());
    tools->GiveToolAndEquip(Def(ToolType::Axe));
    Step();
    EXPECT_TRUE(drop->IsShown());
    EXPECT_TRUE(drop->button->gameObject().activeSelf());
    // Something to use ahead: the hub offers it and the drop button steps aside.
    Pickup(Def(ToolType::Wrench), 2.0f);
    // Two steps leave room for the hub to notice the pickup and for the button to react to the
    // hub, whichever of them updates first.
    Step(2);
    ASSERT_TRUE(hub->InteractAvailable);
    EXPECT_FALSE(drop->IsShown());
    EXPECT_FALSE(drop->button->gameObject().activeSelf());
    DestroyImmediate(&FindObjectOfType<ToolPickup>()->gameObject());
    Step(2);
    EXPECT_TRUE(drop->IsShown());
    drop->button->onClick.Invoke();
    EXPECT_EQ(tools->currentTool, ToolType::None);
    EXPECT_NE(tools->LastDroppedInstance(), nullptr);
}

}  // namespace
