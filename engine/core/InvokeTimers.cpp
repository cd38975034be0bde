/*
 * Keeps a flat list of delayed calls, each a component reference, an operation name and a game
 * time. Add appends and Cancel only marks entries. Run then drops the cancelled and orphaned ones,
 * takes out those that are due and calls them by name through TypeRegistry.
 */
#include "engine/core/InvokeTimers.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"

namespace engine {

void InvokeTimers::Add(Behaviour& target, std::string_view operation, double dueGameTime) {
    timers_.push_back({&target, std::string(operation), dueGameTime});
}

void InvokeTimers::Cancel(const Behaviour& target) {
    for (Timer& t : timers_) {
        if (t.target.Get() == &target) t.cancelled = true;
    }
}

void InvokeTimers::Cancel(const Behaviour& target, std::string_view operation) {
    for (Timer& t : timers_) {
        if (t.target.Get() == &target && t.operation == operation) t.cancelled = true;
    }
}

bool InvokeTimers::IsPending(const Behaviour& target, std::string_view operation) const {
    for (const Timer& t : timers_) {
        if (!t.cancelled && t.target.Get() == &target && t.operation == operation) return true;
    }
    return false;
}

void InvokeTimers::Run() {
    if (timers_.empty()) return;
    const double now = Time::State().time;
    std::vector<Timer> due;
    // Due entries leave the list before the first call, because a called operation may Add a timer
    // and reallocate timers_. Such a timer waits for the next Run, even with zero delay.
    std::erase_if(timers_, [&](const Timer& t) {
        if (t.cancelled || !t.target) return true;
        if (t.due <= now + 1e-6) {
            due.push_back(t);
            return true;
        }
        return false;
    });
    for (const Timer& t : due) {
        Behaviour* b = t.target.Get();
        if (!b || t.cancelled || b->IsDestroyPending()) continue;
        if (!TypeRegistry::Call(*b, t.operation))
            Log::Warning("[Invoke] " + b->Type().name + " has no operation '" + t.operation + "'");
    }
}

}  // namespace engine
