// EventList: a designer event list (a button's "on click", a slider's "on value changed").
// Entries set in scene files call a named operation of a component on a target object; code adds
// listeners at run time.
//
//   "onClick": [{"target": 12, "component": "PanelManager", "operation": "Open", "argument": "settings"}]
//   "onValueChanged": [{"target": 3, "component": "VolumeSettings", "operation": "SetMusic", "dynamic":
//   true}]
//
// A "dynamic" entry passes the event's own value; others pass their fixed "argument" (or none).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

namespace engine {

struct EventListEntry {
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    OperationArg argument;
    bool dynamic = false;
};

namespace detail {
void CallEventListEntry(const EventListEntry& entry, const OperationArg& dynamicValue);
template <class T>
OperationArg ToOperationArg(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return static_cast<int>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<float>(value);
    } else if constexpr (std::is_convertible_v<T, std::string>) {
        return std::string(value);
    } else {
        return std::monostate{};
    }
}
}  // namespace detail

template <class... Args>
class EventList {
public:
    std::vector<EventListEntry> entries;

    // Runs the designer entries in order, then the listeners added in code.
    void Invoke(const Args&... args) const {
        OperationArg value;
        if constexpr (sizeof...(Args) == 1) value = detail::ToOperationArg(args...);
        for (const EventListEntry& e : entries)
            detail::CallEventListEntry(e, value);
        listeners_.Raise(args...);
    }
    [[nodiscard]] Subscription AddListener(std::function<void(Args...)> listener) {
        return listeners_.Subscribe(std::move(listener));
    }
    // Drops every listener added in code; the designer entries stay.
    void RemoveAllListeners() { listeners_.UnsubscribeAll(); }
    bool HasListeners() const { return !entries.empty() || listeners_.HasSubscribers(); }
    size_t ListenerCount() const { return listeners_.SubscriberCount(); }

private:
    Event<Args...> listeners_;
};

}  // namespace engine
