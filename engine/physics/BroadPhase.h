#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Bounds.h"

namespace Engine {

// Finds the pairs of boxes that overlap, through a uniform grid rebuilt on every call. The grid
// is hashed, so it covers any extent of the world, and its cell is sized from the median box so
// that a crowd of similar bodies costs a few cells each. Boxes much larger than the median (kill
// volumes, pits) stay out of the grid and query it instead, so one of them never fills thousands
// of cells. Rebuilding costs the same every step, whatever moved: no step pays for the history of
// earlier ones. Buffers are kept between calls, so a steady workload allocates nothing.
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
    float cellSize() const { return _cellSize; }

private:
    struct CellRange {
        int lo[3];
        int hi[3];
    };
    struct Entry {
        std::uint64_t cell;
        int proxy;
    };

    void ChooseCellSize(const Bounds* boxes, int count);
    CellRange RangeOf(const Bounds& b) const;
    std::uint64_t CellOf(const Vector3& p) const;
    void QueryLarge(int large, const Bounds* boxes);

    float _cellSize = 1.0f;
    float _inverseCell = 1.0f;
    std::vector<int> _small;
    std::vector<int> _large;
    std::vector<CellRange> _ranges;  // per entry of _small
    std::vector<int> _bucketStart;
    std::vector<Entry> _entries;
    std::vector<int> _partners;
    std::vector<std::uint64_t> _largePairs;
    std::vector<std::uint64_t> _merged;
};

}  // namespace Engine
