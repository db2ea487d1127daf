#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr int CoordinateBits = 21;
constexpr int CoordinateLimit = 1 << (CoordinateBits - 1);
// A box spanning more than this many cells on an axis is a "large" box.
constexpr float LargeInCells = 4.0f;

int CellCoordinate(float v, float inverseCell) {
    const float c = std::floor(v * inverseCell);
    if (!(c > float(-CoordinateLimit))) return -CoordinateLimit;
    if (c >= float(CoordinateLimit - 1)) return CoordinateLimit - 1;
    return int(c);
}

std::uint64_t PackCell(int x, int y, int z) {
    constexpr std::uint64_t mask = (std::uint64_t(1) << CoordinateBits) - 1;
    return ((std::uint64_t(x + CoordinateLimit) & mask) << (2 * CoordinateBits)) |
           ((std::uint64_t(y + CoordinateLimit) & mask) << CoordinateBits) |
           (std::uint64_t(z + CoordinateLimit) & mask);
}

std::uint32_t HashCell(std::uint64_t cell) {
    cell ^= cell >> 29;
    cell *= 0xbf58476d1ce4e5b9ull;
    cell ^= cell >> 32;
    return std::uint32_t(cell);
}

float Extent(const Bounds& b) {
    const Vector3 s = b.size();
    return std::max(s.x, std::max(s.y, s.z));
}

}  // namespace

void BroadPhase::ChooseCellSize(const Bounds* boxes, int count) {
    // Median of the largest extents, to the nearest power of two above it: a histogram over
    // exponents finds it in one pass, and a few huge volumes cannot drag it.
    int histogram[64] = {};
    int valid = 0;
    for (int i = 0; i < count; ++i) {
        if (boxes[i].empty()) continue;
        int exponent;
        std::frexp(std::max(Extent(boxes[i]), 1e-6f), &exponent);
        ++histogram[std::clamp(exponent + 32, 0, 63)];
        ++valid;
    }
    if (valid == 0) return;
    int seen = 0, bin = 0;
    while (bin < 63 && (seen += histogram[bin]) * 2 < valid) ++bin;
    _cellSize = std::ldexp(1.0f, bin - 32);
    _inverseCell = 1.0f / _cellSize;
}

BroadPhase::CellRange BroadPhase::RangeOf(const Bounds& b) const {
    CellRange r;
    for (int i = 0; i < 3; ++i) {
        r.lo[i] = CellCoordinate(b.min[i], _inverseCell);
        r.hi[i] = CellCoordinate(b.max[i], _inverseCell);
    }
    return r;
}

std::uint64_t BroadPhase::CellOf(const Vector3& p) const {
    return PackCell(CellCoordinate(p.x, _inverseCell), CellCoordinate(p.y, _inverseCell),
                    CellCoordinate(p.z, _inverseCell));
}

