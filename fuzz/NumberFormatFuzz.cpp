// The number format the player sees, and the float digits saves and content are written with.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/math/FloatText.h"
#include "engine/math/detail/FloatDigits.h"
#include "game/core/tools/TextFormatter.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

// Reads exactly four bytes as the bits of one float, so any bit pattern can turn up, NaN and
// infinities included.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size != sizeof(float)) return 0;
    float value = 0;
    std::memcpy(&value, data, sizeof value);
    const std::string shown = Halvorn::Core::Tools::TextFormatter::FormatNumber(value);
    Check(!shown.empty());
    if (std::isnan(value)) return 0;
    const std::string digits = Engine::ShortestFloatText(value);
    const float back = std::strtof(digits.c_str(), nullptr);
    // Comparing bits rather than values also catches a lost sign on zero, since -0.0 == 0.0 holds.
    Check(std::memcmp(&back, &value, sizeof value) == 0);
    if (value == 0 || std::isinf(value)) return 0;
    const Engine::FloatDigits fast = Engine::ShortestFloatDigits(value);
    const Engine::FloatDigits searched = Engine::SearchedFloatDigits(value);
    // Two ways of finding the shortest digits must agree. Only the first `count` digits are
    // compared, as the rest of the buffer carries no meaning.
    Check(fast.count == searched.count && fast.exponent == searched.exponent &&
          std::memcmp(fast.digits, searched.digits, static_cast<std::size_t>(fast.count)) == 0);
    return 0;
}
