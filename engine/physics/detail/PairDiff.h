#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

// Walks two ascending lists of pair keys, the previous step's and this step's, and calls
// `entered` for each key only in the current list and `exited` for each key only in the previous
// one. Both lists come out of the step sorted, so this is one linear pass with no lookups.
template <class Key, class Entered, class Exited>
void DiffSortedPairs(const std::vector<Key>& previous, const std::vector<Key>& current, Entered&& entered,
                     Exited&& exited) {
    std::size_t i = 0, j = 0;
    while (i < previous.size() && j < current.size()) {
        if (previous[i] < current[j]) {
            exited(previous[i++]);
        } else if (current[j] < previous[i]) {
            entered(current[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    while (i < previous.size()) exited(previous[i++]);
    while (j < current.size()) entered(current[j++]);
}

}  // namespace Engine
