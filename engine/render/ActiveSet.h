#pragma once

#include <vector>

namespace Engine {

// The live members of one kind of component (renderers, canvases), kept as they are enabled and
// disabled so that a frame walks only them and not the whole scene. Removal swaps with the last
// entry: O(1) with thousands of pooled objects going in and out.
template <class T>
class ActiveSet {
public:
    // The member each T keeps; a copied T starts out of the set.
    class Slot {
    public:
        Slot() = default;
        Slot(const Slot&) {}
        Slot& operator=(const Slot&) { return *this; }
        bool listed() const { return _index >= 0; }

    private:
        friend class ActiveSet;
        int _index = -1;
    };

    static const std::vector<T*>& items() { return Items(); }

    static void Add(T& item, Slot& slot) {
        if (slot.listed()) return;
        slot._index = static_cast<int>(Items().size());
        Items().push_back(&item);
        Slots().push_back(&slot);
    }

    static void Remove(Slot& slot) {
        if (!slot.listed()) return;
        auto i = static_cast<std::size_t>(slot._index);
        Items()[i] = Items().back();
        Slots()[i] = Slots().back();
        Slots()[i]->_index = slot._index;
        Items().pop_back();
        Slots().pop_back();
        slot._index = -1;
    }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
    static std::vector<Slot*>& Slots() {
        static std::vector<Slot*> slots;
        return slots;
    }
};

}  // namespace Engine
