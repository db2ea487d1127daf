#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Bounds.h"

namespace Engine {

// Finds the pairs of boxes that overlap: sweep and prune inside the columns of a uniform grid.
// The field is cut into columns across its second-longest axis, each about as wide as a typical
// box; inside a column the boxes are ordered along the longest axis and swept, so a box only
// meets the few that share its column and its stretch of the sweep axis. Crowds bunched on
// lanes stay cheap, where a single sweep would meet every lane at once.
//
// Everything is rebuilt on every call with radix sorts: the cost depends only on how many boxes
// and pairs there are, never on how far things moved, so teleports and respawns cause no spikes.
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

    // Every pair i < j of non-empty boxes that intersect, as PairKey, in ascending order.
    void FindPairs(const Bounds* boxes, int count, std::vector<std::uint64_t>& pairs);
    void FindPairs(const std::vector<Bounds>& boxes, std::vector<std::uint64_t>& pairs) {
        FindPairs(boxes.data(), int(boxes.size()), pairs);
    }

private:
    // A box that fits the columns, with the columns it spans.
    struct Item {
        std::uint32_t key;  // its start along the sweep axis, as ordered bits
        int box;
        int firstColumn;
        int lastColumn;
    };
    // One box in one column, carrying its extent so that the sweep reads memory in order.
    struct Entry {
        float lo, hi;          // along the sweep axis
        float min[2], max[2];  // along the two other axes
        int box;
        int column;
        int firstColumn;  // a pair is reported only in the higher of its two first columns
    };

    void ChooseAxes(const Bounds* boxes);
    void ChooseColumnWidth(const Bounds* boxes);
    void FillColumns(const Bounds* boxes);
    void Sweep(std::vector<std::uint64_t>& pairs) const;
    void AddLargePairs(const Bounds* boxes, std::vector<std::uint64_t>& pairs) const;
    void SortPairs(std::vector<std::uint64_t>& pairs, int count);

    int _sweepAxis = 2;
    int _columnAxis = 0;
    int _otherAxis = 1;
    float _inverseWidth = 1.0f;
    std::vector<int> _valid;
    std::vector<Item> _items;
    std::vector<Item> _itemScratch;
    std::vector<int> _large;
    std::vector<int> _bucketStart;
    std::vector<Entry> _entries;
    std::vector<std::uint64_t> _pairScratch;
};

}  // namespace Engine
