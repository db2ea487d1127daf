#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The known names closest to a mistyped one, best first, for "did you mean" hints: at most `limit`
// of them, and only those close enough to be a plausible typo (letter case is ignored, so "boxcollider"
// finds "BoxCollider").
std::vector<std::string> NearestNames(std::string_view name, const std::vector<std::string>& known,
                                      std::size_t limit = 3);

// "; did you mean A, B or C?", or nothing when no known name is close.
std::string DidYouMean(std::string_view name, const std::vector<std::string>& known);

}  // namespace Engine
