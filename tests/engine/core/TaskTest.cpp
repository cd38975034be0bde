/*
 * Runs coroutine tasks on a Behaviour and checks when they resume, nest and stop. Worker's
 * coroutines leave marks in its log or its tick counter; a test starts one with StartTask,
 * advances frames with Step and compares the marks. Waits still held by the engine's scheduler are
 * counted through PendingWaitCount, which shows that a stopped task leaves nothing behind. Frame
 * lengths are chosen so that the moment of resumption can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Core.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Worker : public Behaviour {
public:
    std::vector<std::string> log;
    int ticks = 0;
    bool flag = false;

    // "begin" is logged ahead of the first wait, which lets a test see that StartTask itself runs
    // the task up to that point.
    Task CoGame(double seconds) {
        log.push_back("begin");
        co_await WaitSeconds(seconds);
        log.push_back("game");
    }
    Task CoReal(double seconds) {
        co_await WaitSecondsRealtime(seconds);
        log.push_back("real");
    }
    Task CoTicker() {
        for (;;) {
            // Counts before waiting, so starting the task already makes ticks 1 and each later
            // frame adds one.
            ++ticks;
            co_await NextFrame();
        }
    }
    Task CoInner() {
        co_await NextFrame();
        log.push_back("inner");
    }
    Task CoOuter() {
        // Awaiting another task suspends this one until the inner one has run to its end.
        co_await CoInner();
        log.push_back("outer");
    }
    Task CoUntil() {
        // The predicate captures this, so the wait must not outlive the Worker.
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
    }
    Task CoEnd() {
        co_await EndOfFrame();
        log.push_back("end");
    }
    Task CoStopsItself() {
        co_await NextFrame();
        log.push_back("before stop");
        // The running coroutine is not cut off at this call; it goes on to its next co_await and
        // is never resumed from there.
        StopAllTasks();
        co_await NextFrame();
        log.push_back("after stop");
    }
    void Ping() { log.push_back("ping"); }
};

}  // namespace

ENGINE_COMPONENT(Worker) {
    // Makes the method reachable by the string that Invoke, IsInvoking and CancelInvoke take.
    type.Operation("Ping", &Worker::Ping);
}

class Tasks : public testsupport::EngineTest {
protected:
    Worker* NewWorker() { return GameObject::Create("w")->AddComponent<Worker>(); }
};

TEST_F(Tasks, FirstSegmentRunsInsideTheStartCall) {
    Worker* w = NewWorker();
    w->StartTask(w->CoGame(1.0));
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));
}

TEST_F(Tasks, GameTimeWaitsStandStillAtTimeScaleZeroWhileRealTimeWaitsRun) {
    Worker* w = NewWorker();
    Time::SetTimeScale(0.0f);
    w->StartTask(w->CoGame(0.5));
    w->StartTask(w->CoReal(0.5));
    Step(40, 0.02f);  // 0.8 s of real time
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "real"}));
    Time::SetTimeScale(1.0f);
    // 24 frames of 0.02 s give 0.48 s of game time, and the 25th reaches 0.5 s. The 0.8 s spent at
    // time scale zero do not count.
    Step(24, 0.02f);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "real"})) << "0.48 s of game time is not yet 0.5 s";
    Step(1, 0.02f);
    EXPECT_EQ(w->log.back(), "game");
}

TEST_F(Tasks, WaitResumesOnTheFrameTheTimeIsReachedAndNeverTheSameFrame) {
    Worker* w = NewWorker();
    w->StartTask(w->CoGame(0.1));
    Step(4, 0.025f);  // exactly 0.1 s
    EXPECT_EQ(w->log.back(), "game");

    Worker* z = NewWorker();
    z->StartTask(z->CoGame(0.0));
    EXPECT_EQ(z->log.back(), "begin");
    // Even a wait of zero seconds ends on the next frame, not inside StartTask.
    Step();
    EXPECT_EQ(z->log.back(), "game");
}

TEST_F(Tasks, NestedTasksRunToTheirEndBeforeTheOuterContinues) {
    Worker* w = NewWorker();
    w->StartTask(w->CoOuter());
    EXPECT_TRUE(w->log.empty());
    Step();
    // Both marks appear after a single Step: the outer task continues in the frame in which the
    // inner one ends, with no extra frame of delay.
    EXPECT_EQ(w->log, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_EQ(w->RunningTaskCount(), 0u);
}

TEST_F(Tasks, StopWithOwnerDestroyedOrDeactivatedButNotWhenDisabled) {
    Worker* w = NewWorker();
    w->StartTask(w->CoTicker());
    Step(3);
    // One tick from StartTask and three from the frames.
    EXPECT_EQ(w->ticks, 4);
    w->SetEnabled(false);
    // Two more frames while disabled take ticks from 4 to 6.
    Step(2);
    EXPECT_EQ(w->ticks, 6) << "disabling a component leaves its tasks running";
    w->SetEnabled(true);
    w->gameObject().SetActive(false);
    Step(2);
    EXPECT_EQ(w->ticks, 6) << "deactivating the object stops them";
    EXPECT_EQ(engine().scheduler().PendingWaitCount(), 0u);

    w->gameObject().SetActive(true);
    w->StartTask(w->CoTicker());
    // The task was started just before, so its wait is pending when the object is destroyed and
    // has to be dropped with it.
    Destroy(&w->gameObject());
    Step(2);
    EXPECT_EQ(engine().scheduler().PendingWaitCount(), 0u);
}

TEST_F(Tasks, StartingOnAnInactiveObjectIsRefused) {
    Worker* w = NewWorker();
    w->gameObject().SetActive(false);
    LogCapture log;
    // The returned handle tests false, and the task must not leave a wait in the scheduler.
    EXPECT_FALSE(w->StartTask(w->CoTicker()));
    EXPECT_TRUE(log.ContainsFragment("inactive"));
    EXPECT_EQ(engine().scheduler().PendingWaitCount(), 0u);
}

TEST_F(Tasks, ATaskMayStopItsOwnTasksWhileRunning) {
    Worker* w = NewWorker();
    w->StartTask(w->CoStopsItself());
    w->StartTask(w->CoTicker());
    Step(3);
    EXPECT_EQ(w->log, (std::vector<std::string>{"before stop"}));
    EXPECT_EQ(engine().scheduler().PendingWaitCount(), 0u);
}

TEST_F(Tasks, StopByHandleAndWaitUntilAndEndOfFrame) {
    Worker* w = NewWorker();
    TaskHandle h = w->StartTask(w->CoTicker());
    EXPECT_TRUE(w->IsTaskRunning(h));
    w->StopTask(h);
    EXPECT_FALSE(w->IsTaskRunning(h));

    w->StartTask(w->CoUntil());
    Step(3);
    EXPECT_TRUE(w->log.empty());
    w->flag = true;
    Step();
    EXPECT_EQ(w->log, (std::vector<std::string>{"until"}));

    w->StartTask(w->CoEnd());
    Step();
    EXPECT_EQ(w->log.back(), "end");
}

TEST_F(Tasks, InvokeCallsANamedOperationAfterGameTime) {
    Worker* w = NewWorker();
    w->Invoke("Ping", 0.1f);
    EXPECT_TRUE(w->IsInvoking("Ping"));
    // Four frames make 0.08 s, still short of 0.1 s; the fifth brings the call.
    Step(4, 0.02f);
    EXPECT_TRUE(w->log.empty());
    Step(1, 0.02f);
    EXPECT_EQ(w->log, (std::vector<std::string>{"ping"}));
    w->Invoke("Ping", 0.1f);
    w->CancelInvoke("Ping");
    // 0.2 s is well past the delay, so a call that had not been cancelled would have been logged
    // by now.
    Step(10, 0.02f);
    EXPECT_EQ(w->log.size(), 1u);
}