void BroadPhase::FindPairs(const Bounds* boxes, int count, std::vector<std::uint64_t>& pairs) {
    pairs.clear();
    _small.clear();
    _large.clear();
    _ranges.clear();
    ChooseCellSize(boxes, count);

    std::size_t entryCount = 0;
    const float largeExtent = _cellSize * LargeInCells;
    for (int i = 0; i < count; ++i) {
        if (boxes[i].empty()) continue;
        if (Extent(boxes[i]) > largeExtent) {
            _large.push_back(i);
            continue;
        }
        _small.push_back(i);
        const CellRange r = RangeOf(boxes[i]);
        _ranges.push_back(r);
        entryCount += std::size_t(r.hi[0] - r.lo[0] + 1) * std::size_t(r.hi[1] - r.lo[1] + 1) *
                      std::size_t(r.hi[2] - r.lo[2] + 1);
    }

    // Counting sort of (cell, box) entries into hash buckets: entries of one bucket end up
    // contiguous and in ascending box order.
    std::size_t bucketCount = 16;
    while (bucketCount < entryCount * 2) bucketCount *= 2;
    const std::uint32_t bucketMask = std::uint32_t(bucketCount - 1);
    _bucketStart.assign(bucketCount + 1, 0);
    _entries.resize(entryCount);
    auto forEachCell = [](const CellRange& r, auto&& fn) {
        for (int x = r.lo[0]; x <= r.hi[0]; ++x)
            for (int y = r.lo[1]; y <= r.hi[1]; ++y)
                for (int z = r.lo[2]; z <= r.hi[2]; ++z) fn(PackCell(x, y, z));
    };
    for (const CellRange& r : _ranges)
        forEachCell(r, [&](std::uint64_t cell) { ++_bucketStart[(HashCell(cell) & bucketMask) + 1]; });
    for (std::size_t b = 0; b < bucketCount; ++b) _bucketStart[b + 1] += _bucketStart[b];
    for (std::size_t k = 0; k < _small.size(); ++k) {
        const int proxy = _small[k];
        forEachCell(_ranges[k], [&](std::uint64_t cell) {
            // _bucketStart[b] runs ahead as the bucket fills, and ends at the next bucket's start.
            _entries[_bucketStart[HashCell(cell) & bucketMask]++] = {cell, proxy};
        });
    }
    for (std::size_t b = bucketCount; b > 0; --b) _bucketStart[b] = _bucketStart[b - 1];
    _bucketStart[0] = 0;

    // Each pair is reported once: from its lower box, in the cell holding the low corner of
    // the two boxes' intersection (a cell both boxes cover).
    for (std::size_t k = 0; k < _small.size(); ++k) {
        const int a = _small[k];
        const Bounds& ba = boxes[a];
        _partners.clear();
        forEachCell(_ranges[k], [&](std::uint64_t cell) {
            const std::uint32_t bucket = HashCell(cell) & bucketMask;
            const int end = _bucketStart[bucket + 1];
            for (int e = _bucketStart[bucket]; e < end; ++e) {
                const Entry& entry = _entries[std::size_t(e)];
                if (entry.proxy <= a || entry.cell != cell) continue;
                const Bounds& bb = boxes[entry.proxy];
                if (!ba.Intersects(bb)) continue;
                if (CellOf(glm::max(ba.min, bb.min)) != cell) continue;
                _partners.push_back(entry.proxy);
            }
        });
        // A handful of partners at most in a sane crowd; insertion sort keeps them in order.
        for (std::size_t i = 1; i < _partners.size(); ++i)
            for (std::size_t j = i; j > 0 && _partners[j - 1] > _partners[j]; --j)
                std::swap(_partners[j - 1], _partners[j]);
        for (int b : _partners) pairs.push_back(PairKey(a, b));
    }

    if (_large.empty()) return;
    _largePairs.clear();
    for (std::size_t i = 0; i < _large.size(); ++i) {
        QueryLarge(_large[i], boxes);
        for (std::size_t j = i + 1; j < _large.size(); ++j)
            if (boxes[_large[i]].Intersects(boxes[_large[j]]))
                _largePairs.push_back(PairKey(_large[i], _large[j]));
    }
    std::sort(_largePairs.begin(), _largePairs.end());
    _merged.resize(pairs.size() + _largePairs.size());
    std::merge(pairs.begin(), pairs.end(), _largePairs.begin(), _largePairs.end(), _merged.begin());
    pairs.swap(_merged);
}

void BroadPhase::QueryLarge(int large, const Bounds* boxes) {
    const Bounds& bl = boxes[large];
    const CellRange r = RangeOf(bl);
    const double cells =
        double(r.hi[0] - r.lo[0] + 1) * double(r.hi[1] - r.lo[1] + 1) * double(r.hi[2] - r.lo[2] + 1);
    if (cells >= double(_small.size())) {
        // Larger than the crowd itself: testing every small box is cheaper than visiting cells.
        for (int s : _small)
            if (bl.Intersects(boxes[s])) _largePairs.push_back(PairKey(large, s));
        return;
    }
    const std::uint32_t bucketMask = std::uint32_t(_bucketStart.size() - 2);
    for (int x = r.lo[0]; x <= r.hi[0]; ++x)
        for (int y = r.lo[1]; y <= r.hi[1]; ++y)
            for (int z = r.lo[2]; z <= r.hi[2]; ++z) {
                const std::uint64_t cell = PackCell(x, y, z);
                const std::uint32_t bucket = HashCell(cell) & bucketMask;
                for (int e = _bucketStart[bucket]; e < _bucketStart[bucket + 1]; ++e) {
                    const Entry& entry = _entries[std::size_t(e)];
                    if (entry.cell != cell) continue;
                    const Bounds& bs = boxes[entry.proxy];
                    if (!bl.Intersects(bs) || CellOf(glm::max(bl.min, bs.min)) != cell) continue;
                    _largePairs.push_back(PairKey(large, entry.proxy));
                }
            }
}

}  // namespace Engine
