// SPDX-License-Identifier: MIT
// The band state and the value text that the read-out shows.
#pragma once

#include <cstdint>
#include <string>

namespace ohmara {

// Codes of rings 1 to 3: two significant digits (0-9) and the multiplier
// (0-7 for a power of ten, 10 or 100 for a divisor). All 0 until the window
// sets its start state.
extern std::int32_t First;
extern std::int32_t Second;
extern std::int32_t Third;

// The value text of the last Convert, without the unit: "4.7 k", ".47", ""
// for zero.
extern std::string Resistance;

extern const std::string FormatString;  // "#.#"
extern const std::string FormatString2; // "#.##", for divisor results below 1

// What Convert writes for three codes: the number, scaled to " k" or " M"
// from 1000 and 1000000 up (never for the divisors), and the picture it is
// written with.
struct ScaledValue {
    double value;
    const std::string* format; // FormatString, or FormatString2 for divisor results below 1
    const char* unit;          // "", " k" or " M"
};
ScaledValue ScaleValue(std::int32_t F, std::int32_t S, std::int32_t T);

// What a screen reader says for three codes, in Persian: the value with "."
// as its decimal point, a 0 before it below 1, "0" for zero, and the unit
// in words: "4.7 کیلو اُهم", "0.47 اُهم". The screen's ".47" or "4,7 k"
// would be read as "forty-seven" or "four seven".
std::string SpokenResistance(std::int32_t F, std::int32_t S, std::int32_t T);

// Sets Resistance from the three codes, scaling whole values from 1000 up to
// " k" and from 1000000 up to " M". Uses DefaultFormatSettings' separator.
void Convert(const std::int32_t& F, const std::int32_t& S, const std::int32_t& T);

} // namespace ohmara
