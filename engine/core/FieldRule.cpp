/*
 * Turns a field's rule into a phrase for designers; an asset kind takes precedence over numeric
 * limits.
 */
#include "engine/core/FieldRule.h"

#include <fmt/format.h>

#include "engine/core/AssetNames.h"
#include "engine/math/FloatText.h"

namespace Engine {

namespace {

// A limit given as 0.1f is about 0.10000000149 as a double; narrowing it back lets it print as
// 0.1.
std::string Number(double value) {
    return ShortestFloatText(static_cast<float>(value));
}

}  // namespace

std::string FieldRule::Describe() const {
    if (assetKind) {
        if (const AssetNames::TextCheck* check = AssetNames::FindTextCheck(assetKind)) return check->describe;
        return fmt::format("the name of a {}", assetKind);
    }
    // An infinite limit counts as absent.
    const bool low = min > -std::numeric_limits<double>::infinity();
    const bool high = max < std::numeric_limits<double>::infinity();
    if (low && high) return fmt::format("from {} to {}", Number(min), Number(max));
    if (low) return "at least " + Number(min);
    if (high) return "at most " + Number(max);
    return {};
}

}  // namespace Engine
