// SPDX-License-Identifier: MIT
#include "main/core/valuereader.h"
#include "valuetestsupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace ohmara;
using namespace ohmara::testing_support;

namespace {

// --- Reading text ----------------------------------------------------------

struct ParseRow {
    const char* text;
    Refusal refusal;
    const char* rings; // the value's rings, or the nearest value's for TooManyDigits
};

void PrintTo(const ParseRow& r, std::ostream* os) { *os << '"' << r.text << '"'; }

class ParseTable : public testing::TestWithParam<ParseRow> {};

TEST_P(ParseTable, GivesRingsOrReason) {
    const ParseRow& r = GetParam();
    const Parsed p = parseResistance(r.text);
    EXPECT_EQ(p.refusal, r.refusal);
    EXPECT_EQ(p.value.has_value(), r.refusal == Refusal::None);
    EXPECT_EQ(p.nearest.has_value(), r.refusal == Refusal::TooManyDigits);
    if (p.value) {
        EXPECT_EQ(ringsText(bandsFor(*p.value)), r.rings);
    }
    if (p.nearest) {
        EXPECT_EQ(ringsText(bandsFor(*p.nearest)), r.rings);
    }
}

constexpr Refusal OK = Refusal::None;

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
        ParseRow{"4\u200Dk7", Refusal::NotAValue, ""}));

TEST(Parse, LongTextsStayExactAndLinear) {
    const std::string zeros(1000000, '0');
    EXPECT_EQ(parseResistance("4.7" + zeros + "k").value, (ResistorValue{47, 2, {}}));
    EXPECT_EQ(parseResistance(zeros + "4K7").value, (ResistorValue{47, 2, {}}));
    const Parsed slightlyMore = parseResistance("4.7" + zeros + "1k");
    EXPECT_EQ(slightlyMore.refusal, Refusal::TooManyDigits);
    EXPECT_EQ(slightlyMore.nearest, (ResistorValue{47, 2, {}}));
    EXPECT_EQ(parseResistance("0." + zeros + "1").refusal, Refusal::TooSmall);
    EXPECT_EQ(parseResistance("1" + zeros).refusal, Refusal::TooLarge);
    EXPECT_EQ(parseResistance("1" + zeros + "R").refusal, Refusal::TooLarge);
    EXPECT_EQ(parseResistance(std::string(1000000, '9')).refusal, Refusal::TooLarge);
    EXPECT_EQ(parseResistance(std::string(1000000, ' ') + "x").refusal, Refusal::NotAValue);
}

} // namespace
