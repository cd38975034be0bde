/*
 * Answers ad requests from prepared scripts. Load and Show take the front script of their queue,
 * or the default when it is empty. A load waits in pending_ until Update finds it due, while Show
 * answers straight away. Answers go through Deliver, which runs them in place or on a new thread,
 * and Update and the destructor join those threads.
 */
#include "engine/ads/ScriptedAds.h"

#include "engine/core/Time.h"

namespace engine {

ScriptedAds::~ScriptedAds() {
    JoinThreads();
}

void ScriptedAds::JoinThreads() {
    // Destroying a std::thread that is still joinable ends the program, so they are joined before
    // the list is cleared.
    for (std::thread& t : threads_)
        t.join();
    threads_.clear();
}

void ScriptedAds::Deliver(std::function<void()> callback) {
    if (fromWorkerThread) {
        // One thread per delivery: callbacks within one delivery keep their order, but two
        // deliveries may overlap.
        threads_.emplace_back(std::move(callback));
    } else {
        callback();
    }
}

void ScriptedAds::Initialize(std::function<void()> onComplete) {
    ++initializeCount;
    if (onComplete) Deliver(std::move(onComplete));
}

void ScriptedAds::Load(AdFormat format, const std::string& adUnitId, LoadCallback onLoaded) {
    loadRequests.emplace_back(format, adUnitId);
    // The script is fixed when the load is requested; changing defaultLoad afterwards does not
    // affect it.
    ScriptedAdLoad script = defaultLoad;
    if (!loads.empty()) {
        script = loads.front();
        loads.pop_front();
    }
    const AdId id = nextId_++;
    Pending p;
    p.due = Time::realtimeSinceStartup() + script.delaySeconds;
    p.deliver = [this, id, format, script, onLoaded = std::move(onLoaded)] {
        // ads_ is written here, on the thread that runs Update. The inner callback captures no
        // `this`, so a worker thread does not touch the map.
        if (script.fill) ads_[id] = {format, false};
        Deliver([id, script, onLoaded] {
            if (!onLoaded) return;
            if (script.fill) {
                onLoaded(id, "");
            } else {
                onLoaded(std::nullopt, script.error);
            }
        });
    };
    pending_.push_back(std::move(p));
}

bool ScriptedAds::CanShow(AdId ad) const {
    const auto it = ads_.find(ad);
    return canShow && it != ads_.end() && !it->second.shown;
}

void ScriptedAds::Show(AdId ad, AdShowListener listener) {
    // Refused showings count too, and they also use up a script.
    ++showCount;
    ScriptedAdShow script = defaultShow;
    if (!shows.empty()) {
        script = shows.front();
        shows.pop_front();
    }
    const auto it = ads_.find(ad);
    // A scripted failure leaves the entry unshown, so CanShow can still accept it.
    if (script.fail || it == ads_.end() || it->second.shown || open_) {
        const std::string error = script.fail ? script.error : "the ad is not ready";
        Deliver([listener, error] {
            if (listener.onFailed) listener.onFailed(error);
        });
        return;
    }
    it->second.shown = true;
    const AdFormat format = it->second.format;
    // A showing left open pays only when CloseShowing says so.
    const int rewards = IsRewardedFormat(format) && script.close ? script.rewards : 0;
    // The listener is kept for CloseShowing. Until then open_ makes further calls to Show fail.
    if (!script.close) open_.emplace(format, listener);
    // With rewards at 2 and close true, a rewarded ad delivers opened, reward, reward, closed, in
    // that order.
    Deliver([listener, rewards, close = script.close] {
        if (listener.onOpened) listener.onOpened();
        for (int i = 0; i < rewards; ++i)
            if (listener.onReward) listener.onReward(AdReward{});
        if (close && listener.onClosed) listener.onClosed();
    });
}

void ScriptedAds::CloseShowing(bool rewarded) {
    if (!open_) return;
    auto [format, listener] = std::move(*open_);
    // Cleared before delivery, so a listener that runs in place can show the next ad from
    // onClosed.
    open_.reset();
    Deliver([listener = std::move(listener), rewarded, format = format] {
        if (rewarded && IsRewardedFormat(format) && listener.onReward) listener.onReward(AdReward{});
        if (listener.onClosed) listener.onClosed();
    });
}

void ScriptedAds::Release(AdId ad) {
    ads_.erase(ad);
}

void ScriptedAds::Update() {
    // Threads started in earlier frames have long finished posting; collect them.
    JoinThreads();
    const double now = Time::realtimeSinceStartup();
    // Due loads are collected first and run afterwards, because a callback may call Load and
    // append to pending_. Such a new load waits for a later Update, even with no delay.
    std::vector<Pending> due;
    for (size_t i = 0; i < pending_.size();) {
        if (now + 1e-9 >= pending_[i].due) {
            // Loads due together are answered in the order they were requested, not by due time.
            due.push_back(std::move(pending_[i]));
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (Pending& p : due)
        p.deliver();
}

}  // namespace engine
