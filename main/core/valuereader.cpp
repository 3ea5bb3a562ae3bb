// SPDX-License-Identifier: MIT
#include "valuereader.h"

#include <algorithm>
#include <array>
#include <string>

namespace ohmara {

namespace {

// The text reduced to one byte per character: digits '0'-'9', '.' for
// every decimal mark, 'a'-'z' for Latin letters, ' ' for blanks, 'W' for the
// ohm sign, 'P' for ±, and + - / %. False for invalid UTF-8 and for any
// other character.
bool normalise(std::string_view in, std::string& out) {
    // Each character takes at least one byte and gives at most one, so this room is always enough.
    out.clear();
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const auto b = static_cast<unsigned char>(in[i]);
        std::size_t length = 1;
        // `least` is the smallest code point that needs the sequence's length. An ASCII byte is
        // its own code point and skips the checks below.
        char32_t cp = b, least = 0;
        if (b >= 0x80) {
            if ((b & 0xE0) == 0xC0) {
                length = 2, cp = b & 0x1Fu, least = 0x80;
            } else if ((b & 0xF0) == 0xE0) {
                length = 3, cp = b & 0x0Fu, least = 0x800;
            } else if ((b & 0xF8) == 0xF0) {
                length = 4, cp = b & 0x07u, least = 0x10000;
            } else {
                return false;
            }
            // Checked before the continuation bytes are read, so a sequence cut off by the end of
            // the text is refused and never read past the end.
            if (in.size() - i < length) return false;
            for (std::size_t k = 1; k < length; ++k) {
                const auto c = static_cast<unsigned char>(in[i + k]);
                if ((c & 0xC0) != 0x80) return false;
                // Each continuation byte adds six bits: E2 84 A6 starts with 2, becomes 0x84 and
                // then 0x2126, the ohm sign.
                cp = (cp << 6) | (c & 0x3Fu);
            }
            // Refuses overlong forms, values past the last code point and surrogates. C0 AF, for
            // example, would decode to 0x2F, below the 0x80 that two bytes require.
            if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        }
        // Moves on before the character is classified, because the branch for direction marks
        // skips the rest of the loop body and would otherwise meet the same mark forever.
        i += length;

        char sym = 0;
        if (cp >= U'0' && cp <= U'9') {
            sym = static_cast<char>(cp);
        } else if (cp >= U'\u06F0' && cp <= U'\u06F9') {
            sym = static_cast<char>('0' + (cp - U'\u06F0'));
        } else if (cp >= U'\u0660' && cp <= U'\u0669') {
            sym = static_cast<char>('0' + (cp - U'\u0660'));
        } else if (cp >= U'a' && cp <= U'z') {
            sym = static_cast<char>(cp);
        } else if (cp >= U'A' && cp <= U'Z') {
            // Folding the case makes "m" and "M" the same, and it leaves the capitals W and P free
            // as symbols that no typed letter can produce.
            sym = static_cast<char>(cp - U'A' + U'a');
        } else if (cp == U'.' || cp == U',' || cp == U'\u066B') {
            // A comma is never a thousands separator: "4,700" becomes 4.700 and so reads as 4.7.
            sym = '.';
        } else if (cp == U'\u03A9' || cp == U'\u2126' || cp == U'\u03C9') {
            sym = 'W';
        } else if (cp == U'\u00B1') {
            sym = 'P';
        } else if (cp == U'+' || cp == U'/' || cp == U'%') {
            sym = static_cast<char>(cp);
        } else if (cp == U'\u066A') { // Arabic percent sign
            sym = '%';
        } else if (cp == U'-' || cp == U'\u2212') {
            sym = '-';
        } else if (cp == U' ' || cp == U'\t' || cp == U'\n' || cp == U'\r' || cp == U'\u00A0' ||
                   (cp >= U'\u2000' && cp <= U'\u200A') || cp == U'\u202F' || cp == U'\u205F' ||
                   cp == U'\u3000') {
            // Blanks are kept, not dropped, so that "4 7" cannot turn into 47.
            sym = ' ';
        } else if (cp == U'\u200E' || cp == U'\u200F' || cp == U'\u061C' ||
                   (cp >= U'\u202A' && cp <= U'\u202E') || (cp >= U'\u2066' && cp <= U'\u2069') ||
                   cp == U'\uFEFF') {
            continue; // direction marks, which copied Persian text carries
        } else {
            return false;
        }
        out.push_back(sym);
    }
    return true;
}

// digits × 10^exponent; digits without leading or trailing zeros, so empty
// for zero. The exponent is bounded by the text's length.
struct Number {
    std::string digits;
    std::int64_t exponent = 0;
};

// Joins both parts into one whole number and makes up for the fraction in the exponent. For "4.70"
// with a shift of 3 the digits are "470" and the exponent is 3 - 2 = 1; stripping the trailing
// zero leaves "47" and 2, which is 4700.
Number makeNumber(std::string_view whole, std::string_view fraction, std::int64_t shift) {
    Number n;
    n.digits.reserve(whole.size() + fraction.size());
    n.digits.append(whole).append(fraction);
    n.exponent = shift - static_cast<std::int64_t>(fraction.size());
    const std::size_t first = n.digits.find_first_not_of('0');
    // Every zero ends up as the same empty number with exponent 0, whatever its shift or count of
    // zeros.
    if (first == std::string::npos) return Number{};
    const std::size_t last = n.digits.find_last_not_of('0');
    // Counts the trailing zeros while the string still has them, so this has to come before the
    // digits are cut.
    n.exponent += static_cast<std::int64_t>(n.digits.size() - 1 - last);
    n.digits = n.digits.substr(first, last + 1 - first);
    return n;
}

// A cursor over the normalised text. It holds a reference to the string and hands out views into
// it, so the string must outlive the reader and those views, and must not change meanwhile.
class Reader {
  public:
    explicit Reader(const std::string& s) : s_(s) {}

