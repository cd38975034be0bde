// MainThreadQueue: hands work from any thread to the main thread. The engine's NetSystem runs what
// was posted at the start of each frame; callbacks from workers and SDKs come back this way.
//
//   std::shared_ptr<MainThreadQueue> queue = NetSystem::MainQueue();   // on the main thread
//   pool.Submit([queue] { auto r = Work(); queue->Post([r] { Apply(r); }); });
//
// Held by shared pointer, so a worker that finishes after the engine stopped posts into a queue
// that is simply never run again.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // The thread that creates the queue is its main thread.
    MainThreadQueue();

    // Any thread. Jobs run in the order posted.
    void Post(std::function<void()> job);
    // Main thread: runs the jobs posted before the call; jobs they post wait for the next run.
    // Returns how many ran.
    size_t RunPending();
    size_t PendingCount() const;
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> jobs_;
    std::thread::id mainThread_;
};

}  // namespace engine
