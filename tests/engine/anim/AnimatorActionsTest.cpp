/*
 * Checks the helpers that start an animation by trigger or by state name, and the tasks that wait
 * for a state to be entered or finished. The first table builds a two-layer animator, makes one
 * call and inspects which action was chosen before any frame runs. The wait tests attach a small
 * behaviour that runs a wait as a task and records its outcome with game times, while the test
 * steps frames until it is done.
 */
#include "engine/anim/AnimatorActions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/anim/Animator.h"
#include "tests/engine/anim/AnimFixture.h"

using namespace engine;
using namespace animtest;

namespace {

// ---- trigger, else cross-fade, else play --------------------------------------------------------

struct ActionCase {
    const char* name;
    const char* parameters;    // JSON array
    const char* layer1States;  // JSON array of the second layer's states
    const char* trigger;
    const char* state;
    MissingStateFallback fallback;
    AnimatorActionKind kind;
    // The expected layer is -1 when the result names none: for a trigger, which belongs to the
    // whole animator, and when nothing is done.
    int layer;
    bool warns;
};

void PrintTo(const ActionCase& c, std::ostream* os) {
    *os << c.name;
}

// AnimTest already derives from the gtest base class, so the parameter is added through
// WithParamInterface. TestWithParam would bring in that base a second time.
class TriggerOrState : public AnimTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(TriggerOrState, ChoosesAsTheConventionSays) {
    const ActionCase& c = GetParam();
    // The base layer holds only "Idle", so "Open" can be found on layer 1 or not at all.
    Animator* anim = Animated(std::string(R"({"parameters": )") + c.parameters + R"(, "layers": [
        {"name": "Base Layer", "states": [{"name": "Idle"}]},
        {"name": "Upper", "states": )" +
                                  c.layer1States + "}]}",
                              {});
    // Capture starts after the animator is built, so only warnings from the call under test are
    // counted.
    LogCapture log;
    const AnimatorActionResult r = PlayTriggerOrState(anim, c.trigger, c.state, 0.05f, c.fallback);
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.layer, c.layer);
    EXPECT_EQ(log.Count(LogLevel::Warning) > 0, c.warns);
    switch (c.kind) {
        case AnimatorActionKind::Trigger:
            // No frame has run yet, so the trigger is still waiting and no transition has begun.
            EXPECT_TRUE(anim->IsTriggerSet(c.trigger));
            EXPECT_FALSE(anim->IsInTransition(1));
            break;
        case AnimatorActionKind::CrossFade:
            EXPECT_TRUE(anim->IsInTransition(c.layer));
            EXPECT_TRUE(anim->GetNextAnimatorStateInfo(c.layer).IsName(c.state));
            EXPECT_FLOAT_EQ(anim->GetNextAnimatorStateInfo(c.layer).normalizedTime, 0.0f) << "from its start";
            // 0.05 of the state's length: the upper layer's "Open" lasts 2 s.
            EXPECT_FLOAT_EQ(anim->GetAnimatorTransitionInfo(c.layer).duration, 0.1f);
            break;
        // Covers both Play and None. In the Play case layer 0 has no such state, so the animator
        // warns and stays in "Idle".
        default:
            EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
            EXPECT_FALSE(anim->IsInTransition(1));
            break;
    }
}

constexpr const char* kOpenTrigger = R"([{"name": "Open", "type": "Trigger"}])";
constexpr const char* kOpenBool = R"([{"name": "Open", "type": "Bool"}])";
constexpr const char* kNoParameters = "[]";
constexpr const char* kUpperOpen =
    R"([{"name": "Rest"}, {"name": "Open", "clip": "Animators/Clips/TwoSeconds"}])";