    // Past the end this gives '\0', which normalise() never puts out, so the loops over blanks,
    // digits and letters stop there without a check of their own.
    char peek(std::size_t k = 0) const { return pos_ + k < s_.size() ? s_[pos_ + k] : '\0'; }
    bool eat(char c) {
        if (peek() != c) return false;
        ++pos_;
        return true;
    }
    bool atEnd() const { return pos_ == s_.size(); }
    void blanks() {
        while (peek() == ' ') ++pos_;
    }
    std::string_view digits() {
        return run([](char c) { return c >= '0' && c <= '9'; });
    }
    std::string_view letters() { return run(isLetter); }

    static bool isLetter(char c) { return c >= 'a' && c <= 'z'; }

    // The functions below save this position and put it back to undo a partial read.
    std::size_t pos_ = 0;

  private:
    template <class Pred> std::string_view run(Pred pred) {
        const std::size_t start = pos_;
        while (pred(peek())) ++pos_;
        return std::string_view(s_).substr(start, pos_ - start);
    }

    const std::string& s_;
};

// [digits][. digits], at least one digit.
bool readNumber(Reader& r, Number& n) {
    // Either side of the mark may be missing: ".5" and "5." are numbers, a lone "." is not.
    const std::string_view whole = r.digits();
    std::string_view fraction;
    if (r.eat('.')) fraction = r.digits();
    if (whole.empty() && fraction.empty()) return false;
    n = makeNumber(whole, fraction, 0);
    return true;
}

bool isOhmWord(std::string_view w) { return w == "ohm" || w == "ohms"; }

// After a number or letter code: nothing, "ohm", "ohms" or the ohm sign.
bool readUnit(Reader& r) {
    // The unit is optional, so when none follows the blanks are given back and the result is still
    // true. Letters that are no unit give false and leave the reader behind them; the caller then
    // refuses the whole text.
    const std::size_t start = r.pos_;
    r.blanks();
    const std::string_view w = r.letters();
    if (isOhmWord(w) || (w.empty() && r.eat('W'))) return true;
    if (!w.empty()) return false;
    r.pos_ = start;
    return true;
}

// After a decimal number: an optional prefix and unit. Adds the prefix's
// power of ten to `exponent`.
bool readPrefixAndUnit(Reader& r, std::int64_t& exponent) {
    const std::size_t start = r.pos_;
    r.blanks();
    const std::string_view w = r.letters();
    if (w.empty()) {
        // No letters means no prefix; readUnit() starts again from the blanks and may still find
        // the ohm sign, as in "470 Ω".
        r.pos_ = start;
        return readUnit(r);
    }
    if (isOhmWord(w)) return true;
    struct Prefix {
        std::string_view name;
        int power;
        bool needsOhm; // "kil" only as in "kilohm"
    };
    // An entry counts only if it uses up the whole word, alone or with an ohm word behind it.
    // "kilohm" fails at "kilo", which leaves "hm", and matches at "kil", which leaves "ohm".
    static constexpr std::array<Prefix, 9> prefixes{{{"kilo", 3, false},
                                                     {"kil", 3, true},
                                                     {"k", 3, false},
                                                     {"mega", 6, false},
                                                     {"meg", 6, true},
                                                     {"m", 6, false},
                                                     {"giga", 9, false},
                                                     {"gig", 9, true},
                                                     {"g", 9, false}}};
    for (const Prefix& p : prefixes) {
        if (w.substr(0, p.name.size()) != p.name) continue;
        const std::string_view rest = w.substr(p.name.size());
        const bool bare = rest.empty() && !p.needsOhm;
        if (!bare && !isOhmWord(rest)) continue;
        exponent += p.power;
        // After a bare prefix the unit may still follow, as in "4.7 k OHM"; otherwise the word
        // already contained it.
        return bare ? readUnit(r) : true;
    }
    return false;
}

// The value of a letter code: [digits] R|K|M [digits], at least one digit,
// then an optional tolerance letter. Leaves the reader where it was when
// the text there is no letter code.
enum class CodeTolerance { None, Swatch, NoSwatch };

bool readLetterCode(Reader& r, Number& n, CodeTolerance& tolerance, Colour& colour) {
    const std::size_t start = r.pos_;
    const auto fail = [&] {
        r.pos_ = start;
        return false;
    };
    // The letter takes the place of the decimal mark: "4K7" gives "4", "7" and power 3, so
    // makeNumber() gets digits "47" with exponent 3 - 1 = 2, which is 4700.
    const std::string_view whole = r.digits();
    const char letter = r.peek();
    const int power = letter == 'r' ? 0 : letter == 'k' ? 3 : letter == 'm' ? 6 : -1;
    if (power < 0) return fail();
    ++r.pos_;
    const std::string_view fraction = r.digits();
    if (whole.empty() && fraction.empty()) return fail();
    tolerance = CodeTolerance::None;
    if (Reader::isLetter(r.peek())) {
        const char t = r.peek();
        ++r.pos_;
        // The text was lower-cased, and the lookup is given the capital letter.
        if (const auto c = toleranceForLetter(static_cast<char>(t - 'a' + 'A'))) {
            tolerance = CodeTolerance::Swatch;
            colour = *c;
        } else if (std::string_view("bcdelmnpwz").find(t) != std::string_view::npos) {
            tolerance = CodeTolerance::NoSwatch; // IEC letters of 0.005% to 30% and +80/-20%
        } else {
            return fail();
        }
    }
    const char next = r.peek();
    // The code has to end here; in "4K7J5" the digit after the tolerance letter rules it out.
    if (Reader::isLetter(next) || next == '.' || (next >= '0' && next <= '9')) return fail();
    n = makeNumber(whole, fraction, power);
    return true;
}

// 1, 2, 5 and 10 percent have a swatch.
std::optional<Colour> percentTolerance(const Number& percent) {
    // Trailing zeros are already in the exponent, so 5% is "5" with 0, "5.0%" is the same, and 10%
    // is "1" with 1. 0.5% has exponent -1 and 0% has no digits, so both stop here.
    if (percent.digits.size() != 1 || percent.exponent < 0 || percent.exponent > 1) {
        return std::nullopt;
    }
    return toleranceForPercent((percent.digits[0] - '0') * (percent.exponent == 1 ? 10 : 1));
}

Parsed refuse(Refusal why) { return Parsed{std::nullopt, why, std::nullopt}; }

// The number rounded half up at its second significant digit, or at the
// hundredths of an ohm where that comes first. The number is within the
// rings' range and has digits below the kept ones.
ResistorValue nearestShowable(const Number& n, std::optional<Colour> tolerance) {
    // For 4.749 k the digits are "4749" with exponent 0: top is 3, cut is 2 and two digits are
    // kept. For 0.015 top is -2, cut is held at -2 and one digit is kept.
    const std::int64_t top = n.exponent + static_cast<std::int64_t>(n.digits.size()) - 1;
    const std::int64_t cut = std::max<std::int64_t>(top - 1, -2);
    const auto kept = static_cast<std::size_t>(top - cut + 1); // 1 or 2, fewer than digits
    std::int64_t h = 0;
    for (std::size_t i = 0; i < kept; ++i) h = h * 10 + (n.digits[i] - '0');
    // The first dropped digit alone decides rounding half up. A carry needs no special case: 4K99
    // goes from 49 to 50, and 50 × 10^4 hundredths is 5 k.
    if (n.digits[kept] >= '5') ++h;
    h *= powerOfTen(static_cast<int>(cut + 2));
    // Dereferenced without a check, so callers must have refused values outside the range first.
    return *fromHundredths(h, tolerance);
}

} // namespace

