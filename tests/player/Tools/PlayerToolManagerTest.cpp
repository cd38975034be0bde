/*
 * Drives the tool manager through a small built scene with a clock stepped by hand, and checks the
 * state it leaves behind: the tool in hand, the info line, the sounds, the barricade's hit points
 * and the tool lying on the ground. A press is judged at once, but its hit is judged later, after
 * the definition's hit delay, so the tests step frames between the press and the checks on the
 * barricade. The press rules run from a table, while equipping, merging of definitions, dropping,
 * respawning and the awaited use animation have tests of their own.
 */
#include "player/Tools/PlayerToolManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "support/CaseName.h"
#include "support/ToolRig.h"

using namespace engine;
using testsupport::PlayedKeys;

namespace {

// Compares whole keys, so a key that merely contains the wanted text is not counted. The cast
// gives the int that the table's column is compared with.
int Count(const std::vector<std::string>& keys, const std::string& key) {
    return static_cast<int>(std::count(keys.begin(), keys.end(), key));
}

// What a press of the action button at a target does with the tool in hand.
struct UseCase {
    const char* name;
    ToolType inHand;
    const char* target;      // "barricade", "plain" (a box with no barricade) or "none"
    // Must be at least 0.9, because the target is set 0.9 m to the side and the forward offset is
    // the square root of distance² - 0.81. For 1.5 that is sqrt(1.44) = 1.2 m ahead; a smaller
    // distance than 0.9 would give NaN for the position.
    float distance;          // metres from the eye to the target
    float hitDelay;          // of the tool's definition
    float secondPressAfter;  // seconds of game time; < 0: one press only
    bool firstStarts;
    // Read only when secondPressAfter is 0 or more; in the rows with one press it has no effect.
    bool secondStarts;
    const char* message;  // on the info line after the presses ("" for none)
    int swings;           // "swing" sounds heard
    int hitPointsLeft;    // of the barricade (3 at the start), after every hit has landed
};

// The rows separate a refusal at the press from a refusal at the hit. An empty hand, a missing
// surface or a target at 3 m stops the press itself, so there is no swing sound. The wrench at a
// barricade does start: it costs a swing and returns true, and the message appears once the hit is
// judged, with all 3 hit points left.
const UseCase kUseCases[] = {
    {"AxeInRangeSwingsAndHits", ToolType::Axe, "barricade", 1.5f, 0.15f, -1, true, false, "", 1, 2},
    {"EmptyHandRefuses", ToolType::None, "barricade", 1.5f, 0.15f, -1, false, false, "Elinde uygun alet yok.",
     0, 3},
    {"NoBarricadeRefuses", ToolType::Axe, "plain", 1.5f, 0.15f, -1, false, false,
     "Burada kullanılacak yüzey yok.", 0, 3},
    {"NoTargetRefuses", ToolType::Axe, "none", 1.5f, 0.15f, -1, false, false,
     "Burada kullanılacak yüzey yok.", 0, 3},
    {"ThreeMetresIsTooFar", ToolType::Axe, "barricade", 3.0f, 0.15f, -1, false, false, "Çok uzakta.", 0, 3},
    {"SecondPressInCooldownIsSilent", ToolType::Axe, "barricade", 1.5f, 0.15f, 0.5f, true, false, "", 1, 2},
    {"SecondPressAfterCooldownSwings", ToolType::Axe, "barricade", 1.5f, 0.15f, 0.8f, true, true, "", 2, 1},
    {"LongHitDelayOutlastsCooldown", ToolType::Axe, "barricade", 1.5f, 1.0f, 0.8f, true, false, "", 1, 2},
    {"WrongToolSwingsButTheBarricadeRefuses", ToolType::Wrench, "barricade", 1.5f, 0.15f, -1, true, false,
     "Bu engel balta gerektirir.", 1, 3},
};

using HandTool = testsupport::ToolTest;

// A fixture of its own because TEST_P needs the parameter interface; the tests without a table use
// ToolTest directly under the name HandTool.
class ToolUse : public testsupport::ToolTest, public ::testing::WithParamInterface<UseCase> {};

TEST_P(ToolUse, PressAtTarget) {
    const UseCase& c = GetParam();
    // An empty hand still needs some definition to hold the row's hit delay, so the axe's is
    // taken, but it is not given to the player.
    ToolDef def = Def(c.inHand == ToolType::None ? ToolType::Axe : c.inHand);
    def.hitDelay = c.hitDelay;
    if (c.inHand != ToolType::None) tools->GiveToolAndEquip(def);
    // Off the camera's line, so the hub's own prompt for what is aimed at stays out of the line.
    const Vec3 at = kEye + Vec3(0.9f, 0, std::sqrt(c.distance * c.distance - 0.81f));
    // Built in each row, even when the press is aimed at a plain box or at nothing, because the
    // hit points are checked at the end of each one. An unhurt barricade then shows 3.
    BreakableBarricade* barricade = Barricade(c.distance);
    barricade->transform().SetPosition(at);
    GameObject* target = nullptr;
    if (std::string(c.target) == "barricade") target = &barricade->gameObject();
    if (std::string(c.target) == "plain") {
        target = Box("Wall", c.distance);
        target->transform().SetPosition(at + Vec3(0, 0, 0.5f));
    }
    Step();
    text->text = "";
    // Sounds played up to this point, during equipping for instance, no longer count, so the total
    // belongs to the presses alone.
    AudioSystem::Instance()->ClearRecentPlays();

    EXPECT_EQ(tools->UseCurrentToolOn(target), c.firstStarts);
    if (c.secondPressAfter >= 0) {
        // Turns seconds into whole frames: 0.5 s is 30 frames, inside the 0.7 s cooldown, and 0.8
        // s is 48 frames, past it. Rounding matters because 0.8f has no exact binary form and
        // truncation could lose a frame. With a hit delay of 1.0 s, the press at 0.8 s is still
        // refused, since the first hit has not landed.
        Step(static_cast<int>(std::lround(c.secondPressAfter * 60)), 1.0f / 60.0f);
        EXPECT_EQ(tools->UseCurrentToolOn(target), c.secondStarts);
    }
    // 90 frames are 1.5 s, which is more than the longest hit delay in the table, 1.0 s. A new row
    // with a longer delay needs more frames here, or the hit points are read too early.
    Step(90, 1.0f / 60.0f);  // every hit has landed
    EXPECT_EQ(Line(), c.message);
    EXPECT_EQ(Count(PlayedKeys(), "swing"), c.swings);
    EXPECT_EQ(barricade->hitPoints, c.hitPointsLeft);
}

INSTANTIATE_TEST_SUITE_P(Table, ToolUse, ::testing::ValuesIn(kUseCases), testsupport::CaseName());

TEST_F(HandTool, TheHitLandsAfterTheHitDelayWithTheToolThenInHand) {
    // The hit is due at 0.5 s. After 24 frames it is still 0.1 s away, so the barricade is whole;
    // the next 12 frames bring the clock to 0.6 s, past the hit. Emptying the hand between the two
    // shows that the tool is looked up when the hit lands and not remembered from the press.
    ToolDef def = Def(ToolType::Axe);
    def.hitDelay = 0.5f;
    tools->GiveToolAndEquip(def);
    BreakableBarricade* barricade = Barricade(1.5f);
    ASSERT_TRUE(tools->UseCurrentToolOn(&barricade->gameObject()));
    Step(24, 1.0f / 60.0f);  // 0.4 s
    EXPECT_EQ(barricade->hitPoints, 3);
    // The axe leaves the hand before the blow lands: the empty hand's hit is refused.
    tools->ForceClearInHand(true);
    Step(12, 1.0f / 60.0f);
    EXPECT_EQ(barricade->hitPoints, 3);
    EXPECT_EQ(Line(), "Bu engel balta gerektirir.");
}

TEST_F(HandTool, TheSwingPlaysTheHandModelsSwing) {
    tools->GiveToolAndEquip(Def(ToolType::Axe));
    Animator* anim = tools->HandAnimator();
    ASSERT_NE(anim, nullptr);
    BreakableBarricade* barricade = Barricade(1.5f);
    ASSERT_TRUE(tools->UseCurrentToolOn(&barricade->gameObject()));
    // The swing is requested during the press, but the animator changes state only as frames pass,
    // so its state is read after a few steps.
    Step(3);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Swing"));
}

TEST_F(HandTool, EquipBuildsAModelThatNeverBlocksRaysAndKeepsItForTheSameTool) {
    tools->GiveToolAndEquip(Def(ToolType::Axe));
    GameObject* model = tools->HandVisual();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(&model->transform().parent()->gameObject(), &camera->gameObject());
    std::vector<Collider*> colliders;
    model->GetComponentsInChildren<Collider>(colliders, true);
    // Without this guard a model with no colliders would pass the loop below without a single
    // check.
    ASSERT_FALSE(colliders.empty());
    for (Collider* c : colliders) {
        EXPECT_FALSE(c->enabled());
        EXPECT_EQ(c->gameObject().layer(), LayerMask::NameToLayer("Ignore Raycast"));
    }
    // The same tool again keeps its model; a lost model is made again.
    tools->GiveToolAndEquip(Def(ToolType::Axe));
    EXPECT_EQ(tools->HandVisual(), model);
    // The pointer in model is dead from here on, so the next check asks only that some model
    // exists and does not compare the two addresses.
    DestroyImmediate(model);
    tools->GiveToolAndEquip(Def(ToolType::Axe));
    EXPECT_NE(tools->HandVisual(), nullptr);
    EXPECT_EQ(tools->currentTool, ToolType::Axe);
}

TEST_F(HandTool, RegisterKeepsStoredValuesForUnsetOnes) {
    ToolDef stored = Def(ToolType::Axe);
    stored.damage = 4;
    stored.hitDelay = 0.3f;
    stored.handScale = 2;
    tools->RegisterOrUpdateDef(stored);
    // Leaves the prefabs unset as well. Damage, cooldown and scale of 0 mean "keep what is
    // stored", so the merge gives damage 4, cooldown 0.7 and scale 2. The hit delay is the
    // exception: its 0 replaces the stored 0.3, because a hit that lands at once is a valid
    // setting.
    ToolDef update;
    update.type = ToolType::Axe;
    update.damage = 0;
    update.cooldown = 0;
    update.hitDelay = 0;
    update.handScale = 0;
    update.swingTrigger = "";
    tools->RegisterOrUpdateDef(update);
    const ToolDef* merged = tools->FindDef(ToolType::Axe);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->damage, 4);
    EXPECT_FLOAT_EQ(merged->cooldown, 0.7f);
    EXPECT_FLOAT_EQ(merged->hitDelay, 0.0f);  // 0 is a value, not unset
    EXPECT_FLOAT_EQ(merged->handScale, 2.0f);
    EXPECT_EQ(merged->swingTrigger, "Swing");
    EXPECT_TRUE(merged->handPrefab && merged->pickupPrefab);
}