constexpr const char* kUpperRest = R"([{"name": "Rest"}])";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, TriggerOrState, ::testing::Values(
    ActionCase{"TriggerWins", kOpenTrigger, kUpperOpen, "Open", "Open", MissingStateFallback::PlayOnLayer0,
               AnimatorActionKind::Trigger, -1, false},
    ActionCase{"NoTriggerCrossFadesOnTheFirstLayerWithTheState", kNoParameters, kUpperOpen, "Open", "Open",
               MissingStateFallback::PlayOnLayer0, AnimatorActionKind::CrossFade, 1, false},
    ActionCase{"ABoolOfThatNameIsNoTrigger", kOpenBool, kUpperOpen, "Open", "Open",
               MissingStateFallback::PlayOnLayer0, AnimatorActionKind::CrossFade, 1, false},
    ActionCase{"EmptyTriggerNameGoesToTheState", kOpenTrigger, kUpperOpen, "", "Open",
               MissingStateFallback::PlayOnLayer0, AnimatorActionKind::CrossFade, 1, false},
    ActionCase{"NeitherPlaysOnLayer0AndTheAnimatorRefuses", kNoParameters, kUpperRest, "Open", "Open",
               MissingStateFallback::PlayOnLayer0, AnimatorActionKind::Play, 0, true},
    ActionCase{"NeitherAndNoFallbackDoesNothing", kNoParameters, kUpperRest, "Open", "Open",
               MissingStateFallback::Nothing, AnimatorActionKind::None, -1, false},
    ActionCase{"NoTriggerAndNoStateName", kNoParameters, kUpperOpen, "Open", "",
               MissingStateFallback::PlayOnLayer0, AnimatorActionKind::None, -1, false}),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(AnimTest, TriggerOrStateWithoutAnAnimatorDoesNothing) {
    EXPECT_EQ(PlayTriggerOrState(nullptr, "Open", "Open").kind, AnimatorActionKind::None);
}

TEST_F(AnimTest, AFiredTriggerRunsItsTransitionInTheNextAnimationStep) {
    Animator* anim = Animated(R"({"parameters": [{"name": "Pull", "type": "Trigger"}],
      "layers": [{"states": [{"name": "Up", "transitions": [{"to": "Pull", "duration": 0,
                   "conditions": [{"parameter": "Pull", "mode": "If"}]}]}, {"name": "Pull"}]}]})",
                              {});
    anim->SetTrigger("Pull");  // left over from before: reset-then-set fires exactly once
    ASSERT_EQ(PlayTriggerOrState(anim, "Pull", "Pull").kind, AnimatorActionKind::Trigger);
    // The transition has zero duration, so a single step both uses up the trigger and makes "Pull"
    // the current state. No fade is left to wait for.
    Step();
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Pull"));
    EXPECT_FALSE(anim->IsTriggerSet("Pull"));
}

// ---- state waits ---------------------------------------------------------------------------------

class StateWaiter : public Behaviour {
public:
    // The wait writes its result here through a pointer, so this component must stay alive while
    // the task runs.
    StateWaitOutcome outcome;
    bool done = false;
    double startedAt = 0;
    double endedAt = -1;

    // The parameters are taken by value because a coroutine keeps copies of them in its frame. A
    // reference to the caller's temporary string would dangle after the first suspension.
    Task CoFinish(Ref<Animator> anim, std::string state, float enter, float finish) {
        startedAt = Time::time();
        co_await CoWaitForStateFinish(anim, state, 0, enter, finish, &outcome);
        done = true;
        endedAt = Time::time();
    }
    Task CoEnter(Ref<Animator> anim, std::string state, float timeout) {
        startedAt = Time::time();
        co_await CoWaitForStateEnter(anim, state, 0, timeout, &outcome);
        done = true;
        endedAt = Time::time();
    }
};

constexpr const char* kUseStates = R"({"layers": [{"states": [
    {"name": "Idle", "loop": true},
    {"name": "Use", "clip": "Animators/Clips/HalfSecond"},
    {"name": "Spin", "clip": "Animators/Clips/TwoSeconds", "loop": true}]}]})";

