/*
 * Gives each object a registry slot and takes it back, reusing freed slots before growing the
 * vector. Remove raises the slot's generation before freeing it, so handles to the old object stop
 * resolving.
 */
#include "engine/core/Object.h"

namespace Engine {

std::vector<std::uint32_t>& ObjectRegistry::FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

ObjectHandle ObjectRegistry::Add(Object* object) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void ObjectRegistry::Remove(ObjectHandle handle) {
    auto& slots = Slots();
    if (handle.index == 0 || handle.index >= slots.size()) return;
    Slot& slot = slots[handle.index];
    if (slot.generation != handle.generation) return;
    slot.object = nullptr;
    ++_removals;
    // On wrap-around 0 is skipped, since it marks an empty handle.
    if (++slot.generation == 0) slot.generation = 1;
    FreeSlots().push_back(handle.index);
}

std::size_t ObjectRegistry::liveCount() {
    // Slot 0 never holds an object: 5 slots with 1 free give 3.
    return Slots().size() - 1 - FreeSlots().size();
}

}  // namespace Engine
