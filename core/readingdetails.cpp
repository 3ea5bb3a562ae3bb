// SPDX-License-Identifier: MIT
#include "readingdetails.h"

#include "format/formatfloat.h"

#include <algorithm>
#include <array>

namespace ohmara {

namespace {

// A number of ten-thousandths of `unit` ohms, with as many decimals as it
// needs. The division is of two integers that doubles hold exactly, so the
// formatter gets the double nearest the exact quotient and writes its
// digits back exactly.
std::string writeScaled(std::int64_t tenThousandths, std::int64_t unit) {
    return FormatFloat("0.####",
                       static_cast<double>(tenThousandths) / static_cast<double>(10000 * unit),
                       FormatSettings{'.', ','});
}

// The read-out's scaling: whole values from 1000 up in k, from 1000000 up in
// M; fractions of an ohm never scaled.
Unit readoutUnit(std::int64_t tenThousandths) {
    if (tenThousandths % 10000 != 0) return Unit::Ohm;
    const std::int64_t ohms = tenThousandths / 10000;
    if (ohms > 999999) return Unit::Mega;
    if (ohms > 999) return Unit::Kilo;
    return Unit::Ohm;
}

std::int64_t ohmsIn(Unit unit) {
    return unit == Unit::Mega ? 1000000 : unit == Unit::Kilo ? 1000 : 1;
}

constexpr std::array<std::int32_t, 6> kE6{10, 15, 22, 33, 47, 68};
constexpr std::array<std::int32_t, 12> kE12{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
constexpr std::array<std::int32_t, 24> kE24{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                            33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};

template <std::size_t N> bool holds(const std::array<std::int32_t, N>& series, std::int64_t s) {
    return std::find(series.begin(), series.end(), s) != series.end();
}

} // namespace

Amount amountOf(std::int64_t tenThousandths) {
    const Unit unit = readoutUnit(tenThousandths);
    return {writeScaled(tenThousandths, ohmsIn(unit)), unit};
}

ReadingDetails describeReading(std::int32_t first, std::int32_t second, std::int32_t third,
                               Colour tolerance, char decimalSeparator) {
    ReadingDetails d;
    const ResistorValue read = valueOf(first, second, third, tolerance);
    const std::int64_t h = hundredths(read);
    d.value = *fromHundredths(h, tolerance);
    d.decimalSeparator = decimalSeparator;
    d.letterCode = letterCode(d.value);

    // Ranges in ten-thousandths of an ohm: the largest value times the
    // largest tolerance is 99 × 10^7 × 10^4 × 1.1, far inside 64 bits.
    const std::int64_t value = h * 100;
    const std::int64_t spread = h * colourCode(tolerance).tolerancePercent;
    const Unit unit = readoutUnit(value);
    d.minimum = {writeScaled(value - spread, ohmsIn(unit)), unit};
    d.maximum = {writeScaled(value + spread, ohmsIn(unit)), unit};

    if (h > 0) {
        // The two significant digits as 10..99, and what they are multiplied
        // by, in ten-thousandths of an ohm.
        std::int64_t s = value, step = 1;
        while (s >= 100) s /= 10, step *= 10;
        d.series = holds(kE6, s)    ? Series::E6
                   : holds(kE12, s) ? Series::E12
                   : holds(kE24, s) ? Series::E24
                                    : Series::None;
        if (d.series == Series::None) {
            const auto next = std::upper_bound(kE24.begin(), kE24.end(), s);
            const std::int64_t below = *std::prev(next);
            const std::int64_t above = next == kE24.end() ? 100 : *next;
            d.below = amountOf(below * step);
            d.above = amountOf(above * step);
            d.belowIsNearer = s * s < below * above;
        }
    }

    if (h == 0) {
        d.chipCode = "000";
    } else if (h >= 1000) { // from 10 ohm: two digits and the number of zeros
        std::int64_t digits = h / 100, zeros = 0;
        while (digits >= 100) digits /= 10, ++zeros;
        d.chipCode = std::to_string(digits) + std::to_string(zeros);
    } else if (h >= 100) { // from 1 ohm: R for the decimal point
        d.chipCode = std::to_string(h / 100) + "R" + std::to_string(h % 100 / 10);
    } else {
        d.chipCode = "R" + std::to_string(100 + h).substr(1);
    }

    // Ring 4's colour as ring 1, ring 3's as ring 2, ring 2's as the
    // multiplier, ring 1's as the tolerance. Codes no ring offers read as
    // zero, which no other end reads.
    const auto firstColour = colourForCode(Ring::First, first);
    const auto secondColour = colourForCode(Ring::Second, second);
    const auto thirdColour = colourForCode(Ring::Third, third);
    if (!firstColour || !secondColour || !thirdColour) return d;
    const auto newFirst = bandCode(Ring::First, tolerance);
    const auto newSecond = bandCode(Ring::Second, *thirdColour);
    const auto newThird = bandCode(Ring::Third, *secondColour);
    const Colour newTolerance = *firstColour;
    if (newFirst && newSecond && newThird && offers(Ring::Tolerance, newTolerance)) {
        const ResistorValue reversed = valueOf(*newFirst, *newSecond, *newThird, newTolerance);
        if (!(reversed == d.value)) {
            d.reversed = Bands{tolerance, *thirdColour, *secondColour, newTolerance};
            d.reversedValue = reversed;
            d.reversedText = copyText(reversed, decimalSeparator);
        }
    }
    return d;
}

} // namespace ohmara
