// Double doors: the shared rule in its order (lock first whatever the type, then stuck, planks,
// toggle), the hinged pair easing to its leaves' angles, and the animated pair driving its bool.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "support/AudioMeasure.h"
#include "support/InteractionRig.h"
#include "world/Door/DoubleDoorController.h"
#include "world/Door/DoubleDoorController_Anim.h"
#include "world/Door/DoubleDoorRule.h"
#include "world/Info/ObjectInfo.h"

using namespace engine;
using testsupport::PlayedKeys;
using A = DoubleDoorDecision::Action;

namespace {

// One call to DecideDoubleDoor and the decision it must give. The name also becomes the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct RuleCase {
    const char* name;
    DoorType type;
    bool locked, planks, requiresHammer, hammer;
    A action;
    const char* message;
    InfoImportance level;
};

// Several rows meet more than one condition so that a change of order shows up.
// LockedPlankedRefusesAsLockedEvenWithHammer, for instance, sets all four flags: a rule that
// looked at the planks before the lock would return BreakPlanksAndToggle instead of Refuse. Keep
// such overlapping rows when adding a new condition.
const RuleCase kRuleCases[] = {
    {"LockedNormalRefuses", DoorType::Normal, true, false, false, false, A::Refuse, "Kapı kilitli.",
     InfoImportance::Important},
    {"LockedStuckRefusesAsLocked", DoorType::Stuck, true, false, false, false, A::Refuse, "Kapı kilitli.",
     InfoImportance::Important},
    {"LockedPlankedRefusesAsLockedEvenWithHammer", DoorType::Blocked, true, true, true, true, A::Refuse,
     "Kapı kilitli.", InfoImportance::Important},
    {"LockedKeypadAsksForCode", DoorType::CodeLocked, true, false, false, false, A::Refuse,
     "Kapı şifre ile açılmalı.", InfoImportance::Important},
    {"Stuck", DoorType::Stuck, false, false, false, false, A::Refuse, "Kapı sıkışmış. Açılmıyor.",
     InfoImportance::Normal},
    {"PlanksNeedHammer", DoorType::Blocked, false, true, true, false, A::Refuse,
     "Kapı tahtalı. Çekiç gerekli!", InfoImportance::Critical},
    {"HammerBreaksPlanks", DoorType::Blocked, false, true, true, true, A::BreakPlanksAndToggle,
     "Tahtalar kırıldı.", InfoImportance::Normal},
    {"PlanksWithoutHammerRuleBreak", DoorType::Blocked, false, true, false, false, A::BreakPlanksAndToggle,
     "Tahtalar kırıldı.", InfoImportance::Normal},
    {"BlockedWithoutPlanksToggles", DoorType::Blocked, false, false, true, false, A::Toggle, "",
     InfoImportance::Normal},
    {"NormalToggles", DoorType::Normal, false, false, false, false, A::Toggle, "", InfoImportance::Normal},
    {"UnlockedLockedToggles", DoorType::Locked, false, false, false, false, A::Toggle, "",
     InfoImportance::Normal},
    {"UnlockedKeypadToggles", DoorType::CodeLocked, false, false, false, false, A::Toggle, "",
     InfoImportance::Normal},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// RuleCase; a failing row is then printed by name.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

// Degrees about Y of a hinge's local rotation, from where it turns the forward axis.
float Yaw(const Transform& hinge) {
    // A turn of a degrees about Y takes (0, 0, 1) to (sin a, 0, cos a), so atan2(x, z) gives a
    // back with its sign: a forward axis turned to x = -1, z = 0 reads as -90. Results stay
    // between -180 and 180.
    const Vec3 f = hinge.localRotation() * Vec3(0, 0, 1);
    return std::atan2(f.x, f.z) * math::kRad2Deg;
}

class DoubleDoorRuleTable : public ::testing::TestWithParam<RuleCase> {};

TEST_P(DoubleDoorRuleTable, DecidesInOrder) {
    const RuleCase& c = GetParam();
    const DoubleDoorDecision d = DecideDoubleDoor(c.type, c.locked, c.planks, c.requiresHammer, c.hammer);
    EXPECT_EQ(d.action, c.action);
    EXPECT_EQ(d.message, c.message);
    // The level is compared only where there is a message to show. The four toggle rows have an
    // empty one, so their Normal just fills the field.
    if (*c.message) {
        EXPECT_EQ(d.level, c.level);
    }
}

INSTANTIATE_TEST_SUITE_P(DoubleDoors, DoubleDoorRuleTable, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DoubleDoorRule, UnknownTypeDoesNothing) {
    EXPECT_EQ(DecideDoubleDoor(static_cast<DoorType>(9), false, false, false, false).action, A::Nothing);
}

class DoubleDoors : public testsupport::InteractionTest {};

TEST_F(DoubleDoors, HammerBreaksBothPlanksOpensAndKeepsTheMessageAsPrompt) {
    GameObject* go = Box("Doors", 2.0f, {1.8f, 2.1f, 0.1f});
    // Held inactive until the hinges, planks and sound are assigned, so that whatever the door
    // does on waking finds them in place.
    go->SetActive(false);
    auto* door = go->AddComponent<DoubleDoorController>();
    auto* info = go->AddComponent<ObjectInfo>();
    door->doorType = DoorType::Blocked;
    door->requiresHammer = true;
    door->leftPlankObject = GameObject::Create("LeftPlank", &go->transform());
    door->rightPlankObject = GameObject::Create("RightPlank", &go->transform());
    door->audioSource = go->AddComponent<AudioSource>();
    door->breakSound = testsupport::SineClip("plank_break", 0.5f);
    GameObject* left = GameObject::Create("LeftHinge", &go->transform());
    GameObject* right = GameObject::Create("RightHinge", &go->transform());
    door->leftHinge = &left->transform();
    door->rightHinge = &right->transform();
    go->SetActive(true);

    // The first press has no hammer in the tools and must change nothing but the message; the
    // second, with one added, runs the same call to success.
    door->TryInteractWithDoor();
    EXPECT_EQ(text->text, "Kapı tahtalı. Çekiç gerekli!");
    EXPECT_FALSE(door->isOpen);

    tools->AddTool("Hammer");
    // Forgets what the refused press played, so the list checked below belongs to the second press
    // alone.
    AudioSystem::Instance()->ClearRecentPlays();
    door->TryInteractWithDoor();
    // Gives the eased hinges time to come within half a degree of their targets; the planks are
    // looked up only after these steps as well.
    Step(240);
    EXPECT_TRUE(door->isOpen);
    EXPECT_EQ(GameObject::Find("LeftPlank"), nullptr);
    EXPECT_EQ(GameObject::Find("RightPlank"), nullptr);
    EXPECT_EQ(PlayedKeys(), std::vector<std::string>{"plank_break"});  // once, and no door sound
    EXPECT_EQ(info->infoText, "Tahtalar kırıldı.");
    // The leaves swing in opposite directions, so equal angles with the same sign would mean one
    // of them opens the wrong way.
    EXPECT_NEAR(Yaw(left->transform()), -90.0f, 0.5f);
    EXPECT_NEAR(Yaw(right->transform()), 90.0f, 0.5f);
}

TEST_F(DoubleDoors, LockedPairOpensOnlyOnceAnotherMechanismClearsTheLock) {
    GameObject* go = Box("Doors", 2.0f);
    auto* door = go->AddComponent<DoubleDoorController>();
    // Only the flag is set and the door type keeps its default, so the refusal comes from isLocked
    // and not from the type.
    door->isLocked = true;
    keys->AddKey("");  // a key never lifts a double door's lock
    door->TryInteractWithDoor();
    EXPECT_FALSE(door->isOpen);
    door->isLocked = false;
    // Clearing the flag does not move the door by itself; it takes another press to open it.
    door->TryInteractWithDoor();
    EXPECT_TRUE(door->isOpen);
}

TEST_F(DoubleDoors, AnimatedPairSetsItsBoolAndTheAnimationMovesTheLeaves) {
    GameObject* go = Box("Doors", 2.0f);
    go->SetActive(false);
    GameObject* left = GameObject::Create("LeftHinge", &go->transform());
    GameObject::Create("RightHinge", &go->transform());
    auto* anim = go->AddComponent<Animator>();
    anim->SetController(AssetRef<AnimatorController>::Load("Animators/AnimatedDoubleDoor"));
    auto* door = go->AddComponent<DoubleDoorController_Anim>();
    door->audioSource = go->AddComponent<AudioSource>();
    go->SetActive(true);
    // The test never assigns door->animator, so this shows the door picked up the Animator on its
    // own object. It is an ASSERT because the rest reads the effect through anim.
    ASSERT_EQ(door->animator.Get(), anim);
    AudioSystem::Instance()->ClearRecentPlays();

    door->TryInteractWithDoor();
    // The bool is set within the call, before any step; the leaf's angle is read only after the
    // steps that let the animation play.
    EXPECT_TRUE(anim->GetBool("Open"));
    Step(90);
    EXPECT_NEAR(Yaw(left->transform()), 95.0f, 1.0f);
    EXPECT_EQ(PlayedKeys(), std::vector<std::string>{"door_open"});  // the Open state's event

    // Toggle is called directly here, so closing does not depend on the use path or any wait it
    // may have.
    door->Toggle();
    EXPECT_FALSE(anim->GetBool("Open"));
}

TEST_F(DoubleDoors, KeypadUnlockOfAnimatedPairSaysSoAndOpens) {
    GameObject* go = Box("Doors", 2.0f);
    auto* door = go->AddComponent<DoubleDoorController_Anim>();
    door->doorType = DoorType::CodeLocked;
    door->isLocked = true;
    // One call clears the lock, opens the pair and writes the message, with no Step in between.
    // This object is given no Animator, so the state and message must come out right without one.
    door->OnCodeUnlocked();
    EXPECT_FALSE(door->isLocked);
    EXPECT_TRUE(door->isOpen);
    EXPECT_EQ(text->text, "Kilit açıldı.");
}

}  // namespace
