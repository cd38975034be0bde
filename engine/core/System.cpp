/*
 * Keeps one process-wide list of system factories, sorted again on each registration so that
 * readers see ascending priority.
 */
#include "engine/core/System.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<SystemRegistry::Entry>& List() {
    // Built on first use, so static initializers in other files can register in whatever order
    // they run.
    static std::vector<SystemRegistry::Entry> entries;
    return entries;
}
}  // namespace

bool SystemRegistry::Register(std::string name, int priority, Factory factory) {
    auto& list = List();
    list.push_back({std::move(name), priority, std::move(factory)});
    // Stable, so equal priorities keep their registration order.
    std::stable_sort(list.begin(), list.end(),
                     [](const Entry& a, const Entry& b) { return a.priority < b.priority; });
    return true;
}

const std::vector<SystemRegistry::Entry>& SystemRegistry::Entries() {
    return List();
}

}  // namespace engine
