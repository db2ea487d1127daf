#pragma once

#include <string>

namespace Halvornctl {

// Reads a whole argument as a 32-bit float ("12", "1.5e6", "-0.5", "nan", "inf"); anything else
// is refused with a CLI::ValidationError naming the argument.
float ParseFloatArgument(const std::string& text, const char* argumentName);

}  // namespace Halvornctl