// Reads from left to right: sign, number with prefix and unit, tolerance. The value is judged only
// once the whole text has been read, so malformed text is NotAValue even if its number is also out
// of range.
Parsed parseResistance(std::string_view utf8) {
    std::string s;
    if (!normalise(utf8, s)) return refuse(Refusal::NotAValue);
    Reader r(s);
    r.blanks();
    bool negative = false;
    if (r.eat('-')) {
        // A plus that begins "+/-" or "+-" is not a sign; it stays and makes the number below
        // fail.
        negative = true;
    } else if (r.peek() == '+' && r.peek(1) != '/' && r.peek(1) != '-') {
        r.eat('+');
    }
    r.blanks();

    Number n;
    CodeTolerance codeTolerance = CodeTolerance::None;
    Colour codeColour = Colour::Black;
    // Tried before the decimal form, which would stop after "4K" in "4K7" and take the 7 for a
    // tolerance.
    if (readLetterCode(r, n, codeTolerance, codeColour)) {
        if (!readUnit(r)) return refuse(Refusal::NotAValue);
    } else {
        if (!readNumber(r, n)) return refuse(Refusal::NotAValue);
        std::int64_t power = 0;
        if (!readPrefixAndUnit(r, power)) return refuse(Refusal::NotAValue);
        if (!n.digits.empty()) n.exponent += power;
    }

    std::optional<Colour> tolerance;
    bool toleranceWithoutSwatch = codeTolerance == CodeTolerance::NoSwatch;
    if (codeTolerance == CodeTolerance::Swatch) tolerance = codeColour;
    r.blanks();
    if (!r.atEnd() && codeTolerance == CodeTolerance::None) {
        if (!r.eat('P')) {
            // The mark before the percentage may be left out, but a lone plus or minus is not
            // skipped, so "+5%" after a value is refused.
            if (r.peek() == '+' && r.peek(1) == '/' && r.peek(2) == '-') {
                r.pos_ += 3;
            } else if (r.peek() == '+' && r.peek(1) == '-') {
                r.pos_ += 2;
            }
        }
        r.blanks();
        Number percent;
        if (!readNumber(r, percent)) return refuse(Refusal::NotAValue);
        r.blanks();
        if (!r.eat('%')) return refuse(Refusal::NotAValue);
        r.blanks();
        // A percentage without a swatch is only noted here, because the refusals for sign, size
        // and digits come first.
        tolerance = percentTolerance(percent);
        toleranceWithoutSwatch = !tolerance;
    }
    if (!r.atEnd()) return refuse(Refusal::NotAValue);

    // Zero is settled first: it has no leading digit to measure, and "-0" must not reach the
    // negative refusal.
    if (n.digits.empty()) {
        if (toleranceWithoutSwatch) return refuse(Refusal::NoToleranceSwatch);
        return Parsed{ResistorValue{0, 0, tolerance}, Refusal::None, std::nullopt};
    }
    if (negative) return refuse(Refusal::Negative);
    const auto count = static_cast<std::int64_t>(n.digits.size());
    const std::int64_t top = n.exponent + count - 1; // the leading digit's power of ten
    // 0.01 has its leading digit at -2 and passes; 0.009 has it at -3.
    if (top < -2) return refuse(Refusal::TooSmall);
    // 990 M itself has just the digits "99". With more digits, as in 995 M, it is refused and not
    // rounded, since a carry would leave the range.
    if (top > 8 || (top == 8 && count > 2 && n.digits.compare(0, 2, "99") == 0)) {
        return refuse(Refusal::TooLarge); // above 99 × 10^7
    }
    if (count > 2 || n.exponent < -2) {
        return Parsed{std::nullopt, Refusal::TooManyDigits, nearestShowable(n, tolerance)};
    }
    if (toleranceWithoutSwatch) return refuse(Refusal::NoToleranceSwatch);
    std::int64_t h = 0;
    for (char c : n.digits) h = h * 10 + (c - '0');
    // 4.7 k is "47" with exponent 2, so 47 × 10^4 = 470000 hundredths. 900 M gives 9 × 10^10,
    // which needs the 64-bit type.
    h *= powerOfTen(static_cast<int>(n.exponent + 2));
    return Parsed{fromHundredths(h, tolerance), Refusal::None, std::nullopt};
}

} // namespace ohmara
