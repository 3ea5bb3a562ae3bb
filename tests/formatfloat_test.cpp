// SPDX-License-Identifier: MIT
// FormatFloat on boundary pairs, required and optional digits, literals,
// long integer parts and special values, with the separators of the
// settings it is given; any input gives text within its length bound.
#include "format/formatfloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using ohmara::FormatFloat;
using ohmara::FormatSettings;

namespace {

// Compares whole output texts, so a stray zero, space or separator fails as surely as a wrong
// digit. The table rows go through one parameterised test with settings passed explicitly, which
// keeps them independent of the global default. Separate tests then change the separators, read
// the global default through the two-argument form, and run odd formats against extreme values
// where only the length is checked. The one test that changes the global default restores it
// itself.
struct Row {
    const char* format;
    // Holds the nearest double to the literal, not the decimal itself, and that is why 0.15 and
    // 2.675 are interesting inputs.
    double value;
    const char* expected;
};

// std::to_string gives six decimals, so a tiny value such as 1e-300 is printed as 0.000000; look
// at the row itself when one of these fails.
void PrintTo(const Row& r, std::ostream* os) {
    *os << '"' << r.format << "\" " << std::to_string(r.value);
}

// One class serves several tables, each with its own prefix, so a new group of rows needs no new
// test body.
class PictureFormat : public testing::TestWithParam<Row> {};

// The rows pin down two roundings in sequence. 999999999999999.375 is first cut to 17 digits,
// where the tie goes to even and gives ...38; "#.##" shows that, and "#.#" rounds it again to
// ...4. Dropping digits can also remove the point: 0.96 under "#.#" carries to 1.0 and shows as
// "1".
TEST_P(PictureFormat, GivesExactText) {
    const Row& r = GetParam();
    // Default-constructed settings write "." for decimals and "," for thousands, as the expected
    // texts assume.
    EXPECT_EQ(FormatFloat(r.format, r.value, FormatSettings{}), r.expected);
}

// The program's two formats. Pairs straddle a decimal half: 0.05 and 0.25 are
// stored at or above it, 0.15, 1.005, 2.675 and 9.95 just below.
INSTANTIATE_TEST_SUITE_P(
    ProgramFormats, PictureFormat,
    testing::Values(Row{"#.#", 0, ""}, Row{"#.##", 0, ""}, Row{"#.#", 0.01, ""},
                    Row{"#.##", 0.01, ".01"}, Row{"#.#", 0.05, ".1"}, Row{"#.##", 0.05, ".05"},
                    Row{"#.#", 0.15, ".2"}, Row{"#.##", 0.15, ".15"}, Row{"#.#", 0.25, ".3"},
                    Row{"#.##", 0.25, ".25"}, Row{"#.#", 0.35, ".4"}, Row{"#.#", 0.45, ".5"},
                    Row{"#.#", 0.47, ".5"}, Row{"#.##", 0.47, ".47"}, Row{"#.#", 0.5, ".5"},
                    Row{"#.##", 0.5, ".5"}, Row{"#.#", 0.96, "1"}, Row{"#.##", 0.96, ".96"},
                    Row{"#.#", 0.999, "1"}, Row{"#.##", 0.999, "1"}, Row{"#.#", 1, "1"},
                    Row{"#.##", 1, "1"}, Row{"#.#", 1.005, "1"}, Row{"#.##", 1.005, "1.01"},
                    Row{"#.#", 2.675, "2.7"}, Row{"#.##", 2.675, "2.68"}, Row{"#.#", 4.7, "4.7"},
                    Row{"#.##", 4.7, "4.7"}, Row{"#.#", 9.95, "10"}, Row{"#.##", 9.95, "9.95"},
                    Row{"#.#", 99.95, "100"}, Row{"#.##", 9.995, "10"}, Row{"#.#", 1000, "1000"},
                    Row{"#.##", 1000, "1000"}, Row{"#.#", 990000000, "990000000"},
                    Row{"#.#", 1234567.891, "1234567.9"}, Row{"#.##", 1234567.891, "1234567.89"},
                    // Exactly representable: the 17-digit stage breaks the tie to even.
                    Row{"#.#", 999999999999999.625, "999999999999999.6"},
                    Row{"#.##", 999999999999999.625, "999999999999999.62"},
                    Row{"#.#", 999999999999999.375, "999999999999999.4"},
                    Row{"#.##", 999999999999999.375, "999999999999999.38"},
                    Row{"#.#", 1e18, "1E18"}, Row{"#.##", 1e18, "1E18"}));

// Required digits, literals, and integer digits beyond the placeholders.
INSTANTIATE_TEST_SUITE_P(
    OtherPictures, PictureFormat,
    testing::Values(Row{"0.0", 0, "0.0"}, Row{"0.#", 0, "0"}, Row{"#.0", 0, ".0"},
                    Row{"0.00", 0.5, "0.50"}, Row{"#.0", 0.5, ".5"}, Row{"#.0", 3, "3.0"},
                    Row{"00.##", 4.7, "04.7"}, Row{"000", 7, "007"}, Row{"#0", 0, "0"},
                    Row{"#.#0#", 1.5, "1.50"}, Row{"#.#0#", 1.256, "1.256"},
                    Row{"#.0#0", 1.2, "1.200"}, // a "0" after optional decimals makes them required
                    Row{"0", 0.5, "1"}, Row{"0", 0.4, "0"}, Row{"#", 0.4, ""}, Row{"#", 0.5, "1"},
                    Row{"#", 2.5, "3"}, Row{"#", 1234, "1234"}, Row{"0", 999.5, "1000"},
                    Row{".#", 0.5, ".5"}, Row{".#", 12.5, "12.5"}, Row{".00", 0.004, ".00"},
                    Row{"x#.#y", 12.34, "x12.3y"}, Row{"#.# OHM", 4.7, "4.7 OHM"},
                    Row{"[#]", 0, "[]"}, Row{"#x#", 5, "x5"}, Row{"#x#", 123, "12x3"},
                    Row{"#.##", 0.004, ""}, Row{"#.##", 0.005, ".01"}, Row{"#.###", 1e-300, ""},
                    Row{"0.000", 5e-324, "0.000"},
                    Row{"#.##", 123456789012345678.0, "123456789012345680"}));

// What the formatter does with inputs that plain pictures do not cover.
INSTANTIATE_TEST_SUITE_P(
    Extensions, PictureFormat,
    testing::Values(Row{"", 4.7, "4.7"}, Row{"", 0, "0"}, Row{"", 0.0001, "0.0001"},
                    Row{"", 1.5e-7, "1.5E-7"}, Row{"", 1e300, "1E300"}, Row{"#", -1e18, "-1E18"},
                    Row{"", 123456789.123456789, "123456789.123457"}, Row{"#.#", -4.7, "-4.7"},
                    Row{"#.#", -0.04, ""}, Row{"#.#", -0.0, ""}, Row{"x0.0", -0.5, "x-0.5"},
                    Row{"#,##0", 1234567, "1,234,567"}, Row{"#,##0.00", 1234.5, "1,234.50"},
                    Row{"#;(#)", 5, "5"}, Row{"#.#.#", 4.7, "4.7"}, Row{"#.", 12, "12"},
                    Row{"abc", 5, "abc"}));

TEST(FormatFloat, SpecialValuesHaveNames) {
    // The picture has no say for these values: the name replaces the digits, and only infinity
    // carries a sign.
    EXPECT_EQ(FormatFloat("#.#", std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(FormatFloat("#.#", std::numeric_limits<double>::infinity()), "Inf");
    EXPECT_EQ(FormatFloat("#.#", -std::numeric_limits<double>::infinity()), "-Inf");
}

TEST(FormatFloat, WritesTheSeparatorsOfTheSettings) {
    // The decimal separator comes first and the thousands separator second. Swapping the
    // conventional pair shows up any place where one is written for the other.
    const FormatSettings comma{',', '.'};
    EXPECT_EQ(FormatFloat("#.#", 4.7, comma), "4,7");
    // The missing zero before the separator is the picture's doing: "#" shows no digit for a zero
    // integer part.
    EXPECT_EQ(FormatFloat("#.##", 0.47, comma), ",47");
    // Grouping is asked for by a "," in the picture. Without one, 1000 stays whole even though a
    // thousands separator is set.
    EXPECT_EQ(FormatFloat("#.#", 1000, comma), "1000");
    // In the picture "," and "." are fixed symbols, whatever the settings are; they turn into the
    // chosen separators only in the output, so this gives "1.234,5".
    EXPECT_EQ(FormatFloat("#,##0.0", 1234.5, comma), "1.234,5");
    // An empty picture takes the general number form, which must follow the decimal separator as
    // well.
    EXPECT_EQ(FormatFloat("", 4.7, comma), "4,7");
}

TEST(FormatFloat, TwoArgumentFormUsesDefaultSettings) {
    // A full copy, so that the restore brings back both separators and not just the one changed
    // here.
    const FormatSettings saved = ohmara::DefaultFormatSettings;
    ohmara::DefaultFormatSettings.DecimalSeparator = ',';
    EXPECT_EQ(FormatFloat("#.#", 4.7), "4,7");
    ohmara::DefaultFormatSettings = saved;
    // Run after the restore, this shows that the default is read anew at each call: a value cached
    // by the call above would still give a comma.
    EXPECT_EQ(FormatFloat("#.#", 4.7), "4.7");
}

// Every format text and every double must give a bounded answer.
TEST(FormatFloat, AnyInputGivesBoundedText) {
    // Mixes pictures with no placeholder, repeated points, empty sections, quoted text, exponent
    // marks and long runs of placeholders. Many have no obvious right answer, so the loop asks
    // only for a bounded length.
    const char* formats[] = {"",
                             ".",
                             "..",
                             "#.#.#",
                             ";",
                             ";;#",
                             "\"a\"#",
                             "'x'0.0",
                             "0.0E+00",
                             "#,##0.00",
                             ",",
                             "0E-0",
                             "#.",
                             "00000000000000000000000000000.000000000000000",
                             "#.#############################################"};
    // Covers both signs, a negative zero, the special values, the smallest and largest magnitudes,
    // and a value just below 1e18, the point from which the tables expect exponent form.
    const double values[] = {-4.7,
                             -0.0,
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::denorm_min(),
                             2.2250738585072009e-308,
                             1e300,
                             -1e300,
                             std::numeric_limits<double>::max(),
                             9.999999999999999e17,
                             0.15};
    for (const char* f : formats) {
        for (double v : values) {
            const std::string s = FormatFloat(f, v);
            // The bound grows with the picture and adds 32 for digits that no placeholder covers.
            // Under "#." it is 36: 9.999999999999999e17 fits with its 18 integer digits, while
            // 1e300 written out would need 301, so it passes only in a short form such as "1E300".
            EXPECT_LE(s.size(), 2 * std::string(f).size() + 32) << f << ' ' << v;
        }
    }
}

} // namespace
