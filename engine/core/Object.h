#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// A handle to an engine object: a slot in the registry plus the generation the slot had when the
// object was made. A destroyed object's slot moves to the next generation, so every handle to it
// reads as empty from then on, even after the slot is reused.
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never a live generation: a default handle is empty

    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

class Object;

class ObjectRegistry {
public:
    static ObjectHandle Add(Object* object);
    static void Remove(ObjectHandle handle);
    static Object* Resolve(ObjectHandle handle) {
        auto& slots = Slots();
        if (handle.index >= slots.size()) return nullptr;
        const Slot& slot = slots[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    static std::size_t liveCount();
    // Grows with every object that goes. Code that keeps many resolved pointers (the tweens) can
    // tell with one comparison that none of them has gone stale since it last looked.
    static std::uint64_t removalCount() { return _removals; }

private:
    static inline std::uint64_t _removals = 0;
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    // Made on first use, so that objects built while statics start up find it; inline, because
    // every Ref dereference goes through here.
    static std::vector<Slot>& Slots() {
        static std::vector<Slot> slots(1);  // slot 0 stays empty so that a zeroed handle never resolves
        return slots;
    }
    static std::vector<std::uint32_t>& FreeSlots();
};

// Base of everything a Ref can point at: game objects and components. A copy is a new object
// with its own identity.
class Object {
public:
    Object() : _handle(ObjectRegistry::Add(this)) {}
    Object(const Object&) : _handle(ObjectRegistry::Add(this)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { ObjectRegistry::Remove(_handle); }

    ObjectHandle handle() const { return _handle; }

private:
    ObjectHandle _handle;
};

}  // namespace Engine