struct WaitCase {
    const char* name;
    const char* start;  // state cross-faded into (0.05 of its length) before the wait, or ""
    const char* waitFor;
    float enterTimeout;
    float finishTimeout;
    bool entered;
    bool finished;
    // When both waits time out, their limits add up: 0.1 + 2.0 = 2.1 s. A state counts as entered
    // only when its fade is over, so a 0.1 s fade into "Spin" misses a 0.05 s entry limit and the
    // case ends after 0.05 + 0.5 = 0.55 s.
    float seconds;  // game seconds from the start of the wait to its end, within a frame
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class FinishWaits : public AnimTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(FinishWaits, EndWhenTheStateIsDoneOrTheTimeIsUp) {
    const WaitCase& c = GetParam();
    Animator* anim = Animated(kUseStates, {});
    auto* waiter = anim->gameObject().AddComponent<StateWaiter>();
    Step();
    // The empty trigger name forces the cross-fade. It lasts 0.05 of the state's length: 0.025 s
    // for "Use" and 0.1 s for "Spin".
    if (*c.start) PlayTriggerOrState(anim, "", c.start);
    waiter->StartTask(waiter->CoFinish(anim, c.waitFor, c.enterTimeout, c.finishTimeout));
    // The limit of 600 frames, 10 s, is far above the longest case and stops a wait that never
    // ends from hanging the test.
    for (int frame = 0; frame < 600 && !waiter->done; ++frame)
        Step();
    ASSERT_TRUE(waiter->done);
    EXPECT_EQ(waiter->outcome.entered, c.entered);
    EXPECT_EQ(waiter->outcome.finished, c.finished);
    EXPECT_FALSE(waiter->outcome.animatorMissing);
    // Waits can only end on a frame, so one and a half frames of difference are allowed.
    EXPECT_NEAR(waiter->endedAt - waiter->startedAt, c.seconds, 1.5 / 60.0);
    if (c.finished) {
        EXPECT_GE(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.99f);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, FinishWaits, ::testing::Values(
    // Half a second of "Use" after a 0.025 s fade: done at 0.99 of it.
    WaitCase{"StateFinishes", "Use", "Use", 0.25f, 2.0f, true, true, 0.025f + 0.495f},
    WaitCase{"NeverEnteredTimesOutTwice", "", "Use", 0.1f, 2.0f, false, false, 2.1f},
    WaitCase{"LongLoopTimesOutInTheFinishWait", "Spin", "Spin", 0.25f, 1.0f, true, false, 0.1f + 1.0f},
    WaitCase{"FadeLongerThanTheEntryTimeout", "Spin", "Spin", 0.05f, 0.5f, false, false, 0.55f},
    WaitCase{"MatchedByItsLayerPath", "Use", "Base Layer.Use", 0.25f, 2.0f, true, true, 0.52f}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(AnimTest, AnEntryWaitEndsAtOnceWhenTheStateIsAlreadyShown) {
    Animator* anim = Animated(kUseStates, {});
    auto* waiter = anim->gameObject().AddComponent<StateWaiter>();
    anim->Play("Use", 0, 0);
    waiter->StartTask(waiter->CoEnter(anim, "Use", 1.0f));
    // No frame has run since StartTask, so the task must run at once up to its first suspension,
    // and Play must take effect without a step.
    EXPECT_TRUE(waiter->done);
    EXPECT_TRUE(waiter->outcome.entered);
}

TEST_F(AnimTest, WaitsCountGameTimeAndStopWhenTheAnimatorDies) {
    Animator* anim = Animated(kUseStates, {});
    // The waiter sits on an object of its own, so that destroying the animator's object does not
    // end the task along with it.
    GameObject* owner = GameObject::Create("Owner");
    auto* waiter = owner->AddComponent<StateWaiter>();
    waiter->StartTask(waiter->CoEnter(anim, "Use", 0.5f));
    Time::SetTimeScale(0.0f);
    Step(120);
    EXPECT_FALSE(waiter->done) << "paused game time never runs a time-out out";
    Time::SetTimeScale(1.0f);
    Destroy(&anim->gameObject());
    // Two frames are about 0.03 s, well short of the 0.5 s limit, so the wait can only have ended
    // because the animator is gone.
    Step(2);
    EXPECT_TRUE(waiter->done);
    EXPECT_TRUE(waiter->outcome.animatorMissing);
    EXPECT_FALSE(waiter->outcome.entered);
}

}  // namespace
