/*
 * Pins down how numbers turn into text: rounding to a number of decimals, fixed decimals,
 * truncation, and the words for values that are not finite. Tables pair an input with its exact
 * string, mostly at midpoints, where the rounding rules differ.
 */
#include "screens/framework/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct Case {
    double value;
    int decimals;
    const char* expected;
};

TEST(NumberFormatTest, RoundsHalvesToEvenAndDropsTrailingZeros) {
    // A midpoint goes to the even last digit, so 2.25 gives 2.2 and 2.75 gives 2.8. Midpoints are
    // judged by the decimal reading: 0.15 is stored slightly below itself yet gives 0.2. A
    // negative that rounds to zero loses its sign.
    const Case cases[] = {
        {2.25, 1, "2.2"},   {2.75, 1, "2.8"},   {3.0, 1, "3"},      {12.0, 1, "12"},
        {12.34, 1, "12.3"}, {0.05, 1, "0"},     {9.95, 1, "10"},    {0.15, 1, "0.2"},
        {-0.04, 1, "0"},    {-2.25, 1, "-2.2"}, {3.456, 2, "3.46"}, {0.125, 2, "0.12"},
        {0.135, 2, "0.14"}, {1.005, 2, "1"},    {7.5, 0, "8"},      {6.5, 0, "6"},
        {99.999, 2, "100"}, {5, 2, "5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::RoundedEven(c.value, c.decimals), c.expected)
            << c.value << " to " << c.decimals;
    }
}

TEST(NumberFormatTest, FloatsRoundAsTheyReadInDecimal) {
    // 2.35f is stored as 2.3499999; the player sees a streak of 2.35 s, a
    // midpoint, which goes to the even neighbour.
    EXPECT_EQ(NumberFormat::RoundedEven(2.35f, 1), "2.4");
    EXPECT_EQ(NumberFormat::RoundedEven(2.25f, 1), "2.2");
    EXPECT_EQ(NumberFormat::RoundedEven(0.1f, 2), "0.1");
    // Widened to double, 0.1f is about 0.1000000015, so the short text depends on reading the
    // value as a float.
    EXPECT_EQ(NumberFormat::General(0.1f), "0.1");
    EXPECT_EQ(NumberFormat::General(7.0f), "7");
}

TEST(NumberFormatTest, FixedFormKeepsItsPlacesAndRoundsHalvesUp) {
    // Halves move away from zero here: 0.25 gives 0.3 and -1.25 gives -1.3. Zeros are kept, so 3
    // prints as 3.0.
    const Case cases[] = {
        {3.46, 1, "3.5"},  {3, 1, "3.0"},      {0, 1, "0.0"},      {0.25, 1, "0.3"},
        {-0.04, 1, "0.0"}, {12.95, 1, "13.0"}, {-1.25, 1, "-1.3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat::Fixed(c.value, c.decimals), c.expected) << c.value;
}

TEST(NumberFormatTest, WholeNumbersAndTruncation) {
    EXPECT_EQ(NumberFormat::Truncated(79.9), "79");
    EXPECT_EQ(NumberFormat::Truncated(0.4), "0");
    EXPECT_EQ(NumberFormat::Truncated(-0.5), "0");
    // Not a number becomes 0, and a value beyond the int range stops at the largest 32-bit int.
    EXPECT_EQ(NumberFormat::Truncated(std::nan("")), "0");
    EXPECT_EQ(NumberFormat::Truncated(1e20), "2147483647");
    EXPECT_EQ(NumberFormat::General(180.0), "180");
    EXPECT_EQ(NumberFormat::General(7.5), "7.5");
    EXPECT_EQ(NumberFormat::Int(-42), "-42");
}

TEST(NumberFormatTest, NotANumberAndInfinitiesPrintAsWords) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(NumberFormat::General(std::nan("")), "NaN");
    // The number of decimals has no effect on an infinity, and a negative one keeps its sign.
    EXPECT_EQ(NumberFormat::RoundedEven(inf, 1), "Infinity");
    EXPECT_EQ(NumberFormat::Fixed(-inf, 1), "-Infinity");
}

}  // namespace
