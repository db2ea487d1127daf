#include "engine/core/NearestNames.h"

#include <algorithm>
#include <cctype>

namespace Engine {

namespace {

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Edits (insert, delete, replace, swap of neighbours) between two names, case ignored.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const bool same = Lower(a[i - 1]) == Lower(b[j - 1]);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

}  // namespace

std::vector<std::string> NearestNames(std::string_view name, const std::vector<std::string>& known,
                                      std::size_t limit) {
    // A third of the name's letters may be wrong, at least two: "Minon" finds "Minion", and a name
    // that shares little with every known one gets no hint rather than a random one.
    const std::size_t allowed = std::max<std::size_t>(2, name.size() / 3);
    std::vector<std::pair<std::size_t, const std::string*>> scored;
    for (const std::string& k : known)
        if (const std::size_t d = EditDistance(name, k); d <= allowed) scored.push_back({d, &k});
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (const auto& s : scored) {
        if (out.size() == limit) break;
        if (std::find(out.begin(), out.end(), *s.second) == out.end()) out.push_back(*s.second);
    }
    return out;
}

std::string DidYouMean(std::string_view name, const std::vector<std::string>& known) {
    const std::vector<std::string> near = NearestNames(name, known);
    if (near.empty()) return {};
    std::string text = "; did you mean ";
    for (std::size_t i = 0; i < near.size(); ++i) {
        if (i > 0) text += i + 1 == near.size() ? " or " : ", ";
        text += near[i];
    }
    return text + "?";
}

}  // namespace Engine
