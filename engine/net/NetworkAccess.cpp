/*
 * Holds one process-wide atomic flag, on by default, written with release order and read with
 * acquire order.
 */
#include "engine/net/NetworkAccess.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<bool> g_enabled{true};
}

bool NetworkAccess::enabled() {
    return g_enabled.load(std::memory_order_acquire);
}

void NetworkAccess::SetEnabled(bool enabled) {
    g_enabled.store(enabled, std::memory_order_release);
}

}  // namespace engine
