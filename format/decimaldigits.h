// SPDX-License-Identifier: MIT
// The significant digits of a double, exact and then cut to 17 digits, and
// the decimal rounding that the picture formatter applies to them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ohmara {

// value = 0.d1 d2 ... dL * 10^exponent, d1 != 0; zero has length 0.
struct Decimal {
    std::array<std::uint8_t, 18> digits{};
    int length = 0;
    int exponent = 0;

    std::uint8_t at(int i) const { return digits[static_cast<std::size_t>(i)]; }
};

// The exact decimal expansion of a finite non-negative double, reduced to 17
// digits with ties to even. Shorter expansions are filled with zeros to 17
// digits; after a carry the digits end at the one that took it.
Decimal significantDigits(double magnitude);

// Keeps exponent + places digits. A first dropped digit of 5 or more rounds
// up; so does a 4 followed by a run of 9s ending in 8 or 9 before the last
// digit, which lifts values stored just below a decimal half.
void roundToDecimals(Decimal& d, int places);

// Keeps `significant` digits, rounding a first dropped digit of 5 or more up.
void roundHalfUp(Decimal& d, int significant);

} // namespace ohmara
