// SPDX-License-Identifier: MIT
// A resistance as the four rings show it: its rings, its read-out and copy
// text, its letter code.
//
// Values are exact: a significand of at most two digits times a power of
// ten, integers throughout.
#pragma once

#include "core/colourcode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ohmara {

// significand × 10^exponent ohms. parseResistance and bandsFor use the
// canonical form: significand 10..99 from 0.1 ohm up, 1..9 with exponent -2
// for 0.01 to 0.09 ohm, and 0 × 10^0 for zero. valueOf gives the reading of
// the rings as they stand (black brown orange is 1 × 10^3); equality does
// not care.
struct ResistorValue {
    std::int32_t significand = 0;    // 0..99
    std::int32_t exponent = 0;       // -2..7
    std::optional<Colour> tolerance; // Brown, Red, Gold or Silver, when given

    // Compares the value (10 × 10^2 equals 1 × 10^3) and the tolerance.
    friend bool operator==(const ResistorValue& a, const ResistorValue& b);
};

constexpr std::int64_t powerOfTen(int n) {
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// The value in hundredths of an ohm (4.7 k is 470000). Defined for
// significands 0..99 and exponents -2..7; -1 outside them.
std::int64_t hundredths(const ResistorValue& v);

// The canonical form of a value given in hundredths of an ohm; nothing when
// the rings cannot show it.
std::optional<ResistorValue> fromHundredths(std::int64_t h, std::optional<Colour> tolerance);

struct Bands {
    Colour first = Colour::Black, second = Colour::Black, multiplier = Colour::Black;
    std::optional<Colour> tolerance;
    bool operator==(const Bands&) const = default;
};

// The rings for a value as the reader or valueOf gives it. Ring 1 is
// black only for 0.01 to 0.09 ohm; zero is black black black. A value
// outside the rings' range gives black black black too.
Bands bandsFor(const ResistorValue& v);

// The picks that set the rings to a value: rings 1 to 3, and the tolerance
// ring when the value has a tolerance.
std::vector<Pick> picksFor(const ResistorValue& v);

// The rings' reading: codes 0-9, 0-9 and the multiplier code 0-7, 10 or 100
// (as in convert.h). Other codes read as zero.
ResistorValue valueOf(std::int32_t first, std::int32_t second, std::int32_t third,
                      std::optional<Colour> tolerance);

// The value text as the read-out shows it for the value: "4.7 k", ".47",
// "990 M", "" for zero; exactly what Convert writes for the same rings.
std::string readoutText(const ResistorValue& v, char decimalSeparator);

// The text Ctrl+C copies: "4.7 k OHM ±5%", ".47 OHM", "0 OHM ±5%" (zero is
// written "0" here, unlike the read-out).
std::string copyText(const ResistorValue& v, char decimalSeparator);

// IEC 60062 letter code with both significant digits: "4K7", "1K0", "10R",
// "R47", "R05", "100K", "990M", and the tolerance letter when there is one
// ("4K7J", "47KF"). Zero is "0R" with or without a tolerance.
std::string letterCode(const ResistorValue& v);
std::string letterCode(std::int32_t first, std::int32_t second, std::int32_t third,
                       Colour tolerance);

} // namespace ohmara
