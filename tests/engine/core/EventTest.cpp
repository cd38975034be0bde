/*
 * Checks how an Event and its Subscription share a lifetime: dropping the handle removes the
 * handler, even in the middle of a Raise, and the handle may outlive the event.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using engine::Event;
using engine::Subscription;

TEST(Event, SubscriptionEndsWhenDropped) {
    Event<int> e;
    int sum = 0;
    {
        Subscription s = e.Subscribe([&](int v) { sum += v; });
        e.Raise(2);
    }
    e.Raise(3);
    EXPECT_EQ(sum, 2);
    EXPECT_FALSE(e.HasSubscribers());
}

TEST(Event, HandlersMayUnsubscribeOthersAndSubscribeNewOnesDuringARaise) {
    Event<> e;
    std::vector<std::string> calls;
    // Optionals declared before the handlers, so that the first handler can empty one and fill the
    // other from inside the raise.
    std::optional<Subscription> second;
    std::optional<Subscription> late;
    Subscription first = e.Subscribe([&] {
        calls.push_back("first");
        second.reset();  // removed before its turn: not called in this raise
        late = e.Subscribe([&] { calls.push_back("late"); });
    });
    second = e.Subscribe([&] { calls.push_back("second"); });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}))
        << "a handler added during a raise waits for the next";
    calls.clear();
    // Dropped so that the next raise starts with first alone, which then adds late again, too late
    // to run.
    late.reset();
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(Event, AHandlerMayDropItsOwnSubscription) {
    Event<> e;
    int count = 0;
    std::optional<Subscription> self;
    // Assigned after its declaration, since the handler captures self and destroys its own
    // subscription while running.
    self = e.Subscribe([&] {
        ++count;
        self.reset();
    });
    e.Raise();
    e.Raise();
    EXPECT_EQ(count, 1);
}

TEST(Event, SubscriptionMayOutliveItsEvent) {
    Subscription s;
    {
        Event<> e;
        s = e.Subscribe([] {});
    }
    s.Reset();  // must not touch the dead event
    SUCCEED();
}
