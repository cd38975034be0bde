// EnabledList<T>: the live members of one component type (enabled lights, renderers, ...) with
// O(1) add and remove and no order. Each member keeps its index in a `size_t` of its own that
// starts at kNoSlot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <class T>
class EnabledList {
public:
    static constexpr size_t kNoSlot = SIZE_MAX;

    void Add(T* item, size_t& slot) {
        if (slot != kNoSlot) return;
        slot = items_.size();
        items_.push_back(item);
        slots_.push_back(&slot);
    }
    void Remove(size_t& slot) {
        if (slot == kNoSlot) return;
        const size_t index = slot;
        items_[index] = items_.back();
        slots_[index] = slots_.back();
        *slots_[index] = index;
        items_.pop_back();
        slots_.pop_back();
        slot = kNoSlot;
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
    std::vector<size_t*> slots_;  // where each member keeps its index
};

}  // namespace engine
