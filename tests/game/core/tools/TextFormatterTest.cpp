/*
 * Pins down the text TextFormatter::FormatNumber gives for a float, mostly as tables of input and
 * expected string. Values below 1000 are rounded down to a whole number, while larger ones get a
 * letter or, in scientific notation, a power of ten. The notation is a static setting shared by
 * the tests, and the tables expect letters, so the scientific test has to put it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/core/tools/TextFormatter.h"

namespace {

using Halvorn::Core::Tools::TextFormatter;

struct Example {
    float input;
    const char* output;
};
// GoogleTest finds this by argument-dependent lookup and prints the pair with it when a case
// fails.
void PrintTo(const Example& e, std::ostream* out) {
    *out << e.input << " -> " << e.output;
}

class FormatNumber : public ::testing::TestWithParam<Example> {};

TEST_P(FormatNumber, ShowsTheNumberAsThePlayerSeesIt) {
    EXPECT_EQ(TextFormatter::FormatNumber(GetParam().input), GetParam().output);
}

// Rounding down turns 999.99 into 999 and -0.5 into -1; negatives get no letter. From 1000 up, the
// letter and the number of decimals are chosen before rounding: 9999 is 9.999K with two decimals
// and becomes 10.00K, while 10000 has one decimal, 10.0K. Likewise 999500 becomes 1000K, not
// 1.00M.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, FormatNumber,
    ::testing::Values(Example{0, "0"}, Example{0.5f, "0"}, Example{7.9f, "7"}, Example{42, "42"},
                      Example{999.99f, "999"}, Example{1000, "1.00K"}, Example{1234, "1.23K"},
                      Example{1999.5f, "2.00K"}, Example{9994, "9.99K"}, Example{9995, "10.00K"},
                      Example{9999, "10.00K"}, Example{10000, "10.0K"}, Example{12345, "12.3K"},
                      Example{99949, "99.9K"}, Example{99950, "100.0K"}, Example{123456, "123K"},
                      Example{999499, "999K"}, Example{999500, "1000K"}, Example{1000000, "1.00M"},
                      Example{1500000, "1.50M"}, Example{25000000, "25.0M"}, Example{4.2e12f, "4.20T"},
                      Example{1e15f, "1.00q"}, Example{5e37f, "50.0U"},
                      Example{std::numeric_limits<float>::max(), "340U"}, Example{-0.5f, "-1"},
                      Example{-3.7f, "-4"}, Example{-1500, "-1500"}));

// NaN must come out as 0, and negatives beyond the range of a 32-bit int stop at its lowest value,
// -2147483648.
INSTANTIATE_TEST_SUITE_P(
    Edges, FormatNumber,
    ::testing::Values(Example{99999, "100.0K"}, Example{999999, "1000K"}, Example{1e18f, "1.00Q"},
                      Example{1e21f, "1.00s"}, Example{1e24f, "1.00S"}, Example{1e27f, "1.00O"},
                      Example{1e30f, "1.00N"}, Example{1e33f, "1.00D"}, Example{1e36f, "1.00U"},
                      Example{1e9f, "1.00B"}, Example{1e12f, "1.00T"},
                      // exactly halfway at the seventh digit (1.0078125, 100.03125, 9.9999995 x 1000)
                      Example{1007.8125f, "1.01K"}, Example{100031.25f, "100K"}, Example{9999.9995f, "10.00K"},
                      Example{std::numeric_limits<float>::quiet_NaN(), "0"},
                      Example{-std::numeric_limits<float>::infinity(), "-2147483648"},
                      Example{-3e9f, "-2147483648"},
                      // infinity passes every threshold and has no digits: the sign for it
                      Example{std::numeric_limits<float>::infinity(), "\u221E"}));

// Powers of ten this large have no exact float, so 1e12 is held as 999999995904. One float below
// 1e15 is about 999.9999T, which rounds to 1000T.
TEST(FormatNumberTable, EachThresholdIsTheFloatNearestItsPowerOfTen) {
    EXPECT_EQ(TextFormatter::suffixes[3].first, 999999995904.0f);
    EXPECT_EQ(TextFormatter::suffixes[4].first, 999999986991104.0f);
    // Just below a threshold's float the previous letter still holds.
    EXPECT_EQ(TextFormatter::FormatNumber(std::nextafter(1e15f, 0.0f)), "1000T");
}

}  // namespace

namespace {

// The scientific notation a player may pick: the same numbers below 1000, three significant digits
// and the power of ten above; the letters come back when the player goes back.
TEST(FormatNumberScientific, ShowsThePowerOfTenOnlyWhileThePlayerChoseIt) {
    // Here rounding carries into the exponent: 9995 is 9.995e3 and becomes 1.00e4, where letters
    // give 10.00K.
    const Example examples[] = {{42, "42"},          {999.99f, "999"},   {1000, "1.00e3"},
                                {1234, "1.23e3"},    {9995, "1.00e4"},   {12345, "1.23e4"},
                                {1.5e6f, "1.50e6"},  {4.2e12f, "4.20e12"}, {5e37f, "5.00e37"},
                                {std::numeric_limits<float>::infinity(), "\u221E"}, {-1500, "-1500"}};
    // The setting outlives the test. EXPECT_EQ carries on after a mismatch, so the reset below the
    // loop is still reached.
    TextFormatter::notation(TextFormatter::Notation::Scientific);
    for (const Example& e : examples) EXPECT_EQ(TextFormatter::FormatNumber(e.input), e.output) << e.input;
    TextFormatter::notation(TextFormatter::Notation::Letters);
    EXPECT_EQ(TextFormatter::FormatNumber(12345), "12.3K");
}

}  // namespace
