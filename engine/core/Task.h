// Resumable tasks: C++20 coroutines stepped once per frame, started on a Behaviour.
//
//   Task Door::CoOpen() {
//       co_await WaitSeconds(0.5f);                     // game time: stands still at timeScale 0
//       co_await WaitSecondsRealtime(1.0f);             // real time: keeps running
//       co_await NextFrame();
//       co_await WaitUntil([this] { return ready; });
//       co_await CoOther();                             // runs another task to its end
//   }
//   TaskHandle h = StartTask(CoOpen());                 // the first segment already ran
//
// A task stops when its owner is destroyed or its owner's object is deactivated, or through
// StopTask/StopAllTasks; stopping destroys the coroutine frame (its locals' destructors run). Never
// start a task from a temporary lambda with captures: pass what the task needs as parameters.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;
struct TaskRecord;

class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Handle continuation;           // the task awaiting this one
        Handle child;                  // the task this one awaits
        TaskRecord* record = nullptr;  // root record once the task is started on a behaviour
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_never initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept;
    };

    Task() = default;
    Task(Task&& other) noexcept;
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool IsDone() const { return !handle_ || handle_.done(); }
    bool IsValid() const { return static_cast<bool>(handle_); }

    // Awaiting a task from another task runs it to its end.
    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    friend class TaskScheduler;
    explicit Task(Handle h) : handle_(h) {}
    Handle handle_;
};

struct TaskHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TaskHandle&) const = default;
};

// One started task, owned by its behaviour.
struct TaskRecord {
    Task task;
    Behaviour* owner = nullptr;
    uint64_t id = 0;
    bool stopped = false;
    int runningDepth = 0;  // > 0 while the scheduler is inside this task
};

// A pending wait of a suspended task. Lives inside the coroutine frame (in its awaiter), so
// destroying the frame takes the entry out of the scheduler.
struct WaitEntry {
    enum class Kind : uint8_t { GameTime, RealTime, NextFrame, EndOfFrame, Until };
    Kind kind = Kind::NextFrame;
    double until = 0;   // seconds on the kind's clock
    int64_t frame = 0;  // frame in which the wait began
    std::function<bool()> predicate;
    Task::Handle handle;
    int32_t slot = -1;  // index in the scheduler's table while registered
};

class WaitAwaiter {
public:
    WaitAwaiter(const WaitAwaiter&) = delete;
    WaitAwaiter& operator=(const WaitAwaiter&) = delete;
    ~WaitAwaiter();
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}

protected:
    WaitAwaiter(WaitEntry::Kind kind, double seconds);
    explicit WaitAwaiter(std::function<bool()> predicate);

private:
    WaitEntry entry_;
    double seconds_ = 0;
};

// Resumes on the first frame at least `seconds` of game time later (never the same frame).
class WaitSeconds final : public WaitAwaiter {
public:
    explicit WaitSeconds(double seconds) : WaitAwaiter(WaitEntry::Kind::GameTime, seconds) {}
};

// Resumes on the first frame at least `seconds` of real time later (never the same frame).
class WaitSecondsRealtime final : public WaitAwaiter {
public:
    explicit WaitSecondsRealtime(double seconds) : WaitAwaiter(WaitEntry::Kind::RealTime, seconds) {}
};

// Resumes in the next frame's task step.
class NextFrame final : public WaitAwaiter {
public:
    NextFrame() : WaitAwaiter(WaitEntry::Kind::NextFrame, 0) {}
};

// Resumes at the end of this frame, after rendering.
class EndOfFrame final : public WaitAwaiter {
public:
    EndOfFrame() : WaitAwaiter(WaitEntry::Kind::EndOfFrame, 0) {}
};

// Resumes in the first later frame's task step at which `predicate` is true.
class WaitUntil final : public WaitAwaiter {
public:
    explicit WaitUntil(std::function<bool()> predicate) : WaitAwaiter(std::move(predicate)) {}
};

// Resumes in the first later frame's task step at which `predicate` is false.
class WaitWhile final : public WaitAwaiter {
public:
    explicit WaitWhile(std::function<bool()> predicate)
        : WaitAwaiter([p = std::move(predicate)] { return !p(); }) {}
};

// Steps every suspended task. The engine owns one; there is one current scheduler.
class TaskScheduler {
public:
    TaskScheduler();
    ~TaskScheduler();
    static TaskScheduler* Current();

    // Frame step 5: resumes game-time, real-time, next-frame and predicate waits that are due.
    void ResumeFrame();
    // Frame step 10: resumes end-of-frame waits.
    void ResumeEndOfFrame();
    size_t PendingWaitCount() const;

    // Stops a task record now, or, when the scheduler is inside it, as soon as it suspends.
    void Stop(std::unique_ptr<TaskRecord> record);
    static void BindRecord(Task& task, TaskRecord* record);

private:
    friend class WaitAwaiter;
    void Register(WaitEntry* entry);
    void Unregister(WaitEntry* entry);
    void Resume(WaitEntry* entry);
    void Compact();
    bool IsDue(const WaitEntry& entry) const;

    std::vector<WaitEntry*> entries_;
    std::vector<std::unique_ptr<TaskRecord>> graveyard_;
    int depth_ = 0;
    bool iterating_ = false;
};

}  // namespace engine
