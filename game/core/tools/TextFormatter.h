#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace Halvorn::Core::Tools {

// The one way a number reaches the screen. Below 1000 a floored whole number; from 1000 on at most
// four significant characters and a magnitude letter: 12345 is "12.3K", 1.5e6 is "1.50M".
class TextFormatter {
public:
    static std::string FormatNumber(float number);
    // Replaces `text` with `prefix` and the number's text, and returns it: a text kept for a label
    // that shows a new amount on every coin keeps its storage.
    static const std::string& FormatNumber(std::string& text, std::string_view prefix, float number);

    // (threshold, suffix), thresholds rising strictly; each threshold is the float nearest its power
    // of ten. Lower-case "q" and "s" are the smaller magnitudes.
    static const std::array<std::pair<float, const char*>, 12> suffixes;
};

}  // namespace Halvorn::Core::Tools
