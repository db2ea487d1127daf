#include "engine/physics/detail/BroadPhase.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

constexpr int ColumnLimit = 1 << 29;
// A box spanning more columns than this is tested against everything instead.
constexpr int MaxColumnsPerBox = 64;

int ColumnOf(float v, float inverseWidth) {
    const float c = std::floor(v * inverseWidth);
    if (!(c > float(-ColumnLimit))) return -ColumnLimit;
    if (c >= float(ColumnLimit)) return ColumnLimit;
    return int(c);
}

// Floats as unsigned integers with the same order, for the radix sort.
std::uint32_t OrderedBits(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    return (u & 0x80000000u) ? ~u : u | 0x80000000u;
}

std::uint32_t HashColumn(int column) {
    return std::uint32_t(column) * 0x9e3779b1u;
}

// Stable LSD radix sort of `items` by the low `bits` bits of keyOf(item), in as few passes of
// at most 11 bits as the key needs, the bits shared out evenly between the passes.
template <class T, class KeyOf>
void RadixSort(std::vector<T>& items, std::vector<T>& scratch, int bits, KeyOf keyOf) {
    const int passes = (bits + 10) / 11;
    const int digitBits = (bits + passes - 1) / passes;
    const std::uint32_t digitMask = (1u << digitBits) - 1;
    scratch.resize(items.size());
    std::uint32_t counts[1u << 11];
    for (int shift = 0; shift < bits; shift += digitBits) {
        std::memset(counts, 0, sizeof(std::uint32_t) << digitBits);
        for (const T& item : items) ++counts[std::uint32_t(keyOf(item) >> shift) & digitMask];
        std::uint32_t sum = 0;
        for (std::uint32_t d = 0; d <= digitMask; ++d) {
            const std::uint32_t here = counts[d];
            counts[d] = sum;
            sum += here;
        }
        for (const T& item : items) scratch[counts[std::uint32_t(keyOf(item) >> shift) & digitMask]++] = item;
        items.swap(scratch);
    }
}

int BitsFor(std::uint64_t maxValue) {
    int bits = 1;
    while (bits < 64 && (maxValue >> bits) != 0) ++bits;
    return bits;
}

// Below this many keys a comparison sort beats the radix passes, whose cost is then mostly
// clearing and summing their digit counts.
constexpr std::size_t RadixFrom = 512;

// Up to this many boxes no columns are laid out, whatever meets what.
constexpr std::size_t OneColumnUpTo = 256;

// Without groups every box is in group 0, which meets itself.
constexpr std::uint32_t GroupZeroMeetsItself[1] = {1u};

}  // namespace

void BroadPhase::FindPairs(const Bounds* boxes, int count, std::vector<std::uint64_t>& pairs, const Groups* groups) {
    pairs.clear();
    _groupOf = groups ? groups->groupOf : nullptr;
    _meets = groups ? groups->meets : GroupZeroMeetsItself;
    _valid.clear();
    for (int i = 0; i < count; ++i)
        if (!boxes[i].empty()) _valid.push_back(i);
    if (_valid.size() < 2) return;
    ChooseAxes(boxes);
    _items.clear();
    _large.clear();
    const bool byGroup = SweepsByGroup();
    if (byGroup) {
        for (int i : _valid) _items.push_back({OrderedBits(boxes[i].min[_sweepAxis]), i, 0, 0});
    } else {
        ChooseColumnWidth(boxes);
        for (int i : _valid) {
            const int first = ColumnOf(boxes[i].min[_columnAxis], _inverseWidth);
            const int last = ColumnOf(boxes[i].max[_columnAxis], _inverseWidth);
            if (last - first >= MaxColumnsPerBox)
                _large.push_back(i);
            else
                _items.push_back({OrderedBits(boxes[i].min[_sweepAxis]), i, first, last});
        }
    }
    OrderItems(count);
    if (byGroup) {
        SweepByGroup(boxes, pairs);
    } else {
        FillColumns(boxes);
        Sweep(pairs);
        AddLargePairs(boxes, pairs);
    }
    SortPairs(pairs, count);
}

