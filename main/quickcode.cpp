/*
 * Turns typed characters into ring picks, one at a time: a digit's colour is looked up for the
 * ring that is due, and that ring is remembered between calls.
 */
#include "quickcode.h"

namespace ohmara {

namespace {

// Latin, Persian (U+06F0) and Arabic-Indic (U+0660) digits: a Persian
// keyboard layout types the second kind.
std::optional<std::int32_t> digitValue(char32_t c) {
    for (char32_t zero : {U'0', U'\u06F0', U'\u0660'}) {
        if (c >= zero && c <= zero + 9) return static_cast<std::int32_t>(c - zero);
    }
    return std::nullopt;
}

// Searches bandCode() backwards; empty when no colour has this code in the ring.
std::optional<Colour> colourFor(Ring ring, std::int32_t code) {
    for (const ColourCode& c : kColourCodes) {
        if (bandCode(ring, c.colour) == code) return c.colour;
    }
    return std::nullopt;
}

} // namespace

std::optional<Pick> QuickCode::type(char32_t c) {
    if (const auto digit = digitValue(c)) {
        const auto colour = colourFor(next_, *digit);
        if (!colour) return std::nullopt;
        const Pick pick{next_, *colour};
        // Reached only after a valid pick; the tolerance ring is never due.
        next_ = next_ == Ring::First    ? Ring::Second
                : next_ == Ring::Second ? Ring::Third
                                        : Ring::First;
        return pick;
    }
    // Also done for G and S, so the digit after them sets ring 1.
    restart();
    if (c == U'g' || c == U'G') return Pick{Ring::Third, Colour::Gold};
    if (c == U's' || c == U'S') return Pick{Ring::Third, Colour::Silver};
    return std::nullopt;
}

} // namespace ohmara
