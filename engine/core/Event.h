// Event<Args...>: a multicast event raised and handled on the main thread.
//
//   static Event<int> OnCoinsChanged;
//   Subscription sub = OnCoinsChanged.Subscribe([](int coins) { ... });  // unsubscribes when dropped
//   OnCoinsChanged.Raise(42);
//
// Subscribing or unsubscribing during a raise is safe: a raise calls the handlers that were
// subscribed when it began and that are still subscribed when their turn comes. A subscription may
// outlive its event (static destruction order), and an event may outlive its subscriptions.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Owns one handler's place in an event; dropping or resetting it unsubscribes.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
    Subscription(Subscription&& other) noexcept : unsubscribe_(std::exchange(other.unsubscribe_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            unsubscribe_ = std::exchange(other.unsubscribe_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (unsubscribe_) std::exchange(unsubscribe_, nullptr)();
    }
    bool IsActive() const { return static_cast<bool>(unsubscribe_); }

private:
    std::function<void()> unsubscribe_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
        state_->slots.push_back(slot);
        std::weak_ptr<State> weakState = state_;
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription([weakState, weakSlot] {
            auto s = weakSlot.lock();
            if (!s) return;
            s->alive = false;
            if (auto state = weakState.lock()) state->Remove(s.get());
        });
    }

    void Raise(Args... args) const {
        if (state_->slots.empty()) return;
        // Snapshot, so handlers may subscribe and unsubscribe freely while we call them.
        const std::vector<std::shared_ptr<Slot>> snapshot = state_->slots;
        for (const auto& slot : snapshot) {
            if (slot->alive) slot->handler(args...);
        }
    }

    // Drops every handler at once; their subscriptions stay harmless to reset or drop.
    void UnsubscribeAll() {
        for (const auto& slot : state_->slots)
            slot->alive = false;
        state_->slots.clear();
    }

    bool HasSubscribers() const { return !state_->slots.empty(); }
    size_t SubscriberCount() const { return state_->slots.size(); }

private:
    struct Slot {
        Handler handler;
        bool alive = true;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
        void Remove(const Slot* slot) {
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                if (it->get() == slot) {
                    slots.erase(it);
                    return;
                }
            }
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
