// SPDX-License-Identifier: MIT
// The value reader on a table of texts and their rings or refusals, digit
// groups as each locale writes them, chip codes, and long texts read
// exactly in linear time.
#include "core/valuereader.h"
#include "valuetestsupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace ohmara;
using namespace ohmara::testing_support;

namespace {

// --- Reading text ----------------------------------------------------------

struct ParseRow {
    const char* text;
    // Decides which result must be filled: None asks for a value, TooManyDigits for a nearest
    // value, and each other refusal for neither.
    Refusal refusal;
    const char* rings; // the value's rings, or the nearest value's for TooManyDigits
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseRow. Without it a failing row would be shown as raw bytes instead of its text.
void PrintTo(const ParseRow& r, std::ostream* os) { *os << '"' << r.text << '"'; }

// Adds nothing to the base, which hands each row to the test through GetParam().
class ParseTable : public testing::TestWithParam<ParseRow> {};

// Leaves out the group argument, so these rows run with the reader's default; the Grouping table
// below covers the other symbols.
TEST_P(ParseTable, GivesRingsOrReason) {
    const ParseRow& r = GetParam();
    const Parsed p = parseResistance(r.text);
    EXPECT_EQ(p.refusal, r.refusal);
    // Ties the value to the refusal in both directions: an accepted text must have one, and a
    // refused text must not carry one that a caller could use by mistake.
    EXPECT_EQ(p.value.has_value(), r.refusal == Refusal::None);
    // A nearest value belongs to TooManyDigits alone. So "0.0099" must not offer 0.01, although
    // that is the closest value the rings can show.
    EXPECT_EQ(p.nearest.has_value(), r.refusal == Refusal::TooManyDigits);
    // Compares only what is present, so a row with neither value nor nearest passes with "" as its
    // rings. The two checks above are what notice a missing result.
    expectRings(p, r.rings);
}

// Keeps the rows of both tables short.
constexpr Refusal OK = Refusal::None;

// Rings are two digits and a power of ten: "472" is 47 x 100 = 4700, "47g" is 47 x 0.1 = 4.7 and
// "47s" is 47 x 0.01 = 0.47. Rounding may carry: 99.5 becomes 100, written 10 x 10, "101". The
// order of refusals is tested too: 990.1M is TooLarge rather than rounded to 990M, "- 4.75k" is
// Negative before it has too many digits, and "4.75k ±20%" is TooManyDigits with no tolerance
// ring. The rows have no names, so GoogleTest numbers them, and a row put in the middle renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseTable,
    testing::Values(
        // Letter codes, either case; the letter is the decimal point.
        ParseRow{"4K7", OK, "472"}, ParseRow{"4k7", OK, "472"}, ParseRow{"47K", OK, "473"},
        ParseRow{"470K", OK, "474"}, ParseRow{"4R7", OK, "47g"}, ParseRow{"R47", OK, "47s"},
        ParseRow{"0R47", OK, "47s"}, ParseRow{"47R", OK, "470"}, ParseRow{"470R", OK, "471"},
        ParseRow{"1M0", OK, "105"}, ParseRow{"2M2", OK, "225"}, ParseRow{"K47", OK, "471"},
        ParseRow{"M47", OK, "474"}, ParseRow{"R05", OK, "05s"}, ParseRow{"990M", OK, "997"},
        ParseRow{"1K0", OK, "102"}, ParseRow{"4k7 ohm", OK, "472"}, ParseRow{"0R", OK, "000"},
        // Tolerance letters; the second K is 10%.
        ParseRow{"4K7J", OK, "472J"}, ParseRow{"R47F", OK, "47sF"}, ParseRow{"4K7K", OK, "472K"},
        ParseRow{"47KG", OK, "473G"}, ParseRow{"4k7j", OK, "472J"},
        ParseRow{"4K7M", Refusal::NoToleranceSwatch, ""},
        ParseRow{"4K7D", Refusal::NoToleranceSwatch, ""}, ParseRow{"4K7X", Refusal::NotAValue, ""},
        ParseRow{"4KK7", Refusal::NotAValue, ""}, ParseRow{"4K7J5", Refusal::NotAValue, ""},
        ParseRow{"4K7JJ", Refusal::NotAValue, ""}, ParseRow{"R", Refusal::NotAValue, ""},
        // Decimal numbers with prefixes and units.
        ParseRow{"4700", OK, "472"}, ParseRow{"4.7k", OK, "472"}, ParseRow{"4,7k", OK, "472"},
        ParseRow{"4.7 k", OK, "472"}, ParseRow{"4.7k\u03A9", OK, "472"},
        ParseRow{"4.7 k\u2126", OK, "472"}, ParseRow{"4.7 kohm", OK, "472"},
        ParseRow{"4.7 K ohms", OK, "472"}, ParseRow{"4.7 k OHM", OK, "472"},
        ParseRow{"2.2M", OK, "225"}, ParseRow{"2.2 megohms", OK, "225"},
        ParseRow{"0.47", OK, "47s"}, ParseRow{".47", OK, "47s"}, ParseRow{",47", OK, "47s"},
        ParseRow{"47.", OK, "470"}, ParseRow{"1 kiloohms", OK, "102"},
        ParseRow{"1 kilohm", OK, "102"}, ParseRow{"0.001k", OK, "10g"},
        ParseRow{"4.7 kil", Refusal::NotAValue, ""}, ParseRow{"4.7 kg", Refusal::NotAValue, ""},
        ParseRow{"1e3", Refusal::NotAValue, ""}, ParseRow{"4.7.1k", Refusal::NotAValue, ""},
        ParseRow{"4 7", Refusal::NotAValue, ""}, ParseRow{"4 .7k", Refusal::NotAValue, ""},
        // Tolerances in per cent.
        ParseRow{"4.7k ±5%", OK, "472J"}, ParseRow{"4.7k 5%", OK, "472J"},
        ParseRow{"4.7k +/-5%", OK, "472J"}, ParseRow{"4.7k+-2%", OK, "472G"},
        ParseRow{"4.7k 5 %", OK, "472J"}, ParseRow{"4.7k ± 10.0 %", OK, "472K"},
        ParseRow{"4.7k \u00B101\u066A", OK, "472F"}, ParseRow{"4K7 ±5%", OK, "472J"},
        ParseRow{"4.7k ±20%", Refusal::NoToleranceSwatch, ""},
        ParseRow{"4.7k ±0.5%", Refusal::NoToleranceSwatch, ""},
        ParseRow{"4.7k ±0%", Refusal::NoToleranceSwatch, ""},
        ParseRow{"4.7k ±5", Refusal::NotAValue, ""}, ParseRow{"4.75%", Refusal::NotAValue, ""},
        ParseRow{"4K7J ±5%", Refusal::NotAValue, ""}, ParseRow{"5%", Refusal::NotAValue, ""},
        // Persian and Arabic-Indic digits, the Arabic decimal mark, blanks
        // of every kind and direction marks from copied Persian text.
        ParseRow{"\u06F4\u066B\u06F7k", OK, "472"}, ParseRow{"\u0664\u0667\u0660", OK, "471"},
        ParseRow{"\u06F4\u0646\u06F7", Refusal::NotAValue, ""},
        ParseRow{" \t4.7\u00A0k\u202FOHM\n", OK, "472"},
        ParseRow{"\u200E4.7 k OHM \u200E\u00B15%", OK, "472J"},
        // Ohmara's copy text, both separators; zero is copied as "0".
        ParseRow{"4.7 k OHM ±5%", OK, "472J"}, ParseRow{"4,7 k OHM ±5%", OK, "472J"},
        ParseRow{".47 OHM ±10%", OK, "47sK"}, ParseRow{"0 OHM ±5%", OK, "000J"},
        ParseRow{"990 M OHM ±1%", OK, "997F"},
        // Trailing zeros are not significant; the nearest value rounds half up.
        ParseRow{"4.70k", OK, "472"}, ParseRow{"4.700k", OK, "472"},
        ParseRow{"4.75k", Refusal::TooManyDigits, "482"},
        ParseRow{"4.749k", Refusal::TooManyDigits, "472"},
        ParseRow{"4.7500001k", Refusal::TooManyDigits, "482"},
        ParseRow{"4K99", Refusal::TooManyDigits, "502"},
        ParseRow{"1001", Refusal::TooManyDigits, "102"},
        ParseRow{"99.5", Refusal::TooManyDigits, "101"},
        ParseRow{"989.5M", Refusal::TooManyDigits, "997"},
        ParseRow{"4.75k ±5%", Refusal::TooManyDigits, "482J"},
        ParseRow{"4.75k ±20%", Refusal::TooManyDigits, "482"},
        // Below 0.1 ohm the rings step by 0.01.
        ParseRow{"0.015", Refusal::TooManyDigits, "02s"},
        ParseRow{"0.0149", Refusal::TooManyDigits, "01s"},
        ParseRow{"0.095", Refusal::TooManyDigits, "10s"}, ParseRow{"0.01", OK, "01s"},
        // The range ends.
        ParseRow{"0.0099", Refusal::TooSmall, ""}, ParseRow{"0.009", Refusal::TooSmall, ""},
        ParseRow{"990.1M", Refusal::TooLarge, ""}, ParseRow{"991M", Refusal::TooLarge, ""},
        ParseRow{"1G", Refusal::TooLarge, ""}, ParseRow{"1000000000", Refusal::TooLarge, ""},
        ParseRow{"995M", Refusal::TooLarge, ""},
        // Signs and zero.
        ParseRow{"-4.7k", Refusal::Negative, ""}, ParseRow{"\u22124K7", Refusal::Negative, ""},
        ParseRow{"- 4.75k", Refusal::Negative, ""}, ParseRow{"+4.7k", OK, "472"},
        ParseRow{"-0", OK, "000"}, ParseRow{"0", OK, "000"}, ParseRow{"0.00 k", OK, "000"},
        ParseRow{"-abc", Refusal::NotAValue, ""},
        // Not values at all, bad UTF-8 included.
        ParseRow{"", Refusal::NotAValue, ""}, ParseRow{"   ", Refusal::NotAValue, ""},
        ParseRow{"abc", Refusal::NotAValue, ""}, ParseRow{"\u03A9", Refusal::NotAValue, ""},
        ParseRow{"4\xC3", Refusal::NotAValue, ""}, ParseRow{"\xFF", Refusal::NotAValue, ""},
        ParseRow{"\xC0\xB4", Refusal::NotAValue, ""},
        ParseRow{"\xED\xA0\x80", Refusal::NotAValue, ""},
        ParseRow{"4\u200Dk7", Refusal::NotAValue, ""},
        // Milli and mega: a single m is milli only right before the unit;
        // words and the letter code are case-free.
        ParseRow{"100 m\u03A9", OK, "10s"}, ParseRow{"10 mohm", OK, "01s"},
        ParseRow{"100 milliohms", OK, "10s"}, ParseRow{"100m \u03A9", OK, "10s"},
        ParseRow{"47 mOhm", Refusal::TooManyDigits, "05s"},
        ParseRow{"4.7 m\u03A9", Refusal::TooSmall, ""}, ParseRow{"4.7 M\u03A9", OK, "475"},
        ParseRow{"47 Mohm", OK, "476"}, ParseRow{"47 MOHM", OK, "476"}, ParseRow{"100m", OK, "107"},
        ParseRow{"4.7m", OK, "475"}, ParseRow{"4m7", OK, "475"}, ParseRow{"2M2J", OK, "225J"},
        ParseRow{"2mega", OK, "205"}, ParseRow{"47MEGA", OK, "476"}, ParseRow{"1megohm", OK, "105"},
        ParseRow{"10megohms", OK, "106"}, ParseRow{"470megaohm", OK, "477"},
        ParseRow{"2Mega\u03A9", OK, "205"}, ParseRow{"0mega", OK, "000"},
        ParseRow{"4megohm \u00B15%", OK, "405J"}, ParseRow{"4millohm", Refusal::NotAValue, ""},
        // Persian and Arabic unit words, apart or joined, with either digits.
        ParseRow{"\u06F4\u066B\u06F7 \u06A9\u06CC\u0644\u0648\u0627\u0647\u0645", OK, "472"},
        ParseRow{"\u06F4\u06F7\u06F0 \u0627\u0647\u0645", OK, "471"},
        ParseRow{"470 \u0627\u064F\u0647\u0645", OK, "471"},
        ParseRow{"2.2 \u0645\u06AF\u0627\u0627\u0647\u0645", OK, "225"},
        ParseRow{"2.2 \u0645\u06AF\u0627 \u0627\u0647\u0645", OK, "225"},
        ParseRow{"4.7 \u06A9\u06CC\u0644\u0648 \u0627\u0647\u0645", OK, "472"},
        ParseRow{"4.7 \u06A9\u06CC\u0644\u0648\u200C\u0627\u0647\u0645", OK, "472"},
        ParseRow{"\u0664\u066B\u0667 \u0643\u064A\u0644\u0648 \u0623\u0648\u0645", OK, "472"},
        ParseRow{"470\u0623\u0648\u0645", OK, "471"},
        ParseRow{"100 \u0645\u06CC\u0644\u06CC\u200C\u0627\u0647\u0645", OK, "10s"},
        ParseRow{"4.7 \u06A9\u06CC\u0644\u0648", OK, "472"},
        ParseRow{"4.7 \u0633\u0644\u0627\u0645", Refusal::NotAValue, ""},
        ParseRow{"\u0627\u0647\u0645", Refusal::NotAValue, ""}));

// Digit groups as the locale writes them; a single mark before exactly
// three digits is reported with how it was read.
struct GroupRow {
    // The same text may stand in several rows, as its meaning depends on the group symbol beside
    // it.
    const char* text;
    char group; // the locale's thousands symbol
    Refusal refusal;
    // Shows which reading won: "4,700" gives "472" where the comma groups and "47g" where it is
    // the decimal point.
    const char* rings;
    // The number as it was typed, where its one mark could have been read either way. It is empty
    // where the text leaves one reading, as with two groups or U+066C.
    const char* written;
    // The number as understood, with groups closed up, "." as the point and no trailing zeros:
    // "4.700" becomes "4.7" or "4700". It is empty together with written.
    const char* readAs;
};

// Adds the group because "4,700" stands under '.', the apostrophe and 0, and the text alone would
// not tell which row failed. A group of 0 is written as a NUL byte.
void PrintTo(const GroupRow& r, std::ostream* os) { *os << '"' << r.text << "\" " << r.group; }

// Needs a fixture of its own because its rows have another type than those of ParseTable.
class Grouping : public testing::TestWithParam<GroupRow> {};

// Passes the symbol directly, so the result does not depend on the locale of the machine that runs
// the test.
TEST_P(Grouping, ReadsAsTheLocaleWrites) {
    const GroupRow& r = GetParam();
    const Parsed p = parseResistance(r.text, r.group);
    EXPECT_EQ(p.refusal, r.refusal);
    expectRings(p, r.rings);
    // Checked for empty as well, so a text with only one reading must not be reported as a
    // doubtful one.
    EXPECT_EQ(p.written, r.written);
    EXPECT_EQ(p.readAs, r.readAs);
}

// The digits around a mark decide with the locale. In "4,7 k" one digit follows the comma, so it
// is the point even where commas group; "1,00" is 1 ohm for the same reason. "4700,000" has four
// digits before the comma, too many for a first group, so it is 4700 with three decimals.
// "1,000,00" is refused: a mark used twice cannot be the point, and its last group is short.
// "4'70" is refused because the apostrophe is not taken as a point.
INSTANTIATE_TEST_SUITE_P(Locales, Grouping,
                         testing::Values(
                             // en_US: "," groups, "." is the point.
                             GroupRow{"4,700 \u03A9", ',', OK, "472", "4,700", "4700"},
                             GroupRow{"10,000 ohm", ',', OK, "103", "10,000", "10000"},
                             GroupRow{"1,000", ',', OK, "102", "1,000", "1000"},
                             GroupRow{"1,000,000", ',', OK, "105", "", ""},
                             GroupRow{"4,7 k", ',', OK, "472", "", ""},
                             GroupRow{"4.700", ',', OK, "47g", "4.700", "4.7"},
                             GroupRow{"4,700.5", ',', Refusal::TooManyDigits, "472", "", ""},
                             GroupRow{"4.7 k OHM \u00B15%", ',', OK, "472J", "", ""},
                             GroupRow{"1,00", ',', OK, "10g", "", ""},
                             GroupRow{"1,000,00", ',', Refusal::NotAValue, "", "", ""},
                             GroupRow{"4700,000", ',', OK, "472", "4700,000", "4700"},
                             // de_DE: "." groups, "," is the point.
                             GroupRow{"4.700", '.', OK, "472", "4.700", "4700"},
                             GroupRow{"4,700", '.', OK, "47g", "4,700", "4.7"},
                             GroupRow{"4.7 k", '.', OK, "472", "", ""},
                             GroupRow{"1.000.000", '.', OK, "105", "", ""},
                             GroupRow{"4,7 k OHM \u00B15%", '.', OK, "472J", "", ""},
                             // fa_IR: U+066B is the point, U+066C groups (its one byte is "'").
                             GroupRow{"\u06F4\u066C\u06F7\u06F0\u06F0", '\'', OK, "472", "", ""},
                             GroupRow{"4,700", '\'', OK, "47g", "4,700", "4.7"},
                             GroupRow{"4,7 k OHM", '\'', OK, "472", "", ""},
                             GroupRow{"4'70", '\'', Refusal::NotAValue, "", "", ""},
                             // No grouping at all: only an apostrophe or U+066C groups.
                             GroupRow{"4,700", 0, OK, "47g", "4,700", "4.7"},
                             GroupRow{"4\u066C700", 0, OK, "472", "", ""}));

// The third digit of a chip code is the power of ten: "472" is 47 x 100 = 4700 ohms. The code is
// offered only if the same digits, read as ohms, need more than two significant digits.
TEST(ChipCode, OnlyWhereTheDigitsAreNoValueInOhms) {
    EXPECT_EQ(chipCodeReading("472"), (ResistorValue{47, 2, {}}));
    // Blanks around the digits and Persian digits are accepted, as in the reader itself.
    EXPECT_EQ(chipCodeReading(" \u06F4\u06F7\u06F2 "), (ResistorValue{47, 2, {}}));
    // As ohms, 101 would need three significant digits, so the code's 10 x 10 = 100 is offered.
    EXPECT_EQ(chipCodeReading("101"), (ResistorValue{10, 1, {}}));
    EXPECT_EQ(chipCodeReading("470"), std::nullopt); // 470 ohms
    // The code would mean 10 ohms, but 100 ohms already fits the rings and wins.
    EXPECT_EQ(chipCodeReading("100"), std::nullopt);
    // The code would be 99 x 10^8 ohms, ten times the 990M where the range ends.
    EXPECT_EQ(chipCodeReading("998"), std::nullopt); // more than the rings show
    // 4720 ohms has too many digits for the rings too, but a code has exactly three.
    EXPECT_EQ(chipCodeReading("4720"), std::nullopt);
    EXPECT_EQ(chipCodeReading("4k7"), std::nullopt);
    // Only outer blanks are skipped; one between the digits ends the match.
    EXPECT_EQ(chipCodeReading("47 2"), std::nullopt);
}

// A million characters make quadratic work show as a very long run, since no line measures time.
// The same lengths are far beyond what a double can hold, so a reader that converted to floating
// point would fail the checks.
TEST(Parse, LongTextsStayExactAndLinear) {
    const std::string zeros(1000000, '0');
    // Zeros at the end of the decimals are not significant digits, however many there are.
    EXPECT_EQ(parseResistance("4.7" + zeros + "k").value, (ResistorValue{47, 2, {}}));
    // Leading zeros do not count either, here through the letter code instead of the decimal form.
    EXPECT_EQ(parseResistance(zeros + "4K7").value, (ResistorValue{47, 2, {}}));
    // The last 1 lies a million places behind the 7. A double would round it away and accept 4.7k,
    // but the reader must still see that the text is not exactly that.
    const Parsed slightlyMore = parseResistance("4.7" + zeros + "1k");
    EXPECT_EQ(slightlyMore.refusal, Refusal::TooManyDigits);
    EXPECT_EQ(slightlyMore.nearest, (ResistorValue{47, 2, {}}));
    // Converted to a double this would underflow to zero, and zero is an accepted value; it has to
    // be refused as too small instead.
    EXPECT_EQ(parseResistance("0." + zeros + "1").refusal, Refusal::TooSmall);
    EXPECT_EQ(parseResistance("1" + zeros).refusal, Refusal::TooLarge);
    // The same size through the letter code, which must meet the same upper limit.
    EXPECT_EQ(parseResistance("1" + zeros + "R").refusal, Refusal::TooLarge);
    // Both too large and too long for two digits; the range decides, so no nearest value is
    // offered.
    EXPECT_EQ(parseResistance(std::string(1000000, '9')).refusal, Refusal::TooLarge);
    // The blanks must be skipped in one pass: removing them one by one from the front would move
    // the rest each time.
    EXPECT_EQ(parseResistance(std::string(1000000, ' ') + "x").refusal, Refusal::NotAValue);
}

} // namespace
