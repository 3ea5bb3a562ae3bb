/*
 * Turns three band codes into display text and leaves it in the global Resistance, which each call
 * of Convert overwrites.
 */
#include "convert.h"

#include "format/formatfloat.h"

namespace ohmara {

std::int32_t First = 0;
std::int32_t Second = 0;
std::int32_t Third = 0;
std::string Resistance;

const std::string FormatString = "#.#";
const std::string FormatString2 = "#.##";

void Convert(const std::int32_t& F, const std::int32_t& S, const std::int32_t& T) {
    double res = F * 10 + S;
    if (T >= 9) { // the divisor codes 10 and 100
        res = res / T;
        // Codes 4, 7, 100 make 0.47, shown as ".47"; one decimal would round it to ".5".
        Resistance = FormatFloat(res < 1 ? FormatString2 : FormatString, res);
        return;
    }
    std::int32_t p = 1;
    for (std::int32_t i = 0; i < T; ++i) p *= 10;
    res = p * res;
    Resistance = FormatFloat(FormatString, res);
    // Codes 4, 7, 2 make 4700, rewritten as "4.7 k".
    if (res > 999999) {
        Resistance = FormatFloat(FormatString, res / 1000000) + " M";
    } else if (res > 999) {
        Resistance = FormatFloat(FormatString, res / 1000) + " k";
    }
}

} // namespace ohmara
