// SPDX-License-Identifier: MIT
// The exact decimal digits of a double: rounding to a number of decimals
// digit by digit, and the significant digits against std::to_chars on
// random doubles.
#include "format/decimaldigits.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <string>

using ohmara::Decimal;

namespace {

// Checks a decimal held as digits and an exponent, read as 0.digits times ten to the exponent, so
// "47" with exponent 1 is 4.7. Rounding is tested on hand-made digit strings, which reach cases
// that are hard to hit with real doubles. The digits of real doubles are compared with a reduction
// of their full expansion. Both paths end in the same text form, where the number of digits
// matters as well as their value.
Decimal make(const std::string& digits, int exponent) {
    Decimal d;
    for (char c : digits)
        d.digits[static_cast<size_t>(d.length++)] = static_cast<std::uint8_t>(c - '0');
    d.exponent = exponent;
    return d;
}

// Trailing zeros are kept, so "3e1" and "30e1" differ here though they are the same number.
std::string text(const Decimal& d) {
    std::string s;
    for (int i = 0; i < d.length; ++i)
        s += static_cast<char>('0' + d.digits[static_cast<size_t>(i)]);
    return s + "e" + std::to_string(d.exponent);
}

struct RoundRow {
    // Also becomes the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    const char* digits;
    int exponent;
    int places;
    const char* expected;
};

void PrintTo(const RoundRow& r, std::ostream* os) { *os << r.name; }

class RoundToDecimals : public testing::TestWithParam<RoundRow> {};

TEST_P(RoundToDecimals, KeepsOrLiftsTheLastDigit) {
    const RoundRow& r = GetParam();
    Decimal d = make(r.digits, r.exponent);
    // Works in place and keeps exponent + places digits. For 12995 with exponent 2 and 2 places
    // that is 1299; the dropped 5 lifts it, the carry passes both nines, and "13e2" is left.
    ohmara::roundToDecimals(d, r.places);
    EXPECT_EQ(text(d), r.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RoundToDecimals,
    testing::Values(RoundRow{"FiveAlwaysRoundsUp", "25000000000000000", 1, 0, "3e1"},
                    RoundRow{"FourDrops", "24000000000000000", 1, 0, "2e1"},
                    RoundRow{"CarryMakesNewDigit", "99500000000000000", 1, 1, "1e2"},
                    RoundRow{"CarryStopsAtFirstNonNine", "12995000000000000", 2, 2, "13e2"},
                    RoundRow{"NothingBeyondPrecision", "47", 1, 1, "47e1"},
                    RoundRow{"AllBelowPrecisionIsZero", "40000000000000000", -3, 2, "e-3"},
                    RoundRow{"FirstDroppedFiveAtPositionOne", "50000000000000000", -1, 1, "1e0"},
                    // 0.15 is stored as 0.14999999999999999444...: 4, nines, then 8 or 9.
                    RoundRow{"FourNinesNineLifts", "14999999999999999", 0, 1, "2e0"},
                    RoundRow{"FourNinesEightLifts", "14999999999999985", 0, 1, "2e0"},
                    RoundRow{"FourNinesSevenDrops", "14999999999999979", 0, 1, "1e0"},
                    RoundRow{"LastDigitIsNotLookedAt", "14999999999999980", 0, 1, "2e0"},
                    RoundRow{"BrokenRunOfNinesDrops", "14999999899999999", 0, 1, "1e0"},
                    RoundRow{"NeedsAtLeastOneNine", "1489", 0, 1, "1e0"},
                    RoundRow{"OneNineIsEnough", "14989", 0, 1, "2e0"},
                    RoundRow{"ShortDigitsAfterCarry", "1499999999999999", 0, 1, "2e0"},
                    RoundRow{"FourAtPositionOneLiftsToOne", "49999999999999999", 0, 0, "1e1"}),
    [](const auto& info) { return info.param.name; });

// Reduces an exact digit string to 17 digits with ties to even, the slow way.
std::string reduceTo17(std::string digits, int& exponent) {
    // Short expansions are padded, not rounded, so 0.5 must come out as a 5 and sixteen zeros.
    if (digits.size() <= 17) return digits + std::string(17 - digits.size(), '0');
    const char next = digits[17];
    // With exactly 18 digits the search starts at the end and finds nothing, which rightly counts
    // as a zero rest.
    const bool restZero = digits.find_first_not_of('0', 18) == std::string::npos;
    // An exact tie goes up only from an odd 17th digit: 999999999999999.625 stays at ...62, while
    // 999999999999999.375 goes from ...37 to ...38.
    const bool up = next > '5' || (next == '5' && (!restZero || (digits[16] - '0') % 2 == 1));
    digits.resize(17);
    if (!up) return digits;
    int i = 16;
    while (i >= 0 && digits[static_cast<size_t>(i)] == '9') --i;
    if (i < 0) {
        // Seventeen nines become a single 1, one power of ten higher.
        ++exponent;
        return "1";
    }
    ++digits[static_cast<size_t>(i)];
    // The nines passed by the carry would now be zeros; they are cut off, so the result can be
    // shorter than 17 digits.
    digits.resize(static_cast<size_t>(i + 1));
    return digits;
}

// The full expansion through to_chars, which prints every digit exactly.
void expectMatchesExactExpansion(double v) {
    // Holds 1100 decimals plus the first digit, the point and the exponent. No double has more
    // than 767 significant digits, so the expansion is exact.
    char buf[1200];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 1100);
    ASSERT_EQ(res.ec, std::errc());
    const std::string s(buf, res.ptr);
    const auto e = s.find('e');
    std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
    digits.erase(digits.find_last_not_of('0') + 1);
    // Scientific notation has one digit before the point and Decimal has none, hence the 1:
    // 1.5e-01 becomes digits 15 with exponent 0.
    int exponent = std::stoi(s.substr(e + 1)) + 1;
    const std::string expected = reduceTo17(digits, exponent);

    const Decimal d = ohmara::significantDigits(v);
    EXPECT_EQ(text(d), expected + "e" + std::to_string(exponent)) << s;
}

TEST(SignificantDigits, ZeroHasNoDigits) { EXPECT_EQ(ohmara::significantDigits(0.0).length, 0); }

TEST(SignificantDigits, AgreeWithTheExactExpansion) {
    for (double v : {0.15, 0.05, 1.005, 2.675, 9.95, 999999999999999.625, 999999999999999.375,
                     4.9406564584124654e-324, 2.2250738585072009e-308, 1.7976931348623157e308, 1e18,
                     0.1, 1.0 / 3, 123456789012345678.0, 9007199254740993.0})
        expectMatchesExactExpansion(v);

    std::mt19937_64 rng(20261215);
    for (int i = 0; i < 20000; ++i) {
        // The mask clears the sign bit. Random bits spread over all exponents, so infinities and
        // NaNs turn up too and are skipped next.
        double v = std::bit_cast<double>(rng() & 0x7fffffffffffffffULL);
        if (!std::isfinite(v)) continue;
        expectMatchesExactExpansion(v);
    }
    // Values of the read-out's range, where the fast path runs.
    std::uniform_real_distribution<double> range(0, 1e9);
    for (int i = 0; i < 20000; ++i) expectMatchesExactExpansion(range(rng));
}

} // namespace