TEST_F(HandTool, DropLaysTheToolOnItsSideOnTheGroundAndEmptiesTheHand) {
    tools->GiveToolAndEquip(Def(ToolType::Axe));
    // The player's own collider under the drop point is passed over.
    GameObject* body = GameObject::Create("PlayerBody", &player->transform());
    body->transform().SetPosition({2, 0.9f, 2});
    body->AddComponent<CapsuleCollider>();
    // Lets the physics world take in the new capsule before the drop looks for ground; otherwise
    // the drop might miss it for the wrong reason and the test would prove nothing.
    Step();
    tools->DropCurrentToolAt({2, 0.5f, 2});
    GameObject* dropped = tools->LastDroppedInstance();
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->name(), "Axe_Dropped");
    EXPECT_EQ(tools->currentTool, ToolType::None);
    EXPECT_EQ(tools->HandVisual(), nullptr);
    EXPECT_EQ(tools->LastDroppedTool(), ToolType::Axe);
    EXPECT_NEAR(tools->LastDroppedPos().y, 0.15f, 1e-3f);
    // On its side: the template's up lies flat; its lowest point hovers 0.01 m over the floor.
    EXPECT_NEAR(dropped->transform().up().y, 0.0f, 1e-3f);
    // The tool was placed with no frame step since, so its collider is brought in line with its
    // transform before the bounds are read.
    Physics::SyncTransforms();
    const Collider* c = dropped->GetComponent<Collider>();
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->bounds().min().y, 0.01f, 2e-3f);
    ToolPickup* pickup = dropped->GetComponent<ToolPickup>();
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->tool.type, ToolType::Axe);
}

