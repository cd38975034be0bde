/*
 * Implements the enabled flag, task ownership and delayed calls of a component. Each component
 * owns the records of its tasks, while the scheduler in force is told to stop them; delayed calls
 * are kept by the engine's timers instead. Starting a task or a delayed call first checks for a
 * pending destroy, on the component itself or anywhere above it.
 */
#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InvokeTimers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Ids count up and are not reused, so a handle to a finished task cannot match a later one.
uint64_t g_nextTaskId = 1;
}

Behaviour::~Behaviour() {
    StopAllTasks();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (World* world = World::Current(); world && IsAttached()) world->Refresh(*this);
}

// The middle flag makes this false until OnEnable has been delivered, even if the component is
// enabled on an active object.
bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && enableCalled_ && gameObject().activeInHierarchy();
}

bool Behaviour::IsDestroyPending() const {
    if (destroyPending_ || destroyCalled_ || IsDestroyRequested()) return true;
    // Without an object there is no transform to walk up from.
    if (!IsAttached()) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (t->gameObject().IsDestroyRequested()) return true;
    }
    return false;
}

TaskHandle Behaviour::StartTask(Task task) {
    PruneFinishedTasks();
    // The task may have finished in its first segment, leaving nothing to resume or to hand out.
    if (task.IsDone()) return {};
    const bool destroying = IsDestroyPending();
    if (destroying || !gameObject().activeInHierarchy()) {
        if (!destroying) Log::Warning("[Task] '" + name() + "' is inactive; the task was not started");
        // The first segment has already run, so a refused task is handed to the scheduler to be
        // stopped, in a record without owner or id.
        if (TaskScheduler* s = TaskScheduler::Current()) {
            auto record = std::make_unique<TaskRecord>();
            record->task = std::move(task);
            s->Stop(std::move(record));
        }
        return {};
    }
    auto record = std::make_unique<TaskRecord>();
    record->task = std::move(task);
    record->owner = this;
    record->id = g_nextTaskId++;
    TaskScheduler::BindRecord(record->task, record.get());
    const TaskHandle handle{record->id};
    tasks_.push_back(std::move(record));
    return handle;
}

void Behaviour::StopTask(TaskHandle handle) {
    if (!handle) return;
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
        if ((*it)->id == handle.id) {
            // Taken out of the list before stopping, so code that runs during the stop finds the
            // list already consistent, and the iterator is not used afterwards.
            std::unique_ptr<TaskRecord> record = std::move(*it);
            tasks_.erase(it);
            if (TaskScheduler* s = TaskScheduler::Current()) s->Stop(std::move(record));
            return;
        }
    }
}

void Behaviour::StopAllTasks() {
    if (tasks_.empty()) return;
    // The whole list is moved out first, so stopping a task cannot disturb this loop by changing
    // tasks_.
    std::vector<std::unique_ptr<TaskRecord>> records = std::move(tasks_);
    tasks_.clear();
    TaskScheduler* s = TaskScheduler::Current();
    for (auto& record : records) {
        if (s) {
            s->Stop(std::move(record));
        } else {
            // With no scheduler the record is marked and its task destroyed right here.
            record->stopped = true;
            record.reset();
        }
    }
}

bool Behaviour::IsTaskRunning(TaskHandle handle) const {
    for (const auto& r : tasks_) {
        if (r->id == handle.id) return !r->task.IsDone();
    }
    return false;
}

size_t Behaviour::RunningTaskCount() const {
    return static_cast<size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& r) { return !r->task.IsDone(); }));
}

void Behaviour::PruneFinishedTasks() {
    // A finished task whose record is still in use further up the call stack is kept for a later
    // prune.
    std::erase_if(tasks_, [](const std::unique_ptr<TaskRecord>& r) {
        return r->task.IsDone() && r->runningDepth == 0;
    });
}

void Behaviour::Invoke(std::string_view operation, float delaySeconds) {
    // Stored as an absolute game time: a delay of 2.5 asked for at time 10 falls due at 12.5.
    if (IsDestroyPending()) return;
    if (Engine* e = Engine::TryCurrent())
        e->invokes().Add(*this, operation, Time::State().time + delaySeconds);
}

void Behaviour::CancelInvoke() {
    if (Engine* e = Engine::TryCurrent()) e->invokes().Cancel(*this);
}

void Behaviour::CancelInvoke(std::string_view operation) {
    if (Engine* e = Engine::TryCurrent()) e->invokes().Cancel(*this, operation);
}

bool Behaviour::IsInvoking(std::string_view operation) const {
    Engine* e = Engine::TryCurrent();
    return e && e->invokes().IsPending(*this, operation);
}

}  // namespace engine
