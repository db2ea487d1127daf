#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/detail/Bounds.h"

namespace Engine {

// Finds the pairs of boxes that overlap: sweep and prune inside the columns of a uniform grid.
// The field is cut into columns across its second-longest axis, each about as wide as a typical
// box; inside a column the boxes are ordered along the longest axis and swept, so a box only
// meets the few that share its column and its stretch of the sweep axis. Crowds bunched on
// lanes stay cheap, where a single sweep would meet every lane at once. A field of a few hundred
// boxes, or one whose largest group never meets itself, lays out no columns: it is swept group by
// group instead (see Groups).
//
// A few hundred boxes are kept in the order of the previous call, which one pass mends while
// things move a little per step: what no longer fits is sorted apart and merged back, so a burst
// of teleports costs one ordinary sort, no more. Pairs are sorted afresh.
// Boxes spanning a great many columns (a floor, a long kill volume) are tested against all boxes
// instead; a scene has a few of them. Buffers are kept between calls, so a steady workload
// allocates nothing.
class BroadPhase {
public:
    static std::uint64_t PairKey(int a, int b) {
        return a < b ? (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b)
                     : (std::uint64_t(std::uint32_t(b)) << 32) | std::uint32_t(a);
    }
    static int First(std::uint64_t key) { return int(key >> 32); }
    static int Second(std::uint64_t key) { return int(key & 0xffffffffu); }

    // Which boxes may pair at all: box i is in group groupOf[i] (0 to 31), and two boxes pair only
    // when bit h of meets[g] is set for their groups g and h; the table must be symmetric. Most
    // boxes in a crowd overlap others of their own kind that they never touch (minions on a lane,
    // a volley of shots), so leaving those out here spares the sorting of pairs nobody wants.
    struct Groups {
        const std::uint8_t* groupOf;
        const std::uint32_t* meets;  // 32 masks, one per group
    };

    // Every pair i < j of non-empty boxes that intersect (and whose groups meet, when given), as
    // PairKey, in ascending order.
    void FindPairs(const Bounds* boxes, int count, std::vector<std::uint64_t>& pairs, const Groups* groups = nullptr);
    void FindPairs(const std::vector<Bounds>& boxes, std::vector<std::uint64_t>& pairs, const Groups* groups = nullptr) {
        FindPairs(boxes.data(), int(boxes.size()), pairs, groups);
    }

private:
    // A box that fits the columns, with the columns it spans.
    struct Item {
        std::uint32_t key;  // its start along the sweep axis, as ordered bits
        int box;
        int firstColumn;
        int lastColumn;
        bool operator<(const Item& o) const { return key != o.key ? key < o.key : box < o.box; }
    };
    // One box in one column, carrying its extent so that the sweep reads memory in order.
    struct Entry {
        float lo, hi;          // along the sweep axis
        float min[2], max[2];  // along the two other axes
        int box;
        int column;
        int firstColumn;  // a pair is reported only in the higher of its two first columns
        std::uint8_t group;
    };

    void ChooseAxes(const Bounds* boxes);
    void ChooseColumnWidth(const Bounds* boxes);
    void OrderItems(int count);
    void FillColumns(const Bounds* boxes);
    void Sweep(std::vector<std::uint64_t>& pairs) const;
    template <bool Grouped>
    void SweepColumns(std::vector<std::uint64_t>& pairs) const;
    bool SweepsByGroup() const;
    void SweepByGroup(const Bounds* boxes, std::vector<std::uint64_t>& pairs);
    void AddLargePairs(const Bounds* boxes, std::vector<std::uint64_t>& pairs) const;
    std::uint32_t GroupOf(int box) const { return _groupOf ? _groupOf[box] : 0u; }
    bool Meet(int a, int b) const { return (_meets[GroupOf(a)] >> GroupOf(b)) & 1u; }
    void SortPairs(std::vector<std::uint64_t>& pairs, int count);

    int _sweepAxis = 2;
    int _columnAxis = 0;
    int _otherAxis = 1;
    float _inverseWidth = 1.0f;
    const std::uint8_t* _groupOf = nullptr;  // of the call under way; none: all in group 0
    const std::uint32_t* _meets = nullptr;
    std::vector<int> _valid;
    std::vector<Item> _items;
    std::vector<Item> _itemScratch;
    std::vector<Item> _stragglers;
    std::vector<int> _order;   // boxes as the last call ordered them
    std::vector<int> _slotOf;  // by box: its place in _items while they are put in that order
    std::vector<int> _large;
    std::vector<int> _bucketStart;
    std::vector<Entry> _entries;
    std::vector<std::uint64_t> _pairScratch;
};

}  // namespace Engine