TEST_F(HandTool, DropOnASlopeLiesAlongItsNormal) {
    GameObject* slope = GameObject::Create("Slope");
    slope->transform().SetPosition({5, 0.5f, 5});
    // Tilts the surface by 30 degrees, so its normal is (0, 0.866, 0.5). A tool left standing
    // upright would give a dot product of 0.866 with it; one turned onto its side along the slope
    // gives 0.
    slope->transform().SetRotation(math::Euler(30, 0, 0));
    slope->AddComponent<BoxCollider>()->SetSize({4, 0.2f, 4});
    Step();
    tools->GiveToolAndEquip(Def(ToolType::Axe));
    tools->DropCurrentToolAt({5, 1.0f, 5});
    GameObject* dropped = tools->LastDroppedInstance();
    ASSERT_NE(dropped, nullptr);
    const Vec3 normal = slope->transform().up();
    // Turned onto its side about the aligned forward: its up is square to the slope's normal.
    EXPECT_NEAR(glm::dot(dropped->transform().up(), normal), 0.0f, 1e-3f);
}

TEST_F(HandTool, ADropWithNoTemplateLosesTheToolWithAnError) {
    ToolDef bare;
    bare.type = ToolType::Crowbar;
    tools->GiveToolAndEquip(bare);
    // Capturing starts after the equip and before the drop, so the message that is found comes
    // from the drop.
    LogCapture log;
    tools->DropCurrentToolAt({0, 0, 2});
    EXPECT_TRUE(log.Contains("[ToolDrop] pickupPrefab NULL! Tool=Crowbar. Elde temizle."));
    EXPECT_EQ(tools->currentTool, ToolType::None);
    EXPECT_EQ(tools->LastDroppedInstance(), nullptr);
}