bool BroadPhase::SweepsByGroup() const {
    // Columns keep a crowd that meets itself cheap. A small field, or one whose largest group
    // never meets its own kind (minions on lanes, which only meet shots and volumes), is swept
    // group by group instead: the crowd's overlaps among itself are then never even visited.
    if (_valid.size() <= OneColumnUpTo) return true;
    if (!_groupOf) return false;  // one group, which meets itself
    int members[32] = {};
    for (int i : _valid) ++members[GroupOf(i)];
    const int largest = int(std::max_element(members, members + 32) - members);
    return !((_meets[largest] >> largest) & 1u);
}

namespace {

// Whether two entries that overlap along the sweep axis overlap on the other two as well.
template <class Entry>
bool OverlapAcross(const Entry& e, const Entry& f) {
    return e.min[0] <= f.max[0] && f.min[0] <= e.max[0] && e.min[1] <= f.max[1] && f.min[1] <= e.max[1];
}

}  // namespace

void BroadPhase::SweepByGroup(const Bounds* boxes, std::vector<std::uint64_t>& pairs) {
    // Most of a small field overlaps others of its own kind that it never meets (minions on a
    // lane): each group gets a list of its own, still ordered by start, and only lists whose
    // groups meet are swept, each against itself or against the other.
    std::uint32_t start[33] = {};
    for (const Item& item : _items) ++start[GroupOf(item.box) + 1];
    for (int g = 0; g < 32; ++g) start[g + 1] += start[g];
    std::uint32_t next[32];
    std::copy(start, start + 32, next);
    _entries.resize(_items.size());
    for (const Item& item : _items) {
        const Bounds& box = boxes[item.box];
        const std::uint32_t group = GroupOf(item.box);
        _entries[next[group]++] = Entry{box.min[_sweepAxis],
                                        box.max[_sweepAxis],
                                        {box.min[_columnAxis], box.min[_otherAxis]},
                                        {box.max[_columnAxis], box.max[_otherAxis]},
                                        item.box,
                                        0,
                                        0,
                                        std::uint8_t(group)};
    }
    const Entry* entries = _entries.data();
    for (int g = 0; g < 32; ++g) {
        if (start[g] == start[g + 1]) continue;
        for (int h = g; h < 32; ++h) {
            if (start[h] == start[h + 1] || !((_meets[g] >> h) & 1u)) continue;
            if (g == h) {
                for (std::uint32_t i = start[g]; i < start[g + 1]; ++i)
                    for (std::uint32_t j = i + 1; j < start[g + 1] && entries[j].lo <= entries[i].hi; ++j)
                        if (OverlapAcross(entries[i], entries[j])) pairs.push_back(PairKey(entries[i].box, entries[j].box));
                continue;
            }
            // Two ordered lists merged: whichever starts first meets every later start of the other
            // list up to its end, so each overlapping pair is seen once.
            std::uint32_t i = start[g], j = start[h];
            while (i < start[g + 1] && j < start[h + 1]) {
                if (entries[i].lo <= entries[j].lo) {
                    for (std::uint32_t k = j; k < start[h + 1] && entries[k].lo <= entries[i].hi; ++k)
                        if (OverlapAcross(entries[i], entries[k])) pairs.push_back(PairKey(entries[i].box, entries[k].box));
                    ++i;
                } else {
                    for (std::uint32_t k = i; k < start[g + 1] && entries[k].lo <= entries[j].hi; ++k)
                        if (OverlapAcross(entries[j], entries[k])) pairs.push_back(PairKey(entries[j].box, entries[k].box));
                    ++j;
                }
            }
        }
    }
}

