/*
 * Checks how work travels to a worker pool and back to the main thread. The pool tests submit jobs
 * and poll atomic flags, since a job runs whenever a worker gets to it. The queue tests post jobs
 * and then call RunPending, which runs them on the calling thread and returns how many ran.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/net/WorkerPool.h"

using namespace engine;

namespace {

template <class Pred>
bool WaitFor(Pred p) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!p() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Asks once more after the loop, so a condition met just at the limit still counts.
    return p();
}

// The hand-off record the game's worker jobs use: the worker writes the value, then publishes
// `done` with release order; the main thread reads `done` with acquire order, then the value.
struct Record {
    uint64_t value = 0;
    std::atomic<bool> done{false};
};

TEST(WorkerPool, AJobHandsItsResultBackThroughAnAtomicRecord) {
    WorkerPool pool(2);
    auto record = std::make_shared<Record>();
    // The job shares ownership of the record, which stays alive even if the test gives up waiting
    // and returns first.
    ASSERT_TRUE(pool.Submit([record] {
        record->value = 0xDEADBEEFCAFEull;
        record->done.store(true, std::memory_order_release);
    }));
    ASSERT_TRUE(WaitFor([&] { return record->done.load(std::memory_order_acquire); }));
    EXPECT_EQ(record->value, 0xDEADBEEFCAFEull);
}

TEST(WorkerPool, AThrowingJobIsLoggedAndTheWorkerGoesOn) {
    LogCapture capture;
    // With a single worker, the second job can run only if the thread that met the exception is
    // still working.
    WorkerPool pool(1);
    std::atomic<bool> after{false};
    ASSERT_TRUE(pool.Submit([] { throw std::runtime_error("boom"); }));
    ASSERT_TRUE(pool.Submit([&] { after = true; }));
    EXPECT_TRUE(WaitFor([&] { return after.load(); }));
    EXPECT_TRUE(capture.Contains("[Net] a worker job ended with an exception: boom"));
}

TEST(WorkerPool, ShuttingDownDropsQueuedJobsAndWaitsForTheRunningOne) {
    std::atomic<bool> started{false}, finished{false}, queuedRan{false};
    {
        WorkerPool pool(1);
        ASSERT_TRUE(pool.Submit([&] {
            started = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            finished = true;
        }));
        // Once the first job has started it is out of the queue, so the count of 1 below is the
        // second job alone.
        ASSERT_TRUE(WaitFor([&] { return started.load(); }));
        ASSERT_TRUE(pool.Submit([&] { queuedRan = true; }));
        EXPECT_EQ(pool.PendingCount(), 1u);
    }
    // Read after the pool's destructor: the flag is true only if that waited out the 100 ms job.
    EXPECT_TRUE(finished);
    EXPECT_FALSE(queuedRan);
}

TEST(MainThreadQueue, PostedJobsRunOnlyWhenTheMainThreadAsks) {
    auto queue = std::make_shared<MainThreadQueue>();
    EXPECT_TRUE(queue->IsMainThread());
    std::thread::id ranOn;
    std::atomic<bool> posted{false};
    std::thread worker([&, queue] {
        EXPECT_FALSE(queue->IsMainThread());
        queue->Post([&] { ranOn = std::this_thread::get_id(); });
        posted = true;
    });
    worker.join();
    ASSERT_TRUE(posted);
    // A default id stands for no thread, so posting alone ran nothing.
    EXPECT_EQ(ranOn, std::thread::id());
    EXPECT_EQ(queue->RunPending(), 1u);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(MainThreadQueue, JobsPostedWhileRunningWaitForTheNextRun) {
    MainThreadQueue queue;
    int order = 0, first = -1, second = -1;
    queue.Post([&] {
        first = order++;
        queue.Post([&] { second = order++; });
    });
    // The first run sets `first` to 0 and counts one job, leaving the nested one queued; the
    // second run sets `second` to 1.
    EXPECT_EQ(queue.RunPending(), 1u);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(queue.RunPending(), 1u);
    EXPECT_EQ(second, 1);
}

}  // namespace
