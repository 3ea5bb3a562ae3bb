// SPDX-License-Identifier: MIT
#include "convert.h"

#include "core/persiantexts.h"
#include "format/formatfloat.h"

namespace ohmara {

// First, Second and Third are only defined here; Convert and SpokenResistance work from their
// arguments and never read them. Resistance is the one global that Convert writes.
std::int32_t First = 0;
std::int32_t Second = 0;
std::int32_t Third = 0;
std::string Resistance;

const std::string FormatString = "#.#";
const std::string FormatString2 = "#.##";

// 4, 7 and 2 give 47 × 100 = 4700, returned as 4.7 with " k"; 4, 7 and 100 give 0.47 with the
// two-decimal picture.
ScaledValue ScaleValue(std::int32_t F, std::int32_t S, std::int32_t T) {
    double res = F * 10 + S;
    if (T >= 9) { // the divisor codes 10 and 100
        res = res / T;
        return {res, res < 1 ? &FormatString2 : &FormatString, ""};
    }
    std::int32_t p = 1;
    for (std::int32_t i = 0; i < T; ++i) p *= 10;
    res = p * res;
    // The larger limit is tested first, since a value above 999999 also passes the test below: 10
    // × 100000 becomes 1 M, not 1000 k.
    if (res > 999999) return {res / 1000000, &FormatString, " M"};
    if (res > 999) return {res / 1000, &FormatString, " k"};
    return {res, &FormatString, ""};
}

void Convert(const std::int32_t& F, const std::int32_t& S, const std::int32_t& T) {
    const ScaledValue scaled = ScaleValue(F, S, T);
    Resistance = FormatFloat(*scaled.format, scaled.value) + scaled.unit;
}

std::string SpokenResistance(std::int32_t F, std::int32_t S, std::int32_t T) {
    const ScaledValue scaled = ScaleValue(F, S, T);
    // A required integer digit gives the 0 before the point and "0" for zero.
    const std::string format = "0" + scaled.format->substr(1);
    return FormatFloat(format, scaled.value, FormatSettings{}) +
           std::string(spokenUnit(scaled.unit));
}

} // namespace ohmara
