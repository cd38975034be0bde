/*
 * Runs jobs on a fixed set of threads that share one queue. Submit adds at the back and wakes one
 * thread, and the threads loop in Run, taking from the front. The mutex guards the queue and the
 * stop flag, and is released while a job runs.
 */
#include "engine/net/WorkerPool.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

WorkerPool::WorkerPool(int threads) {
    if (threads < 1) threads = 1;
    threads_.reserve(static_cast<size_t>(threads));
    for (int i = 0; i < threads; ++i)
        threads_.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a worker between its check and its sleep cannot miss the wake-up.
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

bool WorkerPool::Submit(std::function<void()> job) {
    if (!job) return false;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

size_t WorkerPool::PendingCount() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

void WorkerPool::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            // Checking the condition first means a job queued before the wait began is not missed.
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // An exception leaving a thread function would end the process.
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(std::string("[Net] a worker job ended with an exception: ") + e.what());
        } catch (...) {
            Log::Error("[Net] a worker job ended with an unknown exception");
        }
    }
}

}  // namespace engine
