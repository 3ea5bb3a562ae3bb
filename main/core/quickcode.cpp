// SPDX-License-Identifier: MIT
#include "quickcode.h"

#include "main/core/valuereader.h"

namespace ohmara {

namespace {

// Latin, Persian (U+06F0) and Arabic-Indic (U+0660) digits: a Persian
// keyboard layout types the second kind.
std::optional<std::int32_t> digitValue(char32_t c) {
    // Each script's ten digits are consecutive code points, so the distance from its zero is the
    // digit's value.
    for (char32_t zero : {U'0', U'\u06F0', U'\u0660'}) {
        if (c >= zero && c <= zero + 9) return static_cast<std::int32_t>(c - zero);
    }
    return std::nullopt;
}

// The letters of letter codes, and what the same keys type on the Persian
// layout (R ق, K ن, M پ).
char decimalLetter(char32_t c) {
    switch (c) {
    case U'r':
    case U'R':
    case U'\u0642':
        return 'R';
    case U'k':
    case U'K':
    case U'\u0646':
        return 'K';
    case U'm':
    case U'M':
    case U'\u067E':
        return 'M';
    default:
        // Zero means "no letter", the same convention as letter_, so callers can test the result
        // directly.
        return 0;
    }
}

} // namespace

std::optional<Pick> QuickCode::type(char32_t c) {
    if (const auto digit = digitValue(c)) {
        const auto colour = colourForCode(next_, *digit);
        // Leaves before next_ moves, so a refused digit can be followed by another try at the same
        // ring.
        if (!colour) return std::nullopt;
        const Pick pick{next_, *colour};
        next_ = next_ == Ring::First    ? Ring::Second
                : next_ == Ring::Second ? Ring::Third
                                        : Ring::First;
        return pick;
    }
    restart();
    if (c == U'g' || c == U'G') return Pick{Ring::Third, Colour::Gold};
    if (c == U's' || c == U'S') return Pick{Ring::Third, Colour::Silver};
    return std::nullopt;
}

// Forgets the typed code and what it asked for, but not next_; restart() resets both.
void QuickCode::startOver() {
    before_.clear();
    letter_ = 0;
    after_.clear();
    asked_ = {};
}

// The rings for a letter code, as far as they differ from what was asked.
std::vector<Pick> QuickCode::show(const std::string& code) {
    // Dereferences the parse result untested: callers must pass a code that has already parsed to
    // a value, as both calls in typeKey do.
    const Bands bands = bandsFor(*parseResistance(code).value);
    std::vector<Pick> picks;
    for (const Pick p : {Pick{Ring::First, bands.first}, Pick{Ring::Second, bands.second},
                         Pick{Ring::Third, bands.multiplier}}) {
        auto& asked = asked_[static_cast<std::size_t>(p.ring)];
        // Compares with what this code last asked for, not with what the window shows.
        if (asked == p.colour) continue;
        asked = p.colour;
        picks.push_back(p);
    }
    return picks;
}

std::vector<Pick> QuickCode::typeKey(char32_t c) {
    if (const auto digit = digitValue(c)) {
        const char d = static_cast<char>('0' + *digit);
        if (letter_) {
            // The longer code is tried before after_ changes. If it is refused, the restart clears
            // the letter and the same digit goes on below as the first of a new printed code.
            const std::string code = before_ + letter_ + after_ + d;
            if (parseResistance(code).value) {
                after_ += d;
                return show(code);
            }
            restart();
        }
        // The old digits are dropped only now, not after the third one, so that a letter typed
        // after a full code can still be tried with them.
        if (next_ == Ring::First) startOver();
        // Saved first, because type() moves next_ on when it accepts the digit.
        const Ring ring = next_;
        const auto pick = type(c);
        // A refused digit is not added to before_, which keeps the text in step with the rings.
        if (!pick) return {};
        before_ += d;
        asked_[static_cast<std::size_t>(ring)] = pick->colour;
        return {*pick};
    }
    if (const char letter = decimalLetter(c)) {
        if (!letter_ && !before_.empty()) {
            const std::string code = before_ + letter;
            if (parseResistance(code).value) {
                letter_ = letter;
                // Later digits extend the letter code, so the printed-code position goes back to
                // the start.
                next_ = Ring::First;
                return show(code);
            }
        }
        // Reached with no digits before the letter, with a letter already present, or when the
        // digits and letter don't parse. The letter then opens a new code, and no ring changes
        // until a digit follows.
        restart();
        letter_ = letter;
        return {};
    }
    // Clears the code before the pick, so the next digit goes to ring 1.
    restart();
    if (c == U'g' || c == U'G' || c == U'\u0644') return {Pick{Ring::Third, Colour::Gold}};
    if (c == U's' || c == U'S' || c == U'\u0633') return {Pick{Ring::Third, Colour::Silver}};
    return {};
}

} // namespace ohmara
