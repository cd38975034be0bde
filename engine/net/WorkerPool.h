// WorkerPool: a few threads that run jobs off the main thread (a blocking SNTP query, a file read).
// A job must touch only what it was handed; results go back through an atomic record or the
// main-thread queue (engine/net/MainThreadQueue.h). Jobs run in the order they were submitted,
// spread over the threads.
//
//   auto record = std::make_shared<Result>();
//   NetSystem::RunOnWorker([record] { record->value = Work(); record->done.store(true,
//   std::memory_order_release); });
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    explicit WorkerPool(int threads);
    // Drops the jobs not started and waits for the running ones to end.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues a job; false (and the job dropped) once the pool is shutting down. Any thread.
    bool Submit(std::function<void()> job);
    // Jobs queued and not yet started.
    size_t PendingCount() const;
    int threadCount() const { return static_cast<int>(threads_.size()); }

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace engine
