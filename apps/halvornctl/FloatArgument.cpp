/*
 * Turns argument text into a float, accepting it only when strtof consumes every character.
 */
#include "apps/halvornctl/FloatArgument.h"

#include <cerrno>
#include <cstdlib>

#include <CLI/CLI.hpp>

namespace Halvornctl {

float ParseFloatArgument(const std::string& text, const char* argumentName) {
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size())
        throw CLI::ValidationError(argumentName, "\"" + text + "\" is not a number");
    // ERANGE can also mean underflow: "1e-60" gives a value near zero and passes, while "1e60"
    // gives infinity and is refused.
    if (errno == ERANGE && (value > 1.0f || value < -1.0f))
        throw CLI::ValidationError(argumentName, "\"" + text + "\" is beyond the range of a 32-bit float");
    return value;
}

}  // namespace Halvornctl