void BroadPhase::OrderItems(int count) {
    // Items come in box order, so the stable radix sort breaks ties by box too.
    if (_items.size() >= RadixFrom) {
        RadixSort(_items, _itemScratch, 32, [](const Item& item) { return item.key; });
        return;
    }
    // A few hundred boxes: things move little from one step to the next, so the last call's
    // order, newcomers at the end, is nearly right. One pass keeps every item that still fits
    // between the last one kept and its successor; the rest (a few neighbours that swapped, boxes
    // respawned far away, newcomers) are sorted on their own and merged back in. (In big crowds
    // each step reorders too much for this to pay.) Every way ends in the same order: by start,
    // then by box.
    _slotOf.assign(std::size_t(count), -1);
    for (std::size_t k = 0; k < _items.size(); ++k) _slotOf[std::size_t(_items[k].box)] = int(k);
    _itemScratch.clear();
    auto take = [&](int box) {
        int& slot = _slotOf[std::size_t(box)];
        if (slot < 0) return;
        _itemScratch.push_back(_items[std::size_t(slot)]);
        slot = -1;
    };
    for (int box : _order)
        if (box < count) take(box);
    for (const Item& item : _items) take(item.box);
    _items.clear();
    _stragglers.clear();
    for (std::size_t k = 0; k < _itemScratch.size(); ++k) {
        const Item& item = _itemScratch[k];
        const bool fits = (_items.empty() || _items.back() < item) &&
                          (k + 1 == _itemScratch.size() || item < _itemScratch[k + 1]);
        (fits ? _items : _stragglers).push_back(item);
    }
    std::sort(_stragglers.begin(), _stragglers.end());
    _itemScratch.resize(_items.size() + _stragglers.size());
    std::merge(_items.begin(), _items.end(), _stragglers.begin(), _stragglers.end(), _itemScratch.begin());
    _items.swap(_itemScratch);
    _order.clear();
    for (const Item& item : _items) _order.push_back(item.box);
}

