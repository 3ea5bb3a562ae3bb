// SPDX-License-Identifier: MIT
#include "colourcode.h"

namespace ohmara {

namespace {

// Keeps a Latin number in place after Persian words in displayed text.
constexpr std::string_view kLeftToRightMark = "\u200E";

// The number part of a colour's meaning: "× 100", "1", "5%"; empty where the
// ring does not offer the colour.
std::string meaningNumber(Ring ring, Colour c) {
    const ColourCode& code = colourCode(c);
    if (ring == Ring::Tolerance) return std::string(code.tolerance);
    const auto band = bandCode(ring, c);
    if (!band) return {};
    if (ring != Ring::Third) return std::to_string(*band);
    if (*band >= 10) return "÷ " + std::to_string(*band);
    return "× 1" + std::string(static_cast<size_t>(*band), '0');
}

std::string meaning(Ring ring, Colour c, std::string_view beforeNumber) {
    const std::string number = meaningNumber(ring, c);
    if (number.empty()) return number;
    return std::string(colourCode(c).persian) + ": " + std::string(beforeNumber) + number;
}

} // namespace

std::string colourMeaning(Ring ring, Colour c) { return meaning(ring, c, ""); }
std::string colourTip(Ring ring, Colour c) { return meaning(ring, c, kLeftToRightMark); }

std::string ringName(Ring ring) {
    switch (ring) {
    case Ring::First:
        return "حلقهٔ اول (رقم اول)";
    case Ring::Second:
        return "حلقهٔ دوم (رقم دوم)";
    case Ring::Third:
        return "حلقهٔ سوم (ضریب)";
    case Ring::Tolerance:
        break;
    }
    return "حلقهٔ چهارم (تلرانس)";
}

std::string ringDescription(Ring ring, Colour c) {
    return ringName(ring) + "، " + colourMeaning(ring, c);
}

std::string ringTip(Ring ring, Colour c) { return ringName(ring) + "، " + colourTip(ring, c); }

} // namespace ohmara
