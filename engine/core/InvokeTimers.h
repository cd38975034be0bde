// InvokeTimers: operations of components called by name after a delay of game time
// (Behaviour::Invoke). Stepped with the tasks, once per frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;

class InvokeTimers {
public:
    void Add(Behaviour& target, std::string_view operation, double dueGameTime);
    void Cancel(const Behaviour& target);
    void Cancel(const Behaviour& target, std::string_view operation);
    bool IsPending(const Behaviour& target, std::string_view operation) const;
    // Calls every due operation whose component still exists.
    void Run();

private:
    struct Timer {
        Ref<Behaviour> target;
        std::string operation;
        double due;
        bool cancelled = false;
    };
    std::vector<Timer> timers_;
};

}  // namespace engine