void BroadPhase::ChooseAxes(const Bounds* boxes) {
    // Sweep along the longest spread of the field, cut columns across the next one.
    Vector3 lo{INFINITY}, hi{-INFINITY};
    for (int i : _valid) {
        const Vector3 c = boxes[i].center();
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    const Vector3 spread = hi - lo;
    int order[3] = {0, 1, 2};
    std::sort(order, order + 3, [&](int a, int b) { return spread[a] > spread[b]; });
    _sweepAxis = order[0];
    _columnAxis = order[1];
    _otherAxis = order[2];
}

void BroadPhase::ChooseColumnWidth(const Bounds* boxes) {
    // A power of two at or above the extent of nine boxes in ten: most boxes then sit in one
    // or two columns. A histogram over exponents finds it in one pass; huge volumes cannot drag it.
    int histogram[64] = {};
    for (int i : _valid) {
        const float extent = std::max(boxes[i].max[_columnAxis] - boxes[i].min[_columnAxis], 1e-6f);
        int exponent;
        const float mantissa = std::frexp(extent, &exponent);
        if (mantissa == 0.5f) --exponent;  // an exact power of two is its own ceiling
        ++histogram[std::clamp(exponent + 32, 0, 63)];
    }
    const std::size_t wanted = (_valid.size() * 9 + 9) / 10;
    std::size_t seen = 0;
    int bin = 0;
    while (bin < 63 && (seen += std::size_t(histogram[bin])) < wanted) ++bin;
    _inverseWidth = std::ldexp(1.0f, 32 - bin);
}

void BroadPhase::FillColumns(const Bounds* boxes) {
    // Stable counting sort of (box, column) entries into column buckets: each bucket comes out
    // ordered along the sweep axis. Columns are indexed directly when they are few, hashed when
    // they spread far; a bucket shared by two columns only costs a few extra comparisons.
    std::size_t entryCount = 0;
    int lowest = ColumnLimit, highest = -ColumnLimit;
    for (const Item& item : _items) {
        entryCount += std::size_t(item.lastColumn - item.firstColumn + 1);
        lowest = std::min(lowest, item.firstColumn);
        highest = std::max(highest, item.lastColumn);
    }
    const std::size_t span = _items.empty() ? 1 : std::size_t(highest) - std::size_t(lowest) + 1;
    const bool direct = span <= entryCount * 2 + 64;
    std::size_t bucketCount = 64;
    if (direct)
        bucketCount = span;
    else
        while (bucketCount < entryCount * 2) bucketCount *= 2;
    auto bucketOf = [&](int column) {
        return direct ? std::size_t(column - lowest)
                      : std::size_t(HashColumn(column) & std::uint32_t(bucketCount - 1));
    };
    // The count follows the crowd by a few buckets either way; assigning past the capacity would
    // allocate exactly that many, and again at the next small rise, so the storage grows ahead.
    if (_bucketStart.capacity() < bucketCount + 1)
        _bucketStart.reserve(std::max(bucketCount + 1, 2 * _bucketStart.capacity()));
    _bucketStart.assign(bucketCount + 1, 0);
    for (const Item& item : _items)
        for (int c = item.firstColumn; c <= item.lastColumn; ++c) ++_bucketStart[bucketOf(c) + 1];
    for (std::size_t b = 0; b < bucketCount; ++b) _bucketStart[b + 1] += _bucketStart[b];
    _entries.resize(entryCount);
    for (const Item& item : _items) {
        const Bounds& box = boxes[item.box];
        Entry e{box.min[_sweepAxis],
                box.max[_sweepAxis],
                {box.min[_columnAxis], box.min[_otherAxis]},
                {box.max[_columnAxis], box.max[_otherAxis]},
                item.box,
                0,
                item.firstColumn,
                std::uint8_t(GroupOf(item.box))};
        for (int c = item.firstColumn; c <= item.lastColumn; ++c) {
            e.column = c;
            _entries[std::size_t(_bucketStart[bucketOf(c)]++)] = e;
        }
    }
    // Each start ran up to the next bucket's start while filling; shift them back.
    for (std::size_t b = bucketCount; b > 0; --b) _bucketStart[b] = _bucketStart[b - 1];
    _bucketStart[0] = 0;
}

void BroadPhase::Sweep(std::vector<std::uint64_t>& pairs) const {
    // Without groups the inner loop carries no group test at all.
    if (_groupOf)
        SweepColumns<true>(pairs);
    else
        SweepColumns<false>(pairs);
}

template <bool Grouped>
void BroadPhase::SweepColumns(std::vector<std::uint64_t>& pairs) const {
    const Entry* entries = _entries.data();
    const std::uint32_t* meets = _meets;
    for (std::size_t b = 0; b + 1 < _bucketStart.size(); ++b) {
        const std::size_t end = std::size_t(_bucketStart[b + 1]);
        for (std::size_t i = std::size_t(_bucketStart[b]); i < end; ++i) {
            const Entry& e = entries[i];
            // Ordered by start, so every later entry starting before e ends overlaps it on the
            // sweep axis; the two other axes decide.
            for (std::size_t j = i + 1; j < end && entries[j].lo <= e.hi; ++j) {
                const Entry& f = entries[j];
                // Once per pair: in the column where both begin to share columns.
                if (f.column != e.column || e.column != std::max(e.firstColumn, f.firstColumn)) continue;
                if constexpr (Grouped)
                    if (!((meets[e.group] >> f.group) & 1u)) continue;
                if (OverlapAcross(e, f)) pairs.push_back(PairKey(e.box, f.box));
            }
        }
    }
}

void BroadPhase::AddLargePairs(const Bounds* boxes, std::vector<std::uint64_t>& pairs) const {
    for (std::size_t k = 0; k < _large.size(); ++k) {
        const Bounds& large = boxes[_large[k]];
        for (const Item& item : _items)
            if (Meet(_large[k], item.box) && large.Intersects(boxes[item.box]))
                pairs.push_back(PairKey(_large[k], item.box));
        for (std::size_t m = k + 1; m < _large.size(); ++m)
            if (Meet(_large[k], _large[m]) && large.Intersects(boxes[_large[m]])) pairs.push_back(PairKey(_large[k], _large[m]));
    }
}

void BroadPhase::SortPairs(std::vector<std::uint64_t>& pairs, int count) {
    // Pack each pair as first * count + second, so the sort needs only as many passes as the
    // number of boxes asks for, then unpack.
    if (pairs.size() < RadixFrom) {
        std::sort(pairs.begin(), pairs.end());
        return;
    }
    const auto n = std::uint64_t(count);
    for (std::uint64_t& key : pairs) key = std::uint64_t(First(key)) * n + std::uint64_t(Second(key));
    RadixSort(pairs, _pairScratch, BitsFor(n * n), [](std::uint64_t key) { return key; });
    for (std::uint64_t& key : pairs) key = PairKey(int(key / n), int(key % n));
}

}  // namespace Engine
