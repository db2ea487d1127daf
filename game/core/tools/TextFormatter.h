#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace Halvorn::Core::Tools {

// The one way a number reaches the screen. Below 1000 a floored whole number; from 1000 on at most
// four significant characters and a magnitude letter: 12345 is "12.3K", 1.5e6 is "1.50M". A player
// who picks the scientific notation sees three significant digits and the power of ten instead:
// 12345 is "1.23e4". Tools and the simulator never pick it.
class TextFormatter {
public:
    enum class Notation { Letters, Scientific };
    static Notation notation() { return _notation; }
    static void notation(Notation value) { _notation = value; }

    static std::string FormatNumber(float number);
    // Replaces `text` with `prefix` and the number's text, and returns it: a text kept for a label
    // that shows a new amount on every coin keeps its storage.
    static const std::string& FormatNumber(std::string& text, std::string_view prefix, float number);

    // `text` with every `placeholder` in it replaced by `value`; other braces stay as typed.
    static std::string ReplaceAll(const std::string& text, std::string_view placeholder,
                                  std::string_view value);

    // (threshold, suffix), thresholds rising strictly; each threshold is the float nearest its power
    // of ten. Lower-case "q" and "s" are the smaller magnitudes.
    static const std::array<std::pair<float, const char*>, 12> suffixes;

private:
    static std::string FormatScientific(float number);

    static inline Notation _notation = Notation::Letters;
};

}  // namespace Halvorn::Core::Tools
