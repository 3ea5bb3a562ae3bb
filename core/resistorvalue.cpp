// SPDX-License-Identifier: MIT
#include "resistorvalue.h"

#include "core/convert.h"
#include "format/formatfloat.h"

namespace ohmara {

namespace {

constexpr bool inRange(const ResistorValue& v) {
    return v.significand >= 0 && v.significand <= 99 && v.exponent >= -2 && v.exponent <= 7;
}

// Takes the enumerator's number as the digit, so the order of Colour matters here. Callers pass
// 0..9.
Colour digitColour(std::int64_t d) { return static_cast<Colour>(d); }

} // namespace

// Divides by ten until two digits are left, and refuses a value once a nonzero digit would be
// lost. 470000 becomes 47 after four steps, so 47 × 10^2; 12300 stops at 123 and gives nothing.
std::optional<ResistorValue> fromHundredths(std::int64_t h, std::optional<Colour> tolerance) {
    // Zero is answered first, as the loop would leave it with exponent -2 instead of the canonical
    // 0.
    if (h == 0) return ResistorValue{0, 0, tolerance};
    if (h < 0) return std::nullopt;
    std::int32_t exponent = -2;
    while (h >= 100) {
        if (h % 10 != 0) return std::nullopt;
        h /= 10;
        ++exponent;
    }
    if (exponent > 7) return std::nullopt;
    return ResistorValue{static_cast<std::int32_t>(h), exponent, tolerance};
}

// Both sides are brought to hundredths, so the split between significand and exponent does not
// count. Values out of range all become -1 and so compare equal when their tolerances match.
bool operator==(const ResistorValue& a, const ResistorValue& b) {
    return hundredths(a) == hundredths(b) && a.tolerance == b.tolerance;
}

std::int64_t hundredths(const ResistorValue& v) {
    if (!inRange(v)) return -1;
    // The largest result is 99 × 10^9, which needs the 64 bits that powerOfTen returns.
    return v.significand * powerOfTen(v.exponent + 2);
}

Bands bandsFor(const ResistorValue& v) {
    const auto canonical = fromHundredths(hundredths(v), v.tolerance);
    // A value out of range arrives here as -1 hundredths, which fromHundredths turns into nothing.
    if (!canonical || canonical->significand == 0) {
        return {Colour::Black, Colour::Black, Colour::Black, v.tolerance};
    }
    return {digitColour(canonical->significand / 10), digitColour(canonical->significand % 10),
            multiplierColour(canonical->exponent), v.tolerance};
}

std::vector<Pick> picksFor(const ResistorValue& v) {
    const Bands bands = bandsFor(v);
    std::vector<Pick> picks{
        {Ring::First, bands.first}, {Ring::Second, bands.second}, {Ring::Third, bands.multiplier}};
    if (bands.tolerance) picks.push_back({Ring::Tolerance, *bands.tolerance});
    return picks;
}

ResistorValue valueOf(std::int32_t first, std::int32_t second, std::int32_t third,
                      std::optional<Colour> tolerance) {
    const bool digits = first >= 0 && first <= 9 && second >= 0 && second <= 9;
    const auto exponent = multiplierExponent(third);
    // The tolerance is kept even when the other codes read as zero.
    if (!digits || !exponent) return ResistorValue{0, 0, tolerance};
    return ResistorValue{first * 10 + second, *exponent, tolerance};
}

std::string readoutText(const ResistorValue& v, char decimalSeparator) {
    // The rings' own codes through Convert's scaling, so the same text.
    const auto canonical = fromHundredths(hundredths(v), v.tolerance);
    if (!canonical || canonical->significand == 0) return "";
    // The canonical form makes 1 × 10^3 and 10 × 10^2 give the same text. The dereference relies
    // on ring 3 offering the colour of every canonical exponent.
    const ScaledValue s = ScaleValue(canonical->significand / 10, canonical->significand % 10,
                                     *bandCode(Ring::Third, multiplierColour(canonical->exponent)));
    return FormatFloat(*s.format, s.value, FormatSettings{decimalSeparator, ','}) + s.unit;
}

std::string copyText(const ResistorValue& v, char decimalSeparator) {
    const std::string number = readoutText(v, decimalSeparator);
    std::string text = number.empty() ? std::string("0") : number;
    text += " OHM";
    if (v.tolerance && offers(Ring::Tolerance, *v.tolerance)) {
        text += " ±";
        text += colourCode(*v.tolerance).tolerance;
    }
    return text;
}

std::string letterCode(const ResistorValue& v) {
    const std::int64_t h = hundredths(v);
    if (h <= 0) return "0R";
    // The limits are in hundredths of an ohm: 100 is one ohm, 100000 one kilo-ohm and 100000000
    // one megohm.
    const std::int64_t unit = h >= 100000000 ? 100000000 : h >= 100000 ? 100000 : 100;
    const char letter = unit == 100000000 ? 'M' : unit == 100000 ? 'K' : 'R';
    const std::int64_t whole = h / unit;
    // Both significant digits: one decimal after a single digit, two after
    // none ("1K0", "R05").
    const int decimals = whole == 0 ? 2 : whole < 10 ? 1 : 0;
    std::string code = whole == 0 ? "" : std::to_string(whole);
    code += letter;
    if (decimals > 0) {
        const std::int64_t step = unit / powerOfTen(decimals);
        // Adding the power of ten and dropping its leading 1 keeps zeros in front. For 0.05 ohm,
        // 100 + 5 gives "105" and then "05"; for 4.7 k, 10 + 7 gives "17" and then "7".
        code += std::to_string(powerOfTen(decimals) + (h % unit) / step).substr(1);
    }
    if (v.tolerance) {
        if (const char t = colourCode(*v.tolerance).toleranceLetter) code += t;
    }
    return code;
}

std::string letterCode(std::int32_t first, std::int32_t second, std::int32_t third,
                       Colour tolerance) {
    return letterCode(valueOf(first, second, third, tolerance));
}

} // namespace ohmara
