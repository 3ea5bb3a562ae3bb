// SPDX-License-Identifier: MIT
#include "format/formatfloat.h"
#include "main/core/colourcode.h"
#include "main/core/convert.h"
#include "main/core/resistorvalue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

using namespace ohmara;

namespace {

const std::vector<std::int32_t> kMultiplierCodes{0, 1, 2, 3, 4, 5, 6, 7, 10, 100};
const std::vector<Colour> kTolerances{Colour::Brown, Colour::Red, Colour::Gold, Colour::Silver};

// Rings as the test tables write them: ring 1 and 2 digits, the multiplier
// '0'-'7', 'g' or 's', then the tolerance letter F, G, J, K if any:
// "472J" is yellow purple red gold.
std::string ringsText(const Bands& b) {
    const auto digit = [](Colour c) { return static_cast<char>('0' + *bandCode(Ring::First, c)); };
    std::string text{digit(b.first), digit(b.second)};
    const std::int32_t m = *bandCode(Ring::Third, b.multiplier);
    text += m == 10 ? 'g' : m == 100 ? 's' : static_cast<char>('0' + m);
    if (b.tolerance)
        text += "FGJK"[std::find(kTolerances.begin(), kTolerances.end(), *b.tolerance) -
                       kTolerances.begin()];
    return text;
}

std::string tolText(Colour c) { return std::string(colourCode(c).tolerance); }

// The read-out's separator, set for one test and put back after it.
class WithSeparator : public testing::Test {
  protected:
    void TearDown() override { DefaultFormatSettings = {}; }
    static std::string convert(std::int32_t f, std::int32_t s, std::int32_t t, char sep) {
        DefaultFormatSettings.DecimalSeparator = sep;
        Convert(f, s, t);
        return Resistance;
    }
};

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

TEST(ResistorValue, EqualityComparesTheValue) {
    EXPECT_EQ((ResistorValue{10, 2, {}}), (ResistorValue{1, 3, {}}));
    EXPECT_EQ((ResistorValue{0, 7, Colour::Gold}), (ResistorValue{0, -2, Colour::Gold}));
    EXPECT_NE((ResistorValue{10, 2, Colour::Gold}), (ResistorValue{1, 3, Colour::Red}));
    EXPECT_NE((ResistorValue{10, 2, {}}), (ResistorValue{10, 3, {}}));
    EXPECT_EQ(bandsFor(valueOf(0, 1, 3, Colour::Gold)),
              (Bands{Colour::Brown, Colour::Black, Colour::Red, Colour::Gold}));
    EXPECT_EQ(bandsFor(valueOf(0, 5, 100, {})),
              (Bands{Colour::Black, Colour::Green, Colour::Silver, {}}));
    EXPECT_EQ(bandsFor(valueOf(0, 0, 5, {})),
              (Bands{Colour::Black, Colour::Black, Colour::Black, {}}));
}

// --- Describing a reading --------------------------------------------------

struct DescribeRow {
    std::int32_t f, s, t;
    Colour tolerance;
    char sep;
    const char *letter, *minimum, *maximum;
    Series series;
    const char *below, *above;
    bool belowIsNearer;
    const char* chip;
};

void PrintTo(const DescribeRow& r, std::ostream* os) {
    *os << r.f << r.s << ' ' << r.t << ' ' << r.letter;
}

class DescribeTable : public testing::TestWithParam<DescribeRow> {};

TEST_P(DescribeTable, GivesEveryDetail) {
    const DescribeRow& r = GetParam();
    const ReadingDetails d = describeReading(r.f, r.s, r.t, r.tolerance, r.sep);
    EXPECT_EQ(d.letterCode, r.letter);
    EXPECT_EQ(d.minimum, r.minimum);
    EXPECT_EQ(d.maximum, r.maximum);
    EXPECT_EQ(d.series, r.series);
    EXPECT_EQ(d.below, r.below);
    EXPECT_EQ(d.above, r.above);
    if (r.series == Series::None && *r.below) {
        EXPECT_EQ(d.belowIsNearer, r.belowIsNearer);
    }
    EXPECT_EQ(d.chipCode, r.chip);
}

constexpr Colour kF = Colour::Brown, kG = Colour::Red, kJ = Colour::Gold, kK = Colour::Silver;

INSTANTIATE_TEST_SUITE_P(
    Readings, DescribeTable,
    testing::Values(
        DescribeRow{4, 7, 2, kJ, '.', "4K7J", "4.465 k", "4.935 k", Series::E6, "", "", false,
                    "472"},
        DescribeRow{1, 0, 2, kJ, ',', "1K0J", ",95 k", "1,05 k", Series::E6, "", "", false, "102"},
        DescribeRow{4, 7, 3, kF, '.', "47KF", "46.53 k", "47.47 k", Series::E6, "", "", false,
                    "473"},
        DescribeRow{1, 0, 4, kK, '.', "100KK", "90 k", "110 k", Series::E6, "", "", false, "104"},
        DescribeRow{4, 7, 10, kJ, '.', "4R7J", "4.465", "4.935", Series::E6, "", "", false, "4R7"},
        DescribeRow{4, 7, 100, kK, ',', "R47K", ",423", ",517", Series::E6, "", "", false, "R47"},
        DescribeRow{0, 5, 100, kF, '.', "R05F", ".0495", ".0505", Series::None, ".047", ".051",
                    false, "R05"},
        DescribeRow{0, 1, 100, kK, '.', "R01K", ".009", ".011", Series::E6, "", "", false, "R01"},
        DescribeRow{1, 0, 10, kG, '.', "1R0G", ".98", "1.02", Series::E6, "", "", false, "1R0"},
        DescribeRow{1, 0, 0, kF, '.', "10RF", "9.9", "10.1", Series::E6, "", "", false, "100"},
        DescribeRow{9, 9, 7, kK, '.', "990MK", "891 M", "1089 M", Series::None, "910 M", "1000 M",
                    false, "997"},
        DescribeRow{0, 0, 3, kJ, '.', "0R", "0", "0", Series::None, "", "", false, "000"},
        DescribeRow{0, 1, 3, kJ, '.', "1K0J", ".95 k", "1.05 k", Series::E6, "", "", false, "102"},
        DescribeRow{2, 0, 2, kJ, '.', "2K0J", "1.9 k", "2.1 k", Series::E24, "", "", false, "202"},
        // Nearest E24 values on either side, nearer by ratio. 4.4 k is
        // nearer 4.3 k; 4.5 k, halfway in ohms, is nearer 4.7 k by ratio;
        // 4.1 k is halfway between 3.9 k and 4.3 k in ohms.
        DescribeRow{4, 4, 2, kJ, '.', "4K4J", "4.18 k", "4.62 k", Series::None, "4.3 k", "4.7 k",
                    true, "442"},
        DescribeRow{4, 5, 2, kJ, '.', "4K5J", "4.275 k", "4.725 k", Series::None, "4.3 k", "4.7 k",
                    false, "452"},
        DescribeRow{4, 0, 2, kJ, '.', "4K0J", "3.8 k", "4.2 k", Series::None, "3.9 k", "4.3 k",
                    true, "402"},
        DescribeRow{4, 1, 2, kJ, '.', "4K1J", "3.895 k", "4.305 k", Series::None, "3.9 k", "4.3 k",
                    false, "412"},
        // Above 91 comes 10 of the next decade, in the read-out's unit.
        DescribeRow{9, 5, 1, kJ, '.', "950RJ", "902.5", "997.5", Series::None, "910", "1 k", true,
                    "951"},
        DescribeRow{9, 6, 1, kJ, ',', "960RJ", "912", "1008", Series::None, "910", "1 k", false,
                    "961"},
        DescribeRow{9, 5, 10, kJ, ',', "9R5J", "9,025", "9,975", Series::None, "9,1", "10", true,
                    "9R5"},
        DescribeRow{0, 4, 100, kJ, '.', "R04J", ".038", ".042", Series::None, ".039", ".043", true,
                    "R04"}));

TEST(Describe, ReadsFromTheOtherEndOnlyWhereEveryRingOffersTheColour) {
    const ReadingDetails d = describeReading(1, 3, 2, Colour::Red, '.');
    ASSERT_TRUE(d.reversed);
    EXPECT_EQ(*d.reversed, (Bands{Colour::Red, Colour::Red, Colour::Orange, Colour::Brown}));
    EXPECT_EQ(d.reversedText, "22 k OHM ±1%");
    EXPECT_EQ(describeReading(2, 2, 1, Colour::Brown, ',').reversedText, "1,1 k OHM ±2%");
    // Gold as ring 1, white as the multiplier, orange as the tolerance: none.
    EXPECT_FALSE(describeReading(1, 3, 2, Colour::Gold, '.').reversed);
    EXPECT_FALSE(describeReading(1, 9, 2, Colour::Red, '.').reversed);
    EXPECT_FALSE(describeReading(3, 3, 2, Colour::Red, '.').reversed);
    EXPECT_FALSE(describeReading(1, 3, 10, Colour::Red, '.').reversed);
    // The same from both ends is no other reading.
    EXPECT_FALSE(describeReading(1, 0, 0, Colour::Brown, '.').reversed);
}

TEST(LetterCode, WithoutATolerance) {
    EXPECT_EQ(letterCode(ResistorValue{10, 4, {}}), "100K");
    EXPECT_EQ(letterCode(ResistorValue{10, 1, {}}), "100R");
    EXPECT_EQ(letterCode(ResistorValue{10, 0, {}}), "10R");
    EXPECT_EQ(letterCode(ResistorValue{5, -2, {}}), "R05");
    EXPECT_EQ(letterCode(ResistorValue{50, -2, {}}), "R50");
    EXPECT_EQ(letterCode(ResistorValue{10, 5, {}}), "1M0");
    EXPECT_EQ(letterCode(ResistorValue{0, 0, Colour::Gold}), "0R");
    EXPECT_EQ(letterCode(4, 7, 2, Colour::Gold), "4K7J");
}

// --- Every reading against a plain restatement ------------------------------

// The reading as a whole number of ten-thousandths of an ohm.
std::int64_t tenThousandths(std::int64_t f, std::int64_t s, std::int64_t t) {
    std::int64_t v = (f * 10 + s) * 10000;
    if (t >= 10) return v / t;
    for (std::int64_t i = 0; i < t; ++i) v *= 10;
    return v;
}

// A whole number of `unit`ths, without the formatter.
std::string render(std::int64_t units, std::int64_t unit, char sep) {
    if (units == 0) return "0";
    std::string whole = units / unit == 0 ? "" : std::to_string(units / unit);
    std::string frac = std::to_string(unit + units % unit).substr(1);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    return frac.empty() ? whole : whole + sep + frac;
}

// The letter code built on the value's plain decimal digits: pick the
// letter by the number of whole digits, move the point, replace it.
std::string expectedLetterCode(std::int64_t v, Colour tolerance) {
    if (v == 0) return "0R";
    std::string digits = std::to_string(v); // ten-thousandths
    digits = std::string(12, '0') + digits;
    std::string whole = digits.substr(0, digits.size() - 4),
                frac = digits.substr(digits.size() - 4);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    char letter = 'R';
    if (whole.size() >= 7) {
        letter = 'M';
    } else if (whole.size() >= 4) {
        letter = 'K';
    }
    const std::size_t shift = letter == 'M' ? 6 : letter == 'K' ? 3 : 0;
    frac = whole.substr(whole.size() - shift) + frac;
    whole = whole.substr(0, whole.size() - shift);
    // Keep two significant digits in all.
    const std::size_t keep = whole.empty() ? 2 : whole.size() >= 2 ? 0 : 1;
    const char tol =
        "FGJK"[std::find(kTolerances.begin(), kTolerances.end(), tolerance) - kTolerances.begin()];
    return whole + letter + frac.substr(0, keep) + tol;
}

// All standard values as ten-thousandths of an ohm, from 0.001 ohm to 10 G.
std::set<std::int64_t> seriesValues(const std::vector<std::int64_t>& series) {
    std::set<std::int64_t> all;
    for (std::int64_t decade = 1; decade <= 1000000000000; decade *= 10) {
        for (std::int64_t s : series) all.insert(s * decade);
    }
    return all;
}

const std::vector<std::int64_t> kE6{10, 15, 22, 33, 47, 68};
const std::vector<std::int64_t> kE12{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
const std::vector<std::int64_t> kE24{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                     33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};

class EveryReading : public WithSeparator {
  protected:
    // Calls check(f, s, t, tolerance, separator) for every state the window
    // can be in, with both separators, naming the state in any failure.
    template <typename Check> static void forEveryReading(Check check) {
        for (char sep : {'.', ','})
            for (std::int32_t f = 0; f <= 9; ++f)
                for (std::int32_t s = 0; s <= 9; ++s)
                    for (std::int32_t t : kMultiplierCodes)
                        for (Colour tol : kTolerances) {
                            SCOPED_TRACE(testing::Message() << f << s << ' ' << t << ' ' << sep
                                                            << ' ' << tolText(tol));
                            check(f, s, t, tol, sep);
                        }
    }
};

TEST_F(EveryReading, MatchesAPlainRestatement) {
    const auto e6 = seriesValues(kE6), e12 = seriesValues(kE12), e24 = seriesValues(kE24);
    forEveryReading([&](std::int32_t f, std::int32_t s, std::int32_t t, Colour tol, char sep) {
        const ReadingDetails d = describeReading(f, s, t, tol, sep);
        const std::int64_t v = tenThousandths(f, s, t);
        EXPECT_EQ(d.letterCode, expectedLetterCode(v, tol));
        EXPECT_EQ(letterCode(f, s, t, tol), d.letterCode);

        // Range ends in the read-out's unit.
        const std::string readout = convert(f, s, t, sep);
        const std::string suffix = readout.ends_with(" M")   ? " M"
                                   : readout.ends_with(" k") ? " k"
                                                             : "";
        const std::int64_t unit = suffix == " M" ? 1000000 : suffix == " k" ? 1000 : 1;
        const std::int64_t spread = v / 100 * std::stoll(std::string(colourCode(tol).tolerance));
        EXPECT_EQ(d.minimum, render(v - spread, 10000 * unit, sep) + (v ? suffix : ""));
        EXPECT_EQ(d.maximum, render(v + spread, 10000 * unit, sep) + (v ? suffix : ""));

        const Series series = v == 0            ? Series::None
                              : e6.contains(v)  ? Series::E6
                              : e12.contains(v) ? Series::E12
                              : e24.contains(v) ? Series::E24
                                                : Series::None;
        EXPECT_EQ(d.series, series);
        if (series == Series::None && v != 0) {
            const auto above = e24.upper_bound(v);
            const std::int64_t b = *std::prev(above), a = *above;
            const auto show = [&](std::int64_t x) {
                const std::int64_t u = x % 10000        ? 1
                                       : x > 9999990000 ? 1000000
                                       : x > 9990000    ? 1000
                                                        : 1;
                return render(x, 10000 * u, sep) + (u == 1000000 ? " M" : u == 1000 ? " k" : "");
            };
            EXPECT_EQ(d.below, show(b));
            EXPECT_EQ(d.above, show(a));
            // Nearer by ratio: v / b against a / v.
            EXPECT_EQ(d.belowIsNearer, static_cast<double>(v) / static_cast<double>(b) <
                                           static_cast<double>(a) / static_cast<double>(v));
        } else {
            EXPECT_EQ(d.below, "");
            EXPECT_EQ(d.above, "");
        }

        // The chip code read back: two digits and a number
        // of zeros, or R as the decimal point.
        const std::string& chip = d.chipCode;
        ASSERT_EQ(chip.size(), 3u);
        const auto r = chip.find('R');
        std::int64_t back = 0;
        if (r == std::string::npos) {
            back = std::stoll(chip.substr(0, 2)) * 10000;
            for (int i = 0; i < chip[2] - '0'; ++i) back *= 10;
            EXPECT_TRUE(v == 0 || v >= 100000) << chip;
        } else {
            const std::string plain = chip.substr(0, r) + chip.substr(r + 1);
            back = std::stoll(plain) * (r == 0 ? 100 : 1000);
            EXPECT_LT(v, 100000) << chip;
        }
        EXPECT_EQ(back, v) << chip;

        // From the other end: the four colours backwards,
        // where each ring offers its new colour.
        const Colour c1 = static_cast<Colour>(f), c2 = static_cast<Colour>(s);
        const Colour c3 = t == 10    ? Colour::Gold
                          : t == 100 ? Colour::Silver
                                     : static_cast<Colour>(t);
        const bool offered = offers(Ring::First, tol) && offers(Ring::Second, c3) &&
                             offers(Ring::Third, c2) && offers(Ring::Tolerance, c1);
        std::string reversedText;
        if (offered) {
            const std::int32_t rf = *bandCode(Ring::First, tol);
            const std::int32_t rs = *bandCode(Ring::Second, c3);
            const std::int32_t rt = *bandCode(Ring::Third, c2);
            const bool same = tenThousandths(rf, rs, rt) == v && c1 == tol;
            if (!same) {
                reversedText = convert(rf, rs, rt, sep) + " OHM ±" + tolText(c1);
            }
        }
        EXPECT_EQ(d.reversedText, reversedText);
        EXPECT_EQ(d.reversed.has_value(), !reversedText.empty());
    });
}

// Copy text, made the way the window makes it, and the letter code read
// back: the same value and tolerance, canonical rings.
TEST_F(EveryReading, CopyTextAndLetterCodeReadBack) {
    forEveryReading([&](std::int32_t f, std::int32_t s, std::int32_t t, Colour tol, char sep) {
        const ResistorValue read = valueOf(f, s, t, tol);
        std::string value = convert(f, s, t, sep);
        if (value.empty()) value = "0";
        const std::string copied = value + " OHM ±" + tolText(tol);
        EXPECT_EQ(copyText(read, sep), copied);
        EXPECT_EQ(readoutText(read, sep), Resistance);

        const Parsed p = parseResistance(copied);
        ASSERT_TRUE(p.value) << copied;
        EXPECT_EQ(*p.value, read) << copied;
        const Bands bands = bandsFor(*p.value);
        EXPECT_EQ(bands, bandsFor(read));
        EXPECT_EQ(valueOf(*bandCode(Ring::First, bands.first),
                          *bandCode(Ring::Second, bands.second),
                          *bandCode(Ring::Third, bands.multiplier), tol),
                  read);
        // Ring 1 is black only from 0.01 to 0.09 ohm.
        const std::int64_t h = hundredths(read);
        EXPECT_EQ(bands.first == Colour::Black, h < 10) << copied;

        const std::string code = letterCode(f, s, t, tol);
        const Parsed back = parseResistance(code);
        ASSERT_TRUE(back.value) << code;
        EXPECT_EQ(*back.value, hundredths(read) == 0 ? valueOf(0, 0, 0, {}) : read) << code;
    });
}

// --- Persian texts -----------------------------------------------------------

std::u32string decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? b : b & (0x7F >> n);
        for (std::size_t k = 1; k < static_cast<std::size_t>(n); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
        }
        out += cp;
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// The writing rules: Persian ی and ک only, and U+200E before any Latin
// number or word that follows Persian words on a line.
void expectPersianRules(const std::string& text) {
    SCOPED_TRACE(text);
    bool needMark = false;
    const std::u32string chars = decode(text);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        EXPECT_NE(c, U'\u064A');
        EXPECT_NE(c, U'\u0643');
        const bool persianLetter =
            c >= U'\u0621' && c <= U'\u06D3' && !(c >= U'\u0660' && c <= U'\u066D');
        const char32_t next = i + 1 < chars.size() ? chars[i + 1] : 0;
        const bool digitNext = next >= U'0' && next <= U'9';
        const bool latin = (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') ||
                           (c >= U'a' && c <= U'z') ||
                           ((c == U'.' || c == U',' || c == U'±') && digitNext);
        if (persianLetter) needMark = true;
        if (c == U'\u200E' || c == U'\n') needMark = false;
        EXPECT_FALSE(latin && needMark)
            << "no mark before U+" << std::hex << static_cast<std::uint32_t>(c);
    }
    // The verb prefix is joined with a ZWNJ, never a blank.
    EXPECT_EQ(text.find("می "), std::string::npos);
}

const std::string kLastLine = "می\u200cتوانید مقدار را تایپ یا جای\u200cگذاری کنید "
                              "(\u200E4k7\u200F، \u200E470R یا \u200E2.2M).";

TEST(Persian, DetailsOfAReading) {
    EXPECT_EQ(detailsInPersian(describeReading(4, 7, 2, Colour::Gold, '.')),
              "کد حرفی: \u200E4K7J\n"
              "بازهٔ مجاز: \u200E4.465 k تا \u200E4.935 k\n"
              "مقدار استاندارد سری \u200EE6 است.\n"
              "کد مقاومت \u200ESMD (نصب سطحی): \u200E472\n" +
                  kLastLine);
    EXPECT_EQ(detailsInPersian(describeReading(1, 3, 2, Colour::Red, ',')),
              "کد حرفی: \u200E1K3G\n"
              "بازهٔ مجاز: \u200E1,274 k تا \u200E1,326 k\n"
              "مقدار استاندارد سری \u200EE24 است.\n"
              "کد مقاومت \u200ESMD (نصب سطحی): \u200E132\n"
              "از سمت دیگر هم می\u200cتواند خوانده شود: \u200E22 k OHM ±1%\n" +
                  kLastLine);
    EXPECT_EQ(detailsInPersian(describeReading(4, 4, 2, Colour::Gold, '.')),
              "کد حرفی: \u200E4K4J\n"
              "بازهٔ مجاز: \u200E4.18 k تا \u200E4.62 k\n"
              "مقدار استاندارد سری \u200EE24 نیست؛ نزدیک\u200cترین مقدارهای \u200EE24 پایین و "
              "بالای آن: \u200E4.3 k و \u200E4.7 k (\u200E4.3 k نزدیک\u200cتر است).\n"
              "کد مقاومت \u200ESMD (نصب سطحی): \u200E442\n" +
                  kLastLine);
    // Zero has no range and no series.
    EXPECT_EQ(detailsInPersian(describeReading(0, 0, 2, Colour::Gold, '.')),
              "کد حرفی: \u200E0R\nکد مقاومت \u200ESMD (نصب سطحی): \u200E000\n" + kLastLine);
}

TEST(Persian, RefusalsSayWhy) {
    const auto refusal = [](const char* text, char sep) {
        return refusalInPersian(parseResistance(text), sep);
    };
    EXPECT_EQ(refusal("4.7k", '.'), "");
    EXPECT_EQ(refusal("hello", '.'), "این متن مقدار مقاومت نیست.\n" + kLastLine);
    EXPECT_EQ(refusal("4.75k ±5%", ','),
              "این مقدار رقم\u200cهای بیشتری از آن دارد که چهار حلقه نشان می\u200cدهند و به "
              "مقاومتی با حلقه\u200cهای بیشتر نیاز دارد.\n"
              "نزدیک\u200cترین مقداری که اینجا نشان داده می\u200cشود: \u200E4,8 k OHM ±5%");
    EXPECT_EQ(refusal("0.001", ','),
              "کمتر از \u200E0,01 اُهم را با چهار حلقه نمی\u200cتوان نشان داد.");
    EXPECT_EQ(refusal("1G", '.'),
              "بیشتر از \u200E990 مگا اُهم را با چهار حلقه نمی\u200cتوان نشان داد.");
    EXPECT_EQ(refusal("-1k", '.'), "مقاومت منفی معنا ندارد.");
    EXPECT_EQ(refusal("1k ±20%", '.'), "این تلرانس حلقهٔ رنگی ندارد؛ فقط \u200E1%\u200F، "
                                       "\u200E2%\u200F، \u200E5% و \u200E10%.");
    DefaultFormatSettings.DecimalSeparator = ',';
    EXPECT_EQ(refusalInPersian(parseResistance("0.001")), refusal("0.001", ','));
    DefaultFormatSettings = {};
}

TEST(Persian, EveryTextFollowsTheWritingRules) {
    for (char sep : {'.', ','})
        for (std::int32_t f = 0; f <= 9; ++f)
            for (std::int32_t s = 0; s <= 9; ++s)
                for (std::int32_t t : kMultiplierCodes)
                    for (Colour tol : kTolerances) {
                        const std::string text =
                            detailsInPersian(describeReading(f, s, t, tol, sep));
                        expectPersianRules(text);
                        EXPECT_TRUE(text.ends_with("\n" + kLastLine));
                        if (HasFailure()) return;
                    }
    for (const char* refused : {"x", "4.75k", "0.001", "1G", "-1", "1k 20%", "R015"}) {
        const Parsed p = parseResistance(refused);
        ASSERT_NE(p.refusal, Refusal::None) << refused;
        expectPersianRules(refusalInPersian(p, '.'));
    }
}

} // namespace