TEST_F(HandTool, RespawnRemakesTheLastDroppedToolWhenItIsGone) {
    tools->GiveToolAndEquip(Def(ToolType::Wrench));
    tools->DropCurrentToolAt({1, 0, 3});
    // Copied before the instance is destroyed, to compare with the place of the remade one. With
    // the instance gone and the hand empty, the manager can rely only on the type and position it
    // recorded at the drop.
    const Vec3 where = tools->LastDroppedPos();
    DestroyImmediate(tools->LastDroppedInstance());
    tools->ForceClearInHand(true);
    tools->EnsureLastDroppedExists();
    GameObject* again = tools->LastDroppedInstance();
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(math::Distance(again->transform().position(), where), 0.0f, 1e-4f);
    ASSERT_NE(again->GetComponent<ToolPickup>(), nullptr);
    EXPECT_EQ(again->GetComponent<ToolPickup>()->tool.type, ToolType::Wrench);
    // While it lies there, nothing more is made.
    tools->EnsureLastDroppedExists();
    EXPECT_EQ(tools->LastDroppedInstance(), again);
}

TEST_F(HandTool, TheUseAnimationIsWaitedForToItsEnd) {
    tools->GiveToolAndEquip(Def(ToolType::Wrench));
    // The wait follows the animation and not a fixed time: after 6 frames (0.1 s) the task runs
    // and the hand shows "Use", and after 126 frames (2.1 s) it must have ended. A task that never
    // finished would fail the last check.
    const TaskHandle use = tools->StartTask(tools->CoPlayUseAndWait(0.25f, 2.0f, 0.4f));
    Step(6, 1.0f / 60.0f);
    EXPECT_TRUE(tools->IsTaskRunning(use));
    EXPECT_TRUE(tools->HandAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Use"));
    Step(120, 1.0f / 60.0f);
    EXPECT_FALSE(tools->IsTaskRunning(use));
}

TEST_F(HandTool, WithoutAHandModelTheUseWaitsTheFallbackDelay) {
    ToolDef bare;
    bare.type = ToolType::Screwdriver;
    tools->GiveToolAndEquip(bare);
    const TaskHandle use = tools->StartTask(tools->CoPlayUseAndWait(0.25f, 2.0f, 0.4f));
    // With no model there is no animation to follow, so the third argument, 0.4 s, sets the
    // length. 18 frames (0.3 s) fall short of it and 27 frames (0.45 s) are past it, which pins
    // the end between the two.
    Step(18, 1.0f / 60.0f);  // 0.3 s
    EXPECT_TRUE(tools->IsTaskRunning(use));
    Step(9, 1.0f / 60.0f);  // 0.45 s
    EXPECT_FALSE(tools->IsTaskRunning(use));
}

}  // namespace
