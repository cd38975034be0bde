/*
 * Keeps one process-wide record of the live GPU context and the handles waiting to be freed, with
 * a single mutex around every access.
 */
#include "engine/render/GpuResources.h"

#include <mutex>

namespace engine {
namespace {
// A texture may die on a worker thread (a decoder dropping a frame), so the queue is locked.
struct State {
    std::mutex mutex;
    uint32_t lastContext = 0;
    uint32_t live = 0;
    std::vector<GpuRelease> queue;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

uint32_t GpuResources::BeginContext() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.live = ++s.lastContext;
    // Handles queued under the previous context mean nothing in the new one.
    s.queue.clear();
    return s.live;
}

void GpuResources::EndContext(uint32_t context) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // A late call for a replaced context changes nothing: with 2 live, EndContext(1) returns here.
    if (s.live != context) return;
    s.live = 0;
    s.queue.clear();
}

uint32_t GpuResources::LiveContext() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.live;
}

void GpuResources::Release(GpuResourceKind kind, uint32_t context, uint32_t handle) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (context == 0 || context != s.live || handle == 0) return;
    s.queue.push_back({kind, handle});
}

std::vector<GpuRelease> GpuResources::TakeReleases() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    std::vector<GpuRelease> out;
    // Swapping empties the queue under the lock, so each handle is handed out once.
    out.swap(s.queue);
    return out;
}

}  // namespace engine
