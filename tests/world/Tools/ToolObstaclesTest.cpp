/*
 * Checks the two kinds of obstacle a tool removes: a barricade that loses hit points to the axe,
 * and a lock or mechanism that gives way to the wrench. Most cases call the obstacle directly and
 * read its state back, while a few go through the hub with an equipped tool, where the effect
 * arrives some time after the press. The outcome is followed into what the obstacle controls, such
 * as the door behind it, its collider and mesh, an animator, the sounds played and the line shown
 * to the player. Delays run on stepped game time, so the step counts are chosen to fall on either
 * side of them.
 */
#include "world/Tools/BreakableBarricade.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "support/CaseName.h"
#include "support/ToolRig.h"
#include "world/Door/DoorController.h"
#include "world/Tools/ToolAnimatedInteractable.h"
#include "world/Tools/ToolUnlockableDoor.h"

using namespace engine;
using testsupport::PlayedKeys;

namespace {

using ObstacleTest = testsupport::ToolTest;

// One row of the damage table: the damage passed with every hit, and the number of hits after
// which the barricade must be broken, and not before.
struct DamageCase {
    const char* name;
    int damage;
    int hitsToBreak;
};
// The barricade starts with 3 hit points, and a hit takes at least one of them. Damage 2 leaves 1
// after the first hit and breaks it on the second; damage 9 breaks it at once, like damage 3.
const DamageCase kDamageCases[] = {
    {"DamageMinusOneStillCostsOne", -1, 3},
    {"DamageZeroStillCostsOne", 0, 3},
    {"DamageOne", 1, 3},
    {"DamageTwo", 2, 2},
    {"DamageThree", 3, 1},
    {"DamageNine", 9, 1},
};
class BarricadeHits : public testsupport::ToolTest, public ::testing::WithParamInterface<DamageCase> {};
TEST_P(BarricadeHits, BreaksAfterHits) {
    BreakableBarricade* b = Barricade(1.5f);
    // Testing for "not broken" before each hit pins the exact count: breaking one hit early fails
    // here, one hit late fails after the loop.
    for (int hit = 1; hit <= GetParam().hitsToBreak; ++hit) {
        EXPECT_FALSE(b->IsBroken()) << "before hit " << hit;
        EXPECT_TRUE(b->ApplyToolHit(ToolType::Axe, GetParam().damage, b->transform().position()));
    }
    EXPECT_TRUE(b->IsBroken());
}
INSTANTIATE_TEST_SUITE_P(Table, BarricadeHits, ::testing::ValuesIn(kDamageCases), testsupport::CaseName());

// Follows one barricade through its last hit, with the default delay, so collider, mesh and door
// are all expected to change within that very call, without a step in between.
TEST_F(ObstacleTest, BreakingSwitchesTheGeometryOffAndUsesTheDoorBehind) {
    BreakableBarricade* b = Barricade(1.5f);
    b->hitSfx = AssetRef<AudioClip>(testsupport::SineClip("wood_hit", 0.2f));
    b->breakSfx = AssetRef<AudioClip>(testsupport::SineClip("plank_break", 0.5f));
    GameObject* doorGo = GameObject::Create("Door");
    DoorController* door = doorGo->AddComponent<DoorController>();
    b->doorToOpen = door;
    // Clears the record of plays so that the counts below cover these three hits alone.
    AudioSystem::Instance()->ClearRecentPlays();
    EXPECT_TRUE(b->ApplyToolHit(ToolType::Axe, 1, {0, 1.6f, 1.5f}));
    EXPECT_TRUE(b->ApplyToolHit(ToolType::Axe, 1, {0, 1.6f, 1.5f}));
    // Two of the three hit points are gone, yet the way is still blocked: partial damage opens
    // nothing.
    EXPECT_TRUE(b->blockerCollider->enabled());
    EXPECT_FALSE(door->isOpen);
    EXPECT_TRUE(b->ApplyToolHit(ToolType::Axe, 1, {0, 1.6f, 1.5f}));
    EXPECT_TRUE(b->IsBroken());
    EXPECT_FALSE(b->blockerCollider->enabled());
    EXPECT_FALSE(b->blockerMesh->activeSelf());
    EXPECT_TRUE(door->isOpen);
    const std::vector<std::string> heard = PlayedKeys();
    // The breaking hit plays the ordinary hit sound as well as the break sound, hence 3 and 1
    // rather than 2 and 1.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "wood_hit"), 3);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "plank_break"), 1);
    // Hits on a broken barricade are accepted and change nothing, whatever the tool.
    AudioSystem::Instance()->ClearRecentPlays();
    // The wrench would be refused by a whole barricade, so a true result shows that the broken
    // state is looked at before the tool.
    EXPECT_TRUE(b->ApplyToolHit(ToolType::Wrench, 1, {0, 1.6f, 1.5f}));
    EXPECT_EQ(b->hitPoints, 0);
    EXPECT_TRUE(PlayedKeys().empty());
    EXPECT_TRUE(door->isOpen);
}

// Damage 5 would be enough to break the 3 hit points, so the tool type alone is what stops these
// hits. An empty hand counts as a wrong tool too.
TEST_F(ObstacleTest, TheWrongToolChangesNothing) {
    BreakableBarricade* b = Barricade(1.5f);
    EXPECT_FALSE(b->ApplyToolHit(ToolType::Wrench, 5, b->transform().position()));
    EXPECT_FALSE(b->ApplyToolHit(ToolType::None, 5, b->transform().position()));
    EXPECT_EQ(b->hitPoints, 3);
    EXPECT_TRUE(b->blockerCollider->enabled());
}

// Being broken and being out of the way are separate: IsBroken holds from the hit on, while mesh
// and collider wait for the delay.
TEST_F(ObstacleTest, TheGeometryCanGoAfterADelayOfGameTime) {
    BreakableBarricade* b = Barricade(1.5f);
    b->geometryDisableDelay = 0.5f;
    (void)b->ApplyToolHit(ToolType::Axe, 3, b->transform().position());
    ASSERT_TRUE(b->IsBroken());
    // 24 steps of 1/60 s make 0.4 s, short of the 0.5 s delay; the 12 after that bring it to 0.6
    // s, past it.
    Step(24, 1.0f / 60.0f);
    EXPECT_TRUE(b->blockerMesh->activeSelf());
    Step(12, 1.0f / 60.0f);
    EXPECT_FALSE(b->blockerMesh->activeSelf());
    EXPECT_FALSE(b->blockerCollider->enabled());
}

TEST_F(ObstacleTest, ThreeAxeSwingsThroughTheHubBreakTheBarricade) {
    tools->GiveToolAndEquip(Def(ToolType::Axe));
    BreakableBarricade* b = Barricade(1.5f);
    Step(3);
    // With the axe in hand: the button, no line.
    EXPECT_TRUE(hub->ActionShown());
    EXPECT_TRUE(hub->InteractAvailable);
    for (int swing = 0; swing < 3; ++swing) {
        // A press that comes too soon would be ignored by the hub, and the swing would be lost
        // from the count of three.
        WaitPastIgnoreWindow();
        Press();
        Step(50, 1.0f / 60.0f);  // past the hit delay and the cooldown
    }
    EXPECT_TRUE(b->IsBroken());
}

// With the wrong tool in hand the hub offers no action and shows the barricade's own line instead.
TEST_F(ObstacleTest, TheBarricadeTellsWhichToolItNeeds) {
    tools->GiveToolAndEquip(Def(ToolType::Wrench));
    Barricade(1.5f);
    Step(3);
    EXPECT_FALSE(hub->ActionShown());
    EXPECT_EQ(Line(), "Bu engel balta gerektirir.");
}

// The wrench lock on a locked single door.
class ToolDoorTest : public testsupport::ToolTest {
protected:
    // The object stays inactive until door type, lock flag and key id are set, so neither
    // component goes live half configured. The door is locked by both its type and its flag; the
    // tests change the type where they need another door.
    void SetUp() override {
        ToolTest::SetUp();
        GameObject* go = Box("GarageSideDoor", 1.5f, {1, 2, 0.1f});
        go->SetActive(false);
        door = go->AddComponent<DoorController>();
        door->doorType = DoorType::Locked;
        door->isLocked = true;
        door->requiredKeyID = "bolts";
        lock = go->AddComponent<ToolUnlockableDoor>();
        lock->debugLogs = false;
        go->SetActive(true);
        Step();
    }
    DoorController* door = nullptr;
    // A successful turn removes this component, so the pointer must not be used after that; hold a
    // Ref where its survival is to be checked.
    ToolUnlockableDoor* lock = nullptr;
};

// `opens` is the expected result of the call and also the expected state of the door afterwards.
struct LockCase {
    const char* name;
    ToolType tool;
    bool opens;
};
const LockCase kLockCases[] = {
    {"EmptyHandIsRefused", ToolType::None, false},
    {"AxeIsRefused", ToolType::Axe, false},
    {"WrenchTurnsIt", ToolType::Wrench, true},
};
class ToolLock : public ToolDoorTest, public ::testing::WithParamInterface<LockCase> {};
// One flag drives every expectation: when it is true the call succeeds, the door is unlocked and
// open, and the lock is gone; when false, nothing but the line shown changes.
TEST_P(ToolLock, TryUnlockWith) {
    // Taken before the attempt, since this reference turns false once the lock component has been
    // destroyed, which a raw pointer could not tell.
    Ref<ToolUnlockableDoor> held = lock;
    EXPECT_EQ(lock->TryUnlockWith(GetParam().tool), GetParam().opens);
    Step();
    EXPECT_EQ(door->isLocked, !GetParam().opens);
    EXPECT_EQ(door->isOpen, GetParam().opens);
    EXPECT_EQ(Line(),
              GetParam().opens ? "Kilidi çevirdin." : "Bu kilidi açmak için İngiliz anahtarı gerekiyor.");
    // A turned lock removes itself and leaves an ordinary door.
    EXPECT_EQ(static_cast<bool>(held), !GetParam().opens);
}
INSTANTIATE_TEST_SUITE_P(Table, ToolLock, ::testing::ValuesIn(kLockCases), testsupport::CaseName());

// Success means that the lock was turned, not that the door opened: a door of type Locked swings
// open on the same call, a Stuck one merely loses its lock.
TEST_F(ToolDoorTest, AStuckDoorIsUnlockedButStillStuck) {
    door->doorType = DoorType::Stuck;
    EXPECT_TRUE(lock->TryUnlockWith(ToolType::Wrench));
    EXPECT_FALSE(door->isLocked);
    EXPECT_FALSE(door->isOpen);
}

TEST_F(ToolDoorTest, PressingWithTheWrenchOpensOnlyAfterTheUseAnimation) {
    tools->GiveToolAndEquip(Def(ToolType::Wrench));
    Step(3);
    WaitPastIgnoreWindow();
    Press();
    // 6 steps are 0.1 s into the use animation, with the door still locked; the 120 that follow
    // add 2 s, enough for the turn to take effect.
    Step(6, 1.0f / 60.0f);
    EXPECT_TRUE(tools->HandAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Use"));
    EXPECT_TRUE(door->isLocked);
    Step(120, 1.0f / 60.0f);
    EXPECT_FALSE(door->isLocked);
    EXPECT_TRUE(door->isOpen);
}

// With nothing to open, the attempt fails with a single warning and the lock is not used up, so it
// can be tried again.
TEST_F(ObstacleTest, ALockWithoutDoorOrAnimatorRefusesAndStays) {
    GameObject* go = GameObject::Create("Padlock");
    auto* lock = go->AddComponent<ToolUnlockableDoor>();
    lock->debugLogs = false;
    LogCapture log;
    EXPECT_FALSE(lock->TryUnlockWith(ToolType::Wrench));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    Step();
    EXPECT_FALSE(lock->IsDestroyRequested());
    EXPECT_FALSE(lock->TryUnlockWith(ToolType::Wrench));
}

// An animator alone is enough for the turn to succeed; no DoorController is needed.
TEST_F(ObstacleTest, ALockWithOnlyAnAnimatorPlaysItsOpenAnimation) {
    GameObject* go = GameObject::Create("Hatch");
    go->SetActive(false);
    auto* anim = go->AddComponent<Animator>();
    anim->controller = AssetRef<AnimatorController>::Load("Animators/ClosetDoor");
    auto* lock = go->AddComponent<ToolUnlockableDoor>();
    lock->debugLogs = false;
    go->SetActive(true);
    Step();
    EXPECT_TRUE(lock->TryUnlockWith(ToolType::Wrench));
    Step(3);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Open"));
}

// Without the tool, TryInteract refuses and shows the reason itself, though no hub is involved.
// The held tool is read at the time of the call, so no step is needed after equipping. The first
// success is the last one.
TEST_F(ObstacleTest, AMechanismNeedingTheWrenchFiresOnceWithIt) {
    GameObject* go = GameObject::Create("Valve");
    go->SetActive(false);
    auto* anim = go->AddComponent<Animator>();
    anim->controller = AssetRef<AnimatorController>::Load("Animators/ClosetDoor");
    auto* mech = go->AddComponent<ToolAnimatedInteractable>();
    mech->requireTool = true;
    go->SetActive(true);
    Step();
    EXPECT_FALSE(mech->CanInteract());
    EXPECT_FALSE(mech->TryInteract());
    EXPECT_EQ(Line(), "Bu mekanizmayı açmak için İngiliz anahtarı gerekiyor.");
    tools->GiveToolAndEquip(Def(ToolType::Wrench));
    EXPECT_TRUE(mech->CanInteract());
    EXPECT_TRUE(mech->TryInteract());
    Step(3);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    EXPECT_FALSE(mech->TryInteract());  // once only
}

}  // namespace
