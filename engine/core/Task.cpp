/*
 * Runs coroutines by parking each suspended one as a WaitEntry in the current scheduler and
 * resuming it from one of two passes per frame. An awaiter registers its entry on suspension, and
 * the pass takes it out again before the coroutine continues. Tasks that await each other are
 * linked through their promises, and the innermost one carries the root's TaskRecord, through
 * which a stop is noticed. Frames stopped while a task is running wait in a graveyard until the
 * scheduler has left every task.
 */
#include "engine/core/Task.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

TaskScheduler* g_current = nullptr;

// Resume looks up the record on the coroutine that waits, which is the innermost one, so the whole
// chain of awaited tasks must carry the root's record.
void SetRecordDown(Task::promise_type& promise, TaskRecord* record) {
    promise.record = record;
    if (promise.child) SetRecordDown(promise.child.promise(), record);
}

}  // namespace

// Returning the awaiting task's handle continues it at once, in the same scheduler step. A task
// nobody awaits gives control back to whoever resumed it; its frame stays until the owning Task
// destroys it.
std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    Handle continuation = h.promise().continuation;
    if (continuation) {
        continuation.promise().child = nullptr;
        return continuation;
    }
    return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() const noexcept {
    // The exception ends here: it is logged, and an awaiting task continues as if this one had
    // finished normally.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("[Task] a task ended with an exception: ") + e.what());
    } catch (...) {
        Log::Error("[Task] a task ended with an unknown exception");
    }
}

Task::Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        // Destroying the old frame also ends its pending wait, through ~WaitAwaiter.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

// The awaited task has already run its first segment and may itself be waiting on a child, hence
// the walk down to hand over the record.
void Task::await_suspend(Handle awaiting) noexcept {
    handle_.promise().continuation = awaiting;
    awaiting.promise().child = handle_;
    SetRecordDown(handle_.promise(), awaiting.promise().record);
}

WaitAwaiter::WaitAwaiter(WaitEntry::Kind kind, double seconds) : seconds_(seconds) {
    entry_.kind = kind;
}

WaitAwaiter::WaitAwaiter(std::function<bool()> predicate) {
    entry_.kind = WaitEntry::Kind::Until;
    entry_.predicate = std::move(predicate);
}

WaitAwaiter::~WaitAwaiter() {
    // A slot that is still set means the frame is being destroyed in mid-wait; without this the
    // scheduler would keep a dangling pointer.
    if (entry_.slot >= 0 && g_current) g_current->Unregister(&entry_);
}

void WaitAwaiter::await_suspend(Task::Handle h) {
    entry_.handle = h;
    entry_.frame = Time::frameCount();
    switch (entry_.kind) {
        case WaitEntry::Kind::GameTime:
            // Reads the raw game clock, since Time::time() returns fixedTime inside a fixed step
            // while IsDue compares with this one.
            entry_.until = Time::State().time + seconds_;
            break;
        case WaitEntry::Kind::RealTime:
            entry_.until = Time::realtimeSinceStartup() + seconds_;
            break;
        default:
            break;
    }
    if (g_current) {
        g_current->Register(&entry_);
    } else {
        Log::Error("[Task] a task waited with no scheduler running; it will never resume");
    }
}

TaskScheduler::TaskScheduler() {
    g_current = this;
}

TaskScheduler::~TaskScheduler() {
    // Destroyed frames unregister their waits through g_current and entries_, so both must still
    // be there.
    graveyard_.clear();
    if (g_current == this) g_current = nullptr;
}

TaskScheduler* TaskScheduler::Current() {
    return g_current;
}

void TaskScheduler::BindRecord(Task& task, TaskRecord* record) {
    if (task.handle_) SetRecordDown(task.handle_.promise(), record);
}

void TaskScheduler::Register(WaitEntry* entry) {
    entry->slot = static_cast<int32_t>(entries_.size());
    entries_.push_back(entry);
}

// Clears the slot instead of erasing it, so a pass in progress keeps valid indices; Compact closes
// the gaps later.
void TaskScheduler::Unregister(WaitEntry* entry) {
    if (entry->slot >= 0 && entry->slot < static_cast<int32_t>(entries_.size()) &&
        entries_[entry->slot] == entry)
        entries_[entry->slot] = nullptr;
    entry->slot = -1;
}

size_t TaskScheduler::PendingWaitCount() const {
    size_t n = 0;
    for (const WaitEntry* e : entries_)
        n += e != nullptr;
    return n;
}

bool TaskScheduler::IsDue(const WaitEntry& e) const {
    const int64_t frame = Time::frameCount();
    // A tiny tolerance keeps sums of exact steps (0.02 * 5) from missing their frame.
    constexpr double kTolerance = 1e-6;
    switch (e.kind) {
        case WaitEntry::Kind::GameTime:
            // The frame test makes even WaitSeconds(0) wait for a later frame.
            return frame > e.frame && Time::State().time + kTolerance >= e.until;
        case WaitEntry::Kind::RealTime:
            return frame > e.frame && Time::realtimeSinceStartup() + kTolerance >= e.until;
        case WaitEntry::Kind::NextFrame:
            return frame > e.frame;
        case WaitEntry::Kind::Until:
            // An empty predicate is never due, so such a task stays suspended until it is stopped.
            return frame > e.frame && e.predicate && e.predicate();
        case WaitEntry::Kind::EndOfFrame:
            return false;
    }
    return false;
}

void TaskScheduler::Resume(WaitEntry* entry) {
    Task::Handle h = entry->handle;
    // Must come before h.resume(): the resumed coroutine destroys its awaiter, and the entry with
    // it.
    Unregister(entry);
    TaskRecord* record = h.promise().record;
    if (record && record->stopped) return;
    if (record) ++record->runningDepth;
    ++depth_;
    h.resume();
    --depth_;
    if (record) --record->runningDepth;
    // Comes after the last use of record, which may be in the graveyard itself if the task was
    // stopped while it ran.
    if (depth_ == 0) graveyard_.clear();
}

void TaskScheduler::ResumeFrame() {
    iterating_ = true;
    // The count is fixed up front, so waits registered by resumed tasks are left for a later pass;
    // a NextFrame loop would otherwise be visited again at once.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        WaitEntry* e = entries_[i];
        if (e && e->kind != WaitEntry::Kind::EndOfFrame && IsDue(*e)) Resume(e);
    }
    iterating_ = false;
    Compact();
}

void TaskScheduler::ResumeEndOfFrame() {
    iterating_ = true;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        WaitEntry* e = entries_[i];
        // Needs no due test, so a wait begun earlier in this frame ends in this frame.
        if (e && e->kind == WaitEntry::Kind::EndOfFrame) Resume(e);
    }
    iterating_ = false;
    Compact();
}

// Moves live entries down in order and renumbers them: with slots A, null, C, the entry C goes
// from slot 2 to 1.
void TaskScheduler::Compact() {
    size_t out = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        WaitEntry* e = entries_[i];
        if (!e) continue;
        e->slot = static_cast<int32_t>(out);
        entries_[out++] = e;
    }
    entries_.resize(out);
}

void TaskScheduler::Stop(std::unique_ptr<TaskRecord> record) {
    if (!record) return;
    record->stopped = true;
    if (record->runningDepth > 0 || depth_ > 0) {
        // Somewhere up the stack a task is running; its frame may be this one. Destroy later.
        graveyard_.push_back(std::move(record));
        return;
    }
    record.reset();
}

}  // namespace engine
