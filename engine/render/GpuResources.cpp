#include "engine/render/GpuResources.h"

namespace engine {
namespace {
struct State {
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
    s.live = ++s.lastContext;
    s.queue.clear();
    return s.live;
}

void GpuResources::EndContext(uint32_t context) {
    State& s = S();
    if (s.live != context) return;
    s.live = 0;
    s.queue.clear();
}

uint32_t GpuResources::LiveContext() {
    return S().live;
}

void GpuResources::Release(GpuResourceKind kind, uint32_t context, uint32_t handle) {
    State& s = S();
    if (context == 0 || context != s.live || handle == 0) return;
    s.queue.push_back({kind, handle});
}

std::vector<GpuRelease> GpuResources::TakeReleases() {
    std::vector<GpuRelease> out;
    out.swap(S().queue);
    return out;
}

}  // namespace engine
