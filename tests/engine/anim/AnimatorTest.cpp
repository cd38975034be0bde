/*
 * Drives an animator through small JSON controllers frame by frame and checks the states, times,
 * bone positions, events and warnings that come out. A test builds a rig, calls the animator's
 * controls, advances time with the fixture's Step and reads the results back, so each expected
 * number follows from the frame length and the keys. Two tables run one test body over many cases,
 * for transitions and for events. Event operations reach a probe component by their registered
 * names, and the probe records them for the test to compare. A second probe samples the bone at
 * different points of a frame to pin down the update order.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/anim/AnimFixture.h"

using namespace engine;
using namespace animtest;

namespace {

// Two looping one-second states that hold "Bone" at x = 0 and x = 1.
constexpr const char* kTwoPoses = R"({
  "clips": {
    "AtZero": {"length": 1, "curves": [{"path": "Bone", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
    "AtOne": {"length": 1, "curves": [{"path": "Bone", "property": "position", "keys": [{"time": 0, "value": [1, 0, 0]}]}]},
    "Ramp": {"length": 1, "curves": [{"path": "Bone", "property": "position",
             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 0, 0]}]}]}
  },
  "layers": [{"name": "Base Layer", "states": [
    {"name": "A", "clip": "AtZero", "loop": true},
    {"name": "B", "clip": "AtOne", "loop": true},
    {"name": "R", "clip": "Ramp"}
  ]}]
})";

// Needs a rig with a child named "Bone", because the result of Find is dereferenced directly. With
// the poses above, x shows by itself how far a blend has gone.
float BoneX(Animator* anim) {
    return anim->transform().Find("Bone")->localPosition().x;
}

using Anim = AnimTest;

// A holds x = 0 and B holds x = 1, so the bone's x equals the fade weight and can be compared with
// it directly.
TEST_F(Anim, CrossFadeBlendsFrameByFrameAndHandsOverAtTheEnd) {
    Animator* anim = Animated(kTwoPoses);
    // Gives A a time of its own before the fade, so that the checks below can tell A's clock (0.1
    // onwards) from B's, which starts at 0.
    Step(2, 0.05f);
    const float aBefore = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_NEAR(aBefore, 0.1f, 1e-5f);
    anim->CrossFade("B", 0.25f);  // a quarter of B's one second: five frames of 0.05 s
    EXPECT_TRUE(anim->IsInTransition(0));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("A"));
    EXPECT_TRUE(anim->GetNextAnimatorStateInfo(0).IsName("B"));
    EXPECT_FLOAT_EQ(anim->GetAnimatorTransitionInfo(0).duration, 0.25f);
    for (int frame = 1; frame <= 5; ++frame) {
        Step(1, 0.05f);
        // Each frame adds 0.05 / 0.25 = 0.2 to the weight, so x runs 0.2, 0.4, 0.6, 0.8 and 1.
        const float weight = 0.2f * static_cast<float>(frame);
        EXPECT_NEAR(BoneX(anim), weight, 1e-4f) << "frame " << frame;
        // The fifth frame completes the fade, after which there is no transition or next state to
        // ask about; only the pose is checked for it.
        if (frame < 5) {
            EXPECT_TRUE(anim->IsInTransition(0)) << "frame " << frame;
            EXPECT_NEAR(anim->GetAnimatorTransitionInfo(0).normalizedTime, weight, 1e-4f);
            // Both states keep playing during the fade: after frame 2, A is at 0.1 + 0.1 = 0.2 and
            // B at 0.1.
            EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, aBefore + 0.05f * frame, 1e-4f);
            EXPECT_NEAR(anim->GetNextAnimatorStateInfo(0).normalizedTime, 0.05f * frame, 1e-4f);
        }
    }
    EXPECT_FALSE(anim->IsInTransition(0));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("B"));
    // A state answers to its short name and to its name prefixed with the layer's.
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.B"));
    // B keeps the time it gathered while fading in, 5 x 0.05 = 0.25, and does not restart when it
    // becomes current.
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f);
    // A hash of 0 is how the info reports that there is no next state.
    EXPECT_EQ(anim->GetNextAnimatorStateInfo(0).shortNameHash, 0);
}

TEST_F(Anim, CrossFadeMidFadeStartsFromThePoseOnScreen) {
    Animator* anim = Animated(kTwoPoses);
    Step(1, 0.05f);
    anim->CrossFade("B", 0.2f);
    Step(2, 0.05f);  // half way: x = 0.5
    ASSERT_NEAR(BoneX(anim), 0.5f, 1e-4f);
    anim->CrossFade("A", 0.2f);
    // The interrupted fade's target becomes the current state at once, although its weight had
    // only reached one half.
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("B"));
    EXPECT_TRUE(anim->GetNextAnimatorStateInfo(0).IsName("A"));
    Step(1, 0.05f);
    // A quarter of the way from 0.5 back to 0, not a jump to B's pose first.
    EXPECT_NEAR(BoneX(anim), 0.375f, 1e-4f);
    // One frame of the new fade has passed, so three more complete its 0.2 s and leave A's pose
    // alone.
    Step(3, 0.05f);
    EXPECT_NEAR(BoneX(anim), 0.0f, 1e-4f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("A"));
}

TEST_F(Anim, PlayJumpsAtOnceAndNormalisedTimeCountsPasses) {
    Animator* anim = Animated(kTwoPoses);
    // Starts a fade only so that Play has one to cancel; without it the transition check below
    // would prove nothing.
    anim->CrossFade("B", 0.5f);
    anim->Play("R", 0, 0.25f);
    EXPECT_FALSE(anim->IsInTransition(0));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("R"));
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    // The state starts at 0.25 and gains 0.25, so it samples the ramp at 0.5, where x is 1.
    Step(1, 0.25f);
    EXPECT_NEAR(BoneX(anim), 1.0f, 1e-4f);  // half way along the ramp
    // Six more frames add 1.5 to 0.5, which takes the time to 2 while the pose stays at the last
    // key's x = 2.
    Step(6, 0.25f);
    // A non-looping state holds its last pose while its time runs on past 1.
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f, 1e-4f);
    EXPECT_NEAR(BoneX(anim), 2.0f, 1e-4f);
}

TEST_F(Anim, MissingStatesAreRefusedWithAWarningAndChangeNothing) {
    Animator* anim = Animated(kTwoPoses);
    // Set up before the refused calls, since their warnings are what it has to hold.
    LogCapture log;
    anim->Play("Nope", 0, 0);
    anim->CrossFade("Nope", 0.1f);
    EXPECT_TRUE(log.Contains("[Animator] Rig: no state 'Nope' on layer 0 to play"));
    EXPECT_TRUE(log.Contains("[Animator] Rig: no state 'Nope' on layer 0 to cross-fade to"));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("A"));
    EXPECT_FALSE(anim->HasState(0, "Nope"));
    // HasState takes a hash as well as a name, and the hash is made from the short name here.
    EXPECT_TRUE(anim->HasState(0, Animator::StringToHash("B")));
    EXPECT_TRUE(anim->HasState(0, "Base Layer.B"));
    // The controller has one layer, so 3 is out of range: the answer is a plain false, even though
    // B exists on layer 0.
    EXPECT_FALSE(anim->HasState(3, "B"));
    // Asking about a layer that does not exist gives an empty info with hash 0.
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(7).shortNameHash, 0);
}

// ---- transitions: exit times and conditions ----------------------------------------------------

struct TransitionCase {
    // Also becomes the suffix of the generated test's name, so it has to be unique in the table
    // and made of letters, digits or underscores.
    const char* name;
    bool loop;
    const char* transition;  // the JSON of A's one transition to B
    float triggerAt;         // seconds of play before which "Go" is set; negative: never
    // -1 when B is never reached within the 40 frames; bTime is then not checked.
    int switchFrame;         // the 0.1 s frame after which B is current
    float bTime;             // B's normalised time then
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages in
// place of the raw bytes of the struct.
void PrintTo(const TransitionCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the rig helpers of the fixture with the table's parameter, so that a TEST_P body can use
// both.
class Transitions : public AnimTest, public ::testing::WithParamInterface<TransitionCase> {};

// The states have no clips and one pass of them lasts a second, so exit times in the table read
// directly as seconds.
TEST_P(Transitions, SwitchOnTheFrameTheRulesSay) {
    const TransitionCase& c = GetParam();
    const std::string json = std::string(R"({"parameters": [{"name": "Go", "type": "Trigger"}],
      "layers": [{"states": [
        {"name": "A", "loop": )") +
                             (c.loop ? "true" : "false") + R"(, "transitions": [)" + c.transition + R"(]},
        {"name": "B"}]}]})";
    // The second argument lists the child paths to build; with no clips, the rig needs none.
    Animator* anim = Animated(json, {});
    int switched = -1;
    // Forty frames are 4 s, so a looping state passes an exit time of 0.5 four times, which gives
    // the case without a trigger real chances to go wrong.
    for (int frame = 1; frame <= 40 && switched < 0; ++frame) {
        // (frame - 1) * 0.1 is the time played before this step, so 0.3 sets the trigger ahead of
        // frame 4. The comparison has a tolerance because the product need not equal the table's
        // value exactly.
        if (c.triggerAt >= 0 && std::abs((frame - 1) * 0.1f - c.triggerAt) < 1e-4f) anim->SetTrigger("Go");
        Step(1, 0.1f);
        // B counts as reached once it is current. With a fade that is the frame in which the fade
        // ends, not the one in which it starts.
        if (anim->GetCurrentAnimatorStateInfo(0).IsName("B")) switched = frame;
    }
    EXPECT_EQ(switched, c.switchFrame);
    if (switched > 0) {
        EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, c.bTime, 1e-4f);
        EXPECT_FALSE(anim->IsTriggerSet("Go")) << "the transition uses up its trigger";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, Transitions, ::testing::Values(
    // Exit time alone: leaves at 0.75, carrying the 0.05 s it ran past into B.
    TransitionCase{"ExitTimeOnly", false, R"({"to": "B", "duration": 0, "exitTime": 0.75})", -1, 8, 0.05f},
    // A non-looping state past its exit time leaves as soon as the condition holds.
    TransitionCase{"NonLoopingWaitsForTheCondition", false,
                   R"({"to": "B", "duration": 0, "exitTime": 0.5, "conditions": [{"parameter": "Go", "mode": "If"}]})",
                   1.5f, 16, 0.0f},
    // A looping state checks its exit time once per pass: set at 0.7 s, it leaves at 1.5.
    TransitionCase{"LoopingWaitsForTheNextPass", true,
                   R"({"to": "B", "duration": 0, "exitTime": 0.5, "conditions": [{"parameter": "Go", "mode": "If"}]})",
                   0.7f, 15, 0.0f},
    // A condition is looked at when the step starts, so B runs for the whole frame, as after Play.
    TransitionCase{"ConditionOnly", true,
                   R"({"to": "B", "duration": 0, "conditions": [{"parameter": "Go", "mode": "If"}]})", 0.3f, 4, 0.1f},
    // A fade of 0.2 s takes that frame and the next, as a cross-fade would.
    TransitionCase{"ConditionWithFade", true,
                   R"({"to": "B", "duration": 0.2, "conditions": [{"parameter": "Go", "mode": "If"}]})", 0.3f, 5, 0.2f},
    TransitionCase{"NeverWithoutItsTrigger", true,
                   R"({"to": "B", "duration": 0, "exitTime": 0.5, "conditions": [{"parameter": "Go", "mode": "If"}]})",
                   -1, -1, 0.0f}),
    [](const ::testing::TestParamInfo<TransitionCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Anim, ParametersDriveTransitionsByTypeAndAnyStateJumpsIn) {
    Animator* anim = Animated(R"({
      "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Chasing", "type": "Bool"},
                     {"name": "Phase", "type": "Int", "default": 2}, {"name": "Hit", "type": "Trigger"}],
      "layers": [{"states": [
        {"name": "Idle", "transitions": [{"to": "Walk", "duration": 0,
            "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1},
                           {"parameter": "Chasing", "mode": "IfNot"}]}]},
        {"name": "Walk", "transitions": [{"to": "Idle", "duration": 0,
            "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]},
            {"to": "Run", "duration": 0, "conditions": [{"parameter": "Phase", "mode": "Equals", "threshold": 3}]}]},
        {"name": "Run"},
        {"name": "Flinch"}],
        "anyState": [{"to": "Flinch", "duration": 0, "conditions": [{"parameter": "Hit", "mode": "If"}]}]}]})",
                              {});
    // Asks the animator afresh on each call, so every check sees the state after the latest step.
    auto state = [&] { return anim->GetCurrentAnimatorStateInfo(0); };
    anim->SetFloat("Speed", 1.0f);
    anim->SetBool("Chasing", true);
    // One step follows each change of a parameter, so a switch has to happen in the very next
    // frame. Here Speed 1 passes its threshold of 0.1 but IfNot fails on Chasing.
    Step();
    EXPECT_TRUE(state().IsName("Idle")) << "both conditions must hold";
    anim->SetBool("Chasing", false);
    Step();
    EXPECT_TRUE(state().IsName("Walk"));
    // The default of 2 is what keeps Walk from moving on to Run, which asks for 3; Speed 1
    // likewise rules out the way back to Idle.
    EXPECT_EQ(anim->GetInteger("Phase"), 2);
    anim->SetInteger("Phase", 3);
    Step();
    EXPECT_TRUE(state().IsName("Run"));
    // Run has no transitions of its own, so only the any-state one can leave it.
    anim->SetTrigger("Hit");
    Step();
    EXPECT_TRUE(state().IsName("Flinch"));
    Step(3);
    EXPECT_TRUE(state().IsName("Flinch")) << "an any-state transition does not restart its own state";
}

TEST_F(Anim, ParameterLookupKnowsNamesAndTypes) {
    Animator* anim = Animated(
        R"({"parameters": [{"name": "Open", "type": "Trigger"}, {"name": "Stunned", "type": "Bool"}],
            "layers": [{"states": [{"name": "S"}]}]})",
        {});
    EXPECT_EQ(anim->parameterCount(), 2);
    EXPECT_TRUE(anim->HasParameter("Open", AnimatorParameterType::Trigger));
    EXPECT_FALSE(anim->HasParameter("Open", AnimatorParameterType::Bool));
    EXPECT_TRUE(anim->HasParameter("Stunned", AnimatorParameterType::Bool));
    EXPECT_FALSE(anim->HasParameter("Stunned", AnimatorParameterType::Trigger));
    EXPECT_FALSE(anim->HasParameter("Close", AnimatorParameterType::Trigger));
    // Calls naming a parameter of another type or none at all are ignored.
    anim->SetTrigger("Stunned");
    // "Open" is a trigger, so this must leave it unset; the check after it fails if a bool could
    // be written into a trigger.
    anim->SetBool("Open", true);
    anim->SetFloat("Missing", 3.0f);
    EXPECT_FALSE(anim->GetBool("Stunned"));
    EXPECT_FALSE(anim->IsTriggerSet("Open"));
    anim->SetTrigger("Open");
    EXPECT_TRUE(anim->IsTriggerSet("Open"));
    anim->ResetTrigger("Open");
    EXPECT_FALSE(anim->IsTriggerSet("Open"));
}

TEST_F(Anim, DampedFloatFollowsACriticallyDampedSpring) {
    Animator* anim = Animated(
        R"({"parameters": [{"name": "Speed", "type": "Float"}], "layers": [{"states": [{"name": "S"}]}]})",
        {});
    // The reference keeps its own velocity from frame to frame. The animator can match it on every
    // frame only if it also remembers the parameter's velocity between calls.
    float reference = 0, velocity = 0;
    for (int frame = 0; frame < 10; ++frame) {
        anim->SetFloat("Speed", 2.0f, 0.15f, 1.0f / 60.0f);
        reference = math::SmoothDamp(reference, 2.0f, velocity, 0.15f, 1.0f / 60.0f);
        EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), reference) << "frame " << frame;
    }
    EXPECT_GT(anim->GetFloat("Speed"), 0.3f);
    EXPECT_LT(anim->GetFloat("Speed"), 2.0f);
    // 120 frames are 2 s, more than thirteen times the smoothing time of 0.15 s, enough to settle
    // on the target.
    for (int frame = 0; frame < 120; ++frame)
        anim->SetFloat("Speed", 2.0f, 0.15f, 1.0f / 60.0f);
    EXPECT_NEAR(anim->GetFloat("Speed"), 2.0f, 1e-3f);
    anim->SetFloat("Speed", 0.5f, 0.15f, 0.0f);  // a paused frame moves nothing
    EXPECT_NEAR(anim->GetFloat("Speed"), 2.0f, 1e-3f);
    anim->SetFloat("Speed", 0.5f, 0.0f, 1.0f / 60.0f);  // no damping: set at once
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.5f);
    // A value that is not a number is dropped and the parameter keeps its last value.
    anim->SetFloat("Speed", NAN);
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.5f);
}

// ---- time bases and playback speed ------------------------------------------------------------

TEST_F(Anim, GameTimeStopsAtTimeScaleZeroUnscaledRunsAndSpeedScales) {
    // Four rigs run side by side over the same frames and differ only in the one setting under
    // test.
    Animator* game = Animated(kTwoPoses);
    Animator* real = Animated(kTwoPoses);
    real->updateMode = AnimatorUpdateMode::UnscaledTime;
    Animator* fast = Animated(kTwoPoses);
    fast->speed = 2.0f;
    Animator* off = Animated(kTwoPoses);
    off->SetEnabled(false);
    Step(2, 0.1f);
    EXPECT_NEAR(game->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
    EXPECT_NEAR(fast->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(off->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    Time::SetTimeScale(0.0f);
    // Only the unscaled rig moves during these frames: 0.2 + 3 x 0.1 = 0.5.
    Step(3, 0.1f);
    EXPECT_NEAR(game->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
    EXPECT_NEAR(real->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    // Time has to run again before the next check, or the zero time scale would hold the fast rig
    // still whatever its own speed was.
    Time::SetTimeScale(1.0f);
    fast->speed = 0.0f;
    Step(1, 0.1f);
    EXPECT_NEAR(fast->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-5f);
}

TEST_F(Anim, SpeedParameterScalesAState) {
    Animator* anim = Animated(R"({"parameters": [{"name": "MoveSpeed", "type": "Float"}],
      "layers": [{"states": [{"name": "Walk", "loop": true, "speed": 0.5, "speedParameter": "MoveSpeed"}]}]})",
                              {});
    anim->SetFloat("MoveSpeed", 4.0f);
    Step(1, 0.1f);
    // The state's speed and its parameter multiply: 0.5 x 4 = 2, so 0.1 s of play counts as 0.2.
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).speed, 2.0f);
}

// ---- poses: relative clips, channels, layers --------------------------------------------------

TEST_F(Anim, RelativeClipsMoveFromTheBoundPoseAndOnlyAnimatedChannelsAreWritten) {
    GameObject* door = GameObject::Create("Door");
    GameObject* hinge = GameObject::Create("Hinge", &door->transform());
    hinge->transform().SetLocalPosition({2, 0, 0});
    // Set before the controller is attached, because the relative clip adds its angles to this
    // pose of 30 degrees.
    hinge->transform().SetLocalEulerAngles({0, 30, 0});
    auto* anim = door->AddComponent<Animator>();
    anim->SetController(Controller(R"({"clips": {"Swing": {"relative": true, "curves": [
        {"path": "Hinge", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, -90, 0]}]}]}},
      "layers": [{"states": [{"name": "Open", "clip": "Swing"}]}]})"));
    Step(2, 0.25f);
    // Half a second along, the clip gives -45, and 30 - 45 = -15. DeltaAngle compares around the
    // circle, so an angle read back as 345 passes too.
    EXPECT_NEAR(math::DeltaAngle(hinge->transform().localEulerAngles().y, -15.0f), 0.0f, 1e-3f);
    // Position and scale are not animated: code may move them and they stay.
    hinge->transform().SetLocalPosition({5, 0, 0});
    hinge->transform().SetLocalScale({2, 2, 2});
    Step(2, 0.25f);
    // At the end of the clip the angle is 30 - 90 = -60, still measured from the bound pose and
    // not from the angle reached so far.
    EXPECT_NEAR(math::DeltaAngle(hinge->transform().localEulerAngles().y, -60.0f), 0.0f, 1e-3f);
    EXPECT_EQ(hinge->transform().localPosition(), Vec3(5, 0, 0));
    EXPECT_EQ(hinge->transform().localScale(), Vec3(2, 2, 2));
}

TEST_F(Anim, ARestingPoseIsNotRewrittenEveryFrame) {
    Animator* anim = Animated(kTwoPoses);
    // Moves the bone away from A's pose so that the first step really has something to write.
    Child(anim, "Bone").SetLocalPosition({5, 0, 0});
    Step();
    EXPECT_EQ(BoneX(anim), 0.0f);
    // Taken after the pose has settled. A stamp that stays the same over five more steps shows
    // that an unchanged pose is not written again.
    const uint64_t stamp = Child(anim, "Bone").changeStamp();
    Step(5);
    EXPECT_EQ(Child(anim, "Bone").changeStamp(), stamp);
}

TEST_F(Anim, UpperLayerOverridesByItsWeightAndStatesAreFoundByLayer) {
    Animator* anim = Animated(R"({
      "clips": {"One": {"curves": [{"path": "Bone", "property": "position", "keys": [{"time": 0, "value": [1, 0, 0]}]}]},
                "Three": {"curves": [{"path": "Bone", "property": "position", "keys": [{"time": 0, "value": [3, 0, 0]}]}]}},
      "layers": [{"name": "Base Layer", "states": [{"name": "Base", "clip": "One"}]},
                 {"name": "Arms", "weight": 0.5, "states": [{"name": "Idle"}, {"name": "Wave", "clip": "Three"}]}]})");
    EXPECT_EQ(anim->layerCount(), 2);
    EXPECT_EQ(anim->GetLayerIndex("Arms"), 1);
    EXPECT_EQ(anim->GetLayerName(1), "Arms");
    EXPECT_EQ(anim->FindLayerWithState("Wave"), 1);
    EXPECT_EQ(anim->FindLayerWithState("Base"), 0);
    EXPECT_EQ(anim->FindLayerWithState("Jump"), -1);
    Step();
    EXPECT_NEAR(BoneX(anim), 0.5f, 1e-5f) << "the idle arms layer lays the bound pose over at half weight";
    // No layer is named, so the state is looked up across the layers and found on the second one;
    // the base layer plays on.
    anim->Play("Wave");
    Step();
    // The upper layer is mixed over the lower by its weight: 1 x 0.5 + 3 x 0.5 = 2. At weight 1
    // below, only its own 3 remains.
    EXPECT_NEAR(BoneX(anim), 2.0f, 1e-5f);
    anim->SetLayerWeight(1, 1.0f);
    Step();
    EXPECT_NEAR(BoneX(anim), 3.0f, 1e-5f);
}

// ---- events ------------------------------------------------------------------------------------

int g_hits = 0;

// Receives event operations and notes them in order. With playOnHit set, Hit also acts on the
// animator that is delivering the event.
class AnimEventProbe : public Behaviour {
public:
    std::vector<std::string> calls;
    Ref<Animator> playOnHit;
    void Hit() {
        calls.push_back("Hit");
        // Counted outside the component as well, because the probe may sit on the object destroyed
        // below and its own list would go with it.
        ++g_hits;
        if (Animator* a = playOnHit.Get()) {
            // Changes the state in the middle of event delivery, then asks for the object's
            // destruction, so the animator must cope with both before this call returns to it.
            a->Play("Other");
            Destroy(&a->gameObject());
        }
    }
    void Say(std::string text) { calls.push_back("Say " + text); }
};

}  // namespace

// Binds the names used in the controllers' "operation" fields to methods; an event can reach only
// an operation registered here under the same name.
ENGINE_COMPONENT(AnimEventProbe) {
    type.Operation("Hit", &AnimEventProbe::Hit);
    type.Operation("Say", &AnimEventProbe::Say);
}

namespace {

struct EventCase {
    const char* name;
    bool loop;
    // In passes of the state: 0 is the start and 1 the end. At 0, a looping state fires in frame 1
    // and again as each pass ends, in frames 10, 20 and 30.
    float eventTime;
    std::vector<int> hitFrames;  // 0.1 s frames after which the count rises, over 3 s
};

void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

class Events : public AnimTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(Events, FireOncePerPassOfTheirState) {
    const EventCase& c = GetParam();
    Animator* anim = Animated(std::string(R"({"layers": [{"states": [{"name": "Swing", "loop": )") +
                                  (c.loop ? "true" : "false") + R"(, "events": [{"time": )" +
                                  std::to_string(c.eventTime) + R"(, "operation": "Hit"}]}]}]})",
                              {});
    // Added to the animator's own object, which is where its events find their receiver.
    auto* probe = anim->gameObject().AddComponent<AnimEventProbe>();
    std::vector<int> frames;
    for (int frame = 1; frame <= 30; ++frame) {
        // Comparing the count before and after the step ties each hit to a frame: an event at 0.25
        // falls between 0.2 and 0.3, so in frame 3.
        const size_t before = probe->calls.size();
        Step(1, 0.1f);
        if (probe->calls.size() != before) frames.push_back(frame);
        // The list of frames alone would hide an event delivered twice in one step.
        EXPECT_LE(probe->calls.size(), before + 1) << "at most once per frame";
    }
    EXPECT_EQ(frames, c.hitFrames);
}

INSTANTIATE_TEST_SUITE_P(Table, Events,
                         ::testing::Values(EventCase{"LoopingMidPass", true, 0.25f, {3, 13, 23}},
                                           EventCase{"LoopingAtTheStart", true, 0.0f, {1, 10, 20, 30}},
                                           EventCase{"OnceWhenNotLooping", false, 0.25f, {3}},
                                           EventCase{"AtTheEndOfANonLoopingState", false, 1.0f, {10}}),
                         [](const ::testing::TestParamInfo<EventCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Anim, EventsPassTheirArgumentAndWarnOnceWithoutAReceiver) {
    Animator* anim = Animated(R"({"layers": [{"states": [{"name": "Talk", "loop": true, "events": [
        {"time": 0.5, "operation": "Say", "argument": "door"}, {"time": 0.6, "operation": "Nobody"}]}]}]})",
                              {});
    auto* probe = anim->gameObject().AddComponent<AnimEventProbe>();
    LogCapture log;
    // 2.5 s of play pass 0.5 three times (0.5, 1.5, 2.5) and 0.6 twice, so the missing receiver is
    // met twice but may be reported only once.
    Step(25, 0.1f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Say door", "Say door", "Say door"}));
    int warnings = 0;
    // Counts equal lines, as merely finding the text would not reveal a repeat.
    for (const LogLine& line : log.Lines())
        warnings += line.text ==
                    "[Animator] Rig: no component has the operation 'Nobody' for the event of state 'Talk'";
    EXPECT_EQ(warnings, 1);
}

TEST_F(Anim, EvaluateAdvancesAtOnceAndDeliversItsEvents) {
    Animator* anim = Animated(R"({"layers": [{"states": [{"name": "Swing", "loop": true,
        "events": [{"time": 0.5, "operation": "Say", "argument": "now"}]}]}]})",
                              {});
    auto* probe = anim->gameObject().AddComponent<AnimEventProbe>();
    // No Step follows: the time moves and the event at 0.5 arrives before Evaluate returns.
    anim->Evaluate(0.6f);
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-6f);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Say now"});
}

TEST_F(Anim, AnEventMayPlayAndDestroyItsOwnAnimator) {
    Animator* anim = Animated(R"({"layers": [{"states": [
        {"name": "Swing", "loop": true, "events": [{"time": 0.1, "operation": "Hit"}]}, {"name": "Other"}]}]})",
                              {});
    auto* probe = anim->gameObject().AddComponent<AnimEventProbe>();
    probe->playOnHit = anim;
    // A second rig that must keep playing undisturbed while the first is removed.
    Animator* other = Animated(kTwoPoses);
    // Goes empty when the animator is destroyed, so it can be tested afterwards where the plain
    // pointer could not.
    Ref<Animator> ref = anim;
    g_hits = 0;
    Step(1, 0.1f);
    EXPECT_EQ(g_hits, 1);
    EXPECT_FALSE(ref) << "destroyed at the end of the frame of its event";
    Step(5, 0.1f);
    // One frame with the event and five after it make 0.6, so the second rig missed none of them.
    EXPECT_NEAR(other->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-4f);
}

// ---- the frame's order ---------------------------------------------------------------------------

class OrderProbe : public Behaviour {
public:
    Ref<Animator> anim;
    // -1 lies outside the 0 to 2 that the poses can give, so a sample that was never taken cannot
    // pass for a real one.
    float seenInLateUpdate = -1;
    float seenByTask = -1;
    void Update() override {
        // Starts the ramp from inside Update, which lets the test see whether the same frame's
        // animation step already moves it.
        if (Time::frameCount() == 2) anim->Play("R", 0, 0);
    }
    void LateUpdate() override { seenInLateUpdate = BoneX(anim.Get()); }
    // Samples the bone once per frame for as long as the task lives. It waits before the first
    // sample, so nothing is read at the moment the task is started.
    Task CoWatch() {
        for (;;) {
            co_await NextFrame();
            seenByTask = BoneX(anim.Get());
        }
    }
};

TEST_F(Anim, AnimatorsMoveAfterUpdateAndTasksAndBeforeLateUpdate) {
    Animator* anim = Animated(kTwoPoses);
    auto* probe = GameObject::Create("Probe")->AddComponent<OrderProbe>();
    probe->anim = anim;
    probe->StartTask(probe->CoWatch());
    Step(1, 0.25f);
    Step(1, 0.25f);  // frame 2: Update plays the ramp, the animation step moves it 0.25 s along
    EXPECT_NEAR(probe->seenInLateUpdate, 0.5f, 1e-5f);
    EXPECT_NEAR(probe->seenByTask, 0.0f, 1e-5f) << "tasks run before the animation step";
    Step(1, 0.25f);
    // In frame 3 the task still sees the 0.5 left by frame 2, while LateUpdate sees the new value
    // of 2 x 0.5 = 1.
    EXPECT_NEAR(probe->seenByTask, 0.5f, 1e-5f);
    EXPECT_NEAR(probe->seenInLateUpdate, 1.0f, 1e-5f);
}

// ---- the rig's bones ---------------------------------------------------------------------------

TEST_F(Anim, BonesAreFoundByMappedPathElseByName) {
    Animator* anim =
        Animated(R"({"layers": [{"states": [{"name": "Idle"}]}]})", {"Body/ArmR/HandR", "Body/Neck/Head"});
    EXPECT_FALSE(anim->isHuman());
    // With no mapping the name is searched through the whole hierarchy, so a bone two levels down
    // is found.
    EXPECT_EQ(anim->GetBoneTransform("Head"), anim->transform().Find("Body/Neck/Head"));
    // Maps bone names to child paths. The rig has no ArmL, so the second entry leads nowhere on
    // purpose.
    anim->bones = {{"RightHand", "Body/ArmR/HandR"}, {"LeftHand", "Body/ArmL/HandL"}};
    EXPECT_TRUE(anim->isHuman());
    EXPECT_EQ(anim->GetBoneTransform("RightHand"), anim->transform().Find("Body/ArmR/HandR"));
    EXPECT_EQ(anim->GetBoneTransform("LeftHand"), nullptr) << "a mapping to a missing child finds nothing";
    // Neither mapped nor the name of a child, so both ways of looking come up empty.
    EXPECT_EQ(anim->GetBoneTransform("Tail"), nullptr);
}

}  // namespace
