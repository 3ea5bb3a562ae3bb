// SPDX-License-Identifier: MIT
// The details of a reading (letter code, range, series, chip code, the
// other end's reading), as a table and against a plain restatement in
// integers over every reading; any int is safe.
#include "core/readingdetails.h"
#include "valuetestsupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

using namespace ohmara;
using namespace ohmara::testing_support;

namespace {

// An amount as the tables write it: "4.465 k", "0.95 k", "910 M".
std::string shown(const Amount& a) {
    return a.number + (a.unit == Unit::Mega ? " M" : a.unit == Unit::Kilo ? " k" : "");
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
    EXPECT_EQ(shown(d.minimum), r.minimum);
    EXPECT_EQ(shown(d.maximum), r.maximum);
    EXPECT_EQ(d.series, r.series);
    EXPECT_EQ(shown(d.below), r.below);
    EXPECT_EQ(shown(d.above), r.above);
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
        DescribeRow{1, 0, 2, kJ, ',', "1K0J", "0.95 k", "1.05 k", Series::E6, "", "", false, "102"},
        DescribeRow{4, 7, 3, kF, '.', "47KF", "46.53 k", "47.47 k", Series::E6, "", "", false,
                    "473"},
        DescribeRow{1, 0, 4, kK, '.', "100KK", "90 k", "110 k", Series::E6, "", "", false, "104"},
        DescribeRow{4, 7, 10, kJ, '.', "4R7J", "4.465", "4.935", Series::E6, "", "", false, "4R7"},
        DescribeRow{4, 7, 100, kK, ',', "R47K", "0.423", "0.517", Series::E6, "", "", false, "R47"},
        DescribeRow{0, 5, 100, kF, '.', "R05F", "0.0495", "0.0505", Series::None, "0.047", "0.051",
                    false, "R05"},
        DescribeRow{0, 1, 100, kK, '.', "R01K", "0.009", "0.011", Series::E6, "", "", false, "R01"},
        DescribeRow{1, 0, 10, kG, '.', "1R0G", "0.98", "1.02", Series::E6, "", "", false, "1R0"},
        DescribeRow{1, 0, 0, kF, '.', "10RF", "9.9", "10.1", Series::E6, "", "", false, "100"},
        DescribeRow{9, 9, 7, kK, '.', "990MK", "891 M", "1089 M", Series::None, "910 M", "1000 M",
                    false, "997"},
        DescribeRow{0, 0, 3, kJ, '.', "0R", "0", "0", Series::None, "", "", false, "000"},
        DescribeRow{0, 1, 3, kJ, '.', "1K0J", "0.95 k", "1.05 k", Series::E6, "", "", false, "102"},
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
        DescribeRow{9, 5, 10, kJ, ',', "9R5J", "9.025", "9.975", Series::None, "9.1", "10", true,
                    "9R5"},
        DescribeRow{0, 4, 100, kJ, '.', "R04J", "0.038", "0.042", Series::None, "0.039", "0.043",
                    true, "R04"}));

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

// --- Every reading against a plain restatement ------------------------------

// The reading as a whole number of ten-thousandths of an ohm.
std::int64_t tenThousandths(std::int64_t f, std::int64_t s, std::int64_t t) {
    std::int64_t v = (f * 10 + s) * 10000;
    if (t >= 10) return v / t;
    for (std::int64_t i = 0; i < t; ++i) v *= 10;
    return v;
}

// A whole number of `unit`ths, without the formatter.
// "." and a 0 before it below 1, as Persian sentences write it.
std::string render(std::int64_t units, std::int64_t unit) {
    if (units == 0) return "0";
    std::string whole = std::to_string(units / unit);
    std::string frac = std::to_string(unit + units % unit).substr(1);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    return frac.empty() ? whole : whole + '.' + frac;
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
        EXPECT_EQ(shown(d.minimum), render(v - spread, 10000 * unit) + (v ? suffix : ""));
        EXPECT_EQ(shown(d.maximum), render(v + spread, 10000 * unit) + (v ? suffix : ""));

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
                return render(x, 10000 * u) + (u == 1000000 ? " M" : u == 1000 ? " k" : "");
            };
            EXPECT_EQ(shown(d.below), show(b));
            EXPECT_EQ(shown(d.above), show(a));
            // Nearer by ratio: v / b against a / v.
            EXPECT_EQ(d.belowIsNearer, static_cast<double>(v) / static_cast<double>(b) <
                                           static_cast<double>(a) / static_cast<double>(v));
        } else {
            EXPECT_EQ(shown(d.below), "");
            EXPECT_EQ(shown(d.above), "");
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

} // namespace

namespace {

// Codes no ring offers read as zero everywhere, the other end included; the
// sanitizer build runs this over the whole int range's edges.
TEST(Describe, AnyIntIsSafe) {
    const std::int32_t edges[] = {
        std::numeric_limits<std::int32_t>::min(), -2, -1, 8, 9, 10, 11, 12, 99, 100, 101,
        std::numeric_limits<std::int32_t>::max()};
    for (std::int32_t bad : edges) {
        for (int position = 0; position < 3; ++position) {
            std::int32_t codes[3] = {4, 7, 2};
            codes[position] = bad;
            const bool offered =
                position == 2 ? multiplierExponent(bad).has_value() : bad >= 0 && bad <= 9;
            if (offered) continue;
            SCOPED_TRACE(testing::Message() << "ring " << position + 1 << " code " << bad);
            EXPECT_EQ(valueOf(codes[0], codes[1], codes[2], Colour::Brown),
                      (ResistorValue{0, 0, Colour::Brown}));
            for (Colour tol : kTolerances) {
                const ReadingDetails d = describeReading(codes[0], codes[1], codes[2], tol, '.');
                EXPECT_EQ(hundredths(d.value), 0);
                EXPECT_FALSE(d.reversed);
                EXPECT_EQ(d.chipCode, "000");
            }
        }
    }
}

} // namespace
