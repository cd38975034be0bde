/*
 * Collects jobs under a mutex and runs them in batches outside it. RunPending swaps the list out
 * and drops the lock first, so a job can call Post without a deadlock.
 */
#include "engine/net/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

MainThreadQueue::MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

void MainThreadQueue::Post(std::function<void()> job) {
    // Calling an empty function would throw when the batch runs.
    if (!job) return;
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
}

size_t MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        if (jobs_.empty()) return 0;
        batch.swap(jobs_);
    }
    for (std::function<void()>& job : batch) {
        // Caught job by job, so one failure does not drop the rest; a failed job still counts as
        // run.
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(std::string("[Net] a main-thread job ended with an exception: ") + e.what());
        } catch (...) {
            Log::Error("[Net] a main-thread job ended with an unknown exception");
        }
    }
    return batch.size();
}

size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

}  // namespace engine
