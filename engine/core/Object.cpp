/*
 * Gives each Object a slot in the handle table for its lifetime: the constructor claims one, the
 * destructor gives it back, and freed slots are handed out again under a changed generation so
 * that old handles stop matching.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {

uint64_t g_nextInstanceId = 1;
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
size_t g_liveCount = 0;

}  // namespace

Object::Object() : handle_(ObjectTable::Allocate(this)), instanceId_(g_nextInstanceId++) {}

Object::~Object() {
    ObjectTable::Release(handle_);
}

ObjectHandle ObjectTable::Allocate(Object* object) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    ++g_liveCount;
    return {index, slots[index].generation};
}

void ObjectTable::Release(ObjectHandle handle) {
    auto& slots = Slots();
    if (!IsAlive(handle)) return;
    Slot& slot = slots[handle.index];
    slot.object = nullptr;
    // Generation 0 means "no object", so skip it when the counter wraps.
    if (++slot.generation == 0) slot.generation = 1;
    // The slot freed last is reused first. If slot 5 is released at generation 1, its next owner
    // gets {5, 2}, and {5, 1} stays dead.
    FreeSlots().push_back(handle.index);
    --g_liveCount;
}

size_t ObjectTable::LiveCount() {
    return g_liveCount;
}

}  // namespace engine
