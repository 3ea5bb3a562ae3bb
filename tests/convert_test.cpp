// SPDX-License-Identifier: MIT
// Convert, the read-out's arithmetic: a table of rings and their value
// texts, all 1,000 inputs against integer arithmetic, and what a screen
// reader hears for a value (from the value, not the screen's text).
#include "core/colourcode.h"
#include "core/convert.h"
#include "core/placement.h"
#include "format/formatfloat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using ohmara::Convert;
using ohmara::Resistance;

namespace {

// Checks the conversion through the state it shares with its callers: Convert leaves its text in
// the global Resistance and takes the decimal symbol from the global DefaultFormatSettings. Third
// codes 0 to 7 are powers of ten, while 10 and 100 are divisors. The sweep builds its expected
// text from integers alone, so no floating-point rounding enters that side. Tests that change the
// settings put them back before they end, since later tests in the same process read them too.
struct ConvertRow {
    std::int32_t f, s, t;
    const char* expected;
};

// gtest finds this by argument-dependent lookup, so it must stay in the row's namespace; without
// it a failing row prints as raw bytes.
void PrintTo(const ConvertRow& r, std::ostream* os) {
    *os << r.f << r.s << " x" << r.t << " -> \"" << r.expected << '"';
}

class ConvertTable : public testing::TestWithParam<ConvertRow> {};

TEST_P(ConvertTable, GivesTheValueText) {
    const ConvertRow& r = GetParam();
    Convert(r.f, r.s, r.t);
    EXPECT_EQ(Resistance, r.expected) << r.f << r.s << ' ' << r.t;
}

INSTANTIATE_TEST_SUITE_P(
    Rings, ConvertTable,
    testing::Values(
        ConvertRow{1, 0, 2, "1 k"}, ConvertRow{1, 0, 0, "10"}, ConvertRow{9, 9, 1, "990"},
        ConvertRow{1, 0, 3, "10 k"}, ConvertRow{4, 7, 2, "4.7 k"}, ConvertRow{9, 9, 7, "990 M"},
        ConvertRow{1, 5, 4, "150 k"}, ConvertRow{1, 5, 5, "1.5 M"}, ConvertRow{4, 7, 10, "4.7"},
        ConvertRow{1, 0, 10, "1"}, ConvertRow{0, 0, 7, ""}, ConvertRow{0, 0, 100, ""},
        ConvertRow{0, 5, 10, ".5"}, ConvertRow{0, 5, 100, ".05"}, ConvertRow{4, 7, 100, ".47"},
        ConvertRow{1, 5, 100, ".15"}, ConvertRow{9, 9, 100, ".99"}, ConvertRow{0, 5, 3, "5 k"},
        // Scaling starts at exactly 1000 and 1000000; 999 stays unscaled.
        ConvertRow{0, 1, 3, "1 k"}, ConvertRow{0, 1, 6, "1 M"}, ConvertRow{9, 9, 4, "990 k"},
        ConvertRow{9, 9, 0, "99"}));

// The value as a whole number of `unit`ths, rendered without the formatter.
std::string render(std::int64_t units, std::int64_t unit, char sep) {
    // A zero whole part is left empty: 5 hundredths give ".05", and zero gives no text at all.
    std::string whole = units / unit == 0 ? "" : std::to_string(units / unit);
    // Adding unit before printing keeps the leading zeros: 5 of 100 becomes 105, then "05". With
    // unit 1 nothing is left.
    std::string frac = std::to_string(unit + units % unit).substr(1);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    return frac.empty() ? whole : whole + sep + frac;
}

std::string expectedText(std::int64_t f, std::int64_t s, std::int64_t t, char sep) {
    const std::int64_t digits = f * 10 + s;
    // The divisors must return before the loop, which would take 10 as ten multiplications.
    if (t == 10) return render(digits, 10, sep);
    if (t == 100) return render(digits, 100, sep);
    std::int64_t whole = digits;
    for (std::int64_t i = 0; i < t; ++i) whole *= 10;
    // Dividing by 100000 leaves tenths of a million: 1500000 gives 15, then "1.5 M". Nothing is
    // lost, as two digits reach a million only with five or more zeros.
    if (whole >= 1000000) return render(whole / 100000, 10, sep) + " M";
    if (whole >= 1000) return render(whole / 100, 10, sep) + " k";
    return render(whole, 1, sep);
}

TEST(Convert, EveryInputGivesTheExactValue) {
    for (char sep : {'.', ','}) {
        ohmara::DefaultFormatSettings.DecimalSeparator = sep;
        for (std::int32_t f = 0; f <= 9; ++f)
            for (std::int32_t s = 0; s <= 9; ++s)
                for (std::int32_t t : {0, 1, 2, 3, 4, 5, 6, 7, 10, 100}) {
                    Convert(f, s, t);
                    EXPECT_EQ(Resistance, expectedText(f, s, t, sep)) << f << s << ' ' << t;
                }
    }
    ohmara::DefaultFormatSettings = {};
}

TEST(Convert, LeavesItsArgumentsAlone) {
    ohmara::First = 4;
    ohmara::Second = 7;
    ohmara::Third = 100;
    // Passing the globals themselves would expose a Convert that scaled its arguments in place.
    Convert(ohmara::First, ohmara::Second, ohmara::Third);
    EXPECT_EQ(ohmara::First, 4);
    EXPECT_EQ(ohmara::Second, 7);
    EXPECT_EQ(ohmara::Third, 100);
}

// Screen readers hear the value, not the screen's text: "." whatever the
// desktop's symbol, a 0 before it below 1, "0" for zero, units in words.
TEST(SpokenResistance, SaysTheValueNotTheScreenText) {
    const ohmara::FormatSettings saved = ohmara::DefaultFormatSettings;
    // A comma makes any spoken text that follows the desktop's symbol fail.
    ohmara::DefaultFormatSettings.DecimalSeparator = ',';
    const struct {
        std::int32_t f, s, t;
        const char* spoken;
    } rows[] = {
        {0, 0, 2, "0 اُهم"},        {0, 5, 100, "0.05 اُهم"},  {4, 7, 100, "0.47 اُهم"},
        {4, 7, 10, "4.7 اُهم"},     {9, 9, 1, "990 اُهم"},     {1, 0, 2, "1 کیلو اُهم"},
        {4, 7, 2, "4.7 کیلو اُهم"}, {1, 5, 5, "1.5 مگا اُهم"}, {9, 9, 7, "990 مگا اُهم"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ohmara::SpokenResistance(row.f, row.s, row.t), row.spoken)
            << row.f << row.s << " " << row.t;
    ohmara::DefaultFormatSettings = saved;
}

} // namespace
