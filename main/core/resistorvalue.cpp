// SPDX-License-Identifier: MIT
#include "resistorvalue.h"

#include "format/formatfloat.h"

#include <algorithm>
#include <array>

namespace ohmara {

namespace {

// ---------------------------------------------------------------------------
// Values

constexpr std::int64_t pow10(int n) {
    // Returns 1 for n of zero. The callers pass at most 9 (exponent 7 plus 2 for hundredths), so
    // the product stays far inside 64 bits.
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// The span four rings can show. hundredths relies on this check before it computes a power of ten,
// so pow10 never sees a negative n from there.
constexpr bool inRange(const ResistorValue& v) {
    return v.significand >= 0 && v.significand <= 99 && v.exponent >= -2 && v.exponent <= 7;
}

// The canonical form of a value given in hundredths of an ohm; nothing when
// the rings cannot show it.
std::optional<ResistorValue> fromHundredths(std::int64_t h, std::optional<Colour> tolerance) {
    // Zero has to leave before the loop below, as it would otherwise come out with exponent -2
    // instead of the canonical 0.
    if (h == 0) return ResistorValue{0, 0, tolerance};
    if (h < 0) return std::nullopt;
    std::int32_t exponent = -2;
    while (h >= 100) {
        // A nonzero last digit here is a third significant digit, which the rings cannot hold.
        // 470000 (4.7 k) passes four times and ends as 47 with exponent 2; 47100 stops at 471.
        if (h % 10 != 0) return std::nullopt;
        h /= 10;
        ++exponent;
    }
    // Rejects anything above 99 × 10^7 ohms, the largest multiplier being 10^7.
    if (exponent > 7) return std::nullopt;
    return ResistorValue{static_cast<std::int32_t>(h), exponent, tolerance};
}

// Relies on the enum's first ten values standing in digit order, so d must be 0..9.
Colour digitColour(std::int64_t d) { return static_cast<Colour>(d); }

// The two negative exponents have colours of their own; from 0 up the exponent is itself the enum
// value.
Colour multiplierColour(std::int32_t exponent) {
    return exponent == -2   ? Colour::Silver
           : exponent == -1 ? Colour::Gold
                            : static_cast<Colour>(exponent); // Black is 0 ... Purple is 7
}

std::int32_t tolerancePercent(Colour c) {
    switch (c) {
    case Colour::Brown:
        return 1;
    case Colour::Red:
        return 2;
    case Colour::Gold:
        return 5;
    case Colour::Silver:
        return 10;
    // Any other colour counts as 0 percent, which makes describeReading give a range whose two
    // ends are equal.
    default:
        return 0;
    }
}

// Searches tolerancePercent backwards, so the percentages are kept in one place. Only the four
// listed colours are tried; the 0 that stands for "none" can therefore never match a colour.
std::optional<Colour> toleranceForPercent(std::int32_t percent) {
    for (Colour c : {Colour::Brown, Colour::Red, Colour::Gold, Colour::Silver}) {
        if (tolerancePercent(c) == percent) return c;
    }
    return std::nullopt;
}

char toleranceLetter(Colour c) {
    switch (c) {
    case Colour::Brown:
        return 'F';
    case Colour::Red:
        return 'G';
    case Colour::Gold:
        return 'J';
    case Colour::Silver:
        return 'K';
    // 0 means no letter; letterCode tests for it and then appends nothing.
    default:
        return 0;
    }
}

// A number written in ten-thousandths of `unit` ohms, with as many decimals
// as it needs. The division is of two integers that doubles hold exactly,
// so the formatter gets the double nearest the exact quotient and writes
// its digits back exactly.
std::string writeScaled(std::int64_t tenThousandths, std::int64_t unit, char separator) {
    if (tenThousandths == 0) return "0";
    const FormatSettings fs{separator, ','};
    return FormatFloat("#.####",
                       static_cast<double>(tenThousandths) / static_cast<double>(10000 * unit), fs);
}

// How a value is divided and what is written after it. The suffix carries its own leading blank,
// so callers append it directly.
struct Scale {
    std::int64_t unit; // 1, 1000 or 1000000 ohms
    const char* suffix;
};

// The read-out's scaling: whole values from 1000 up in k, from 1000000 up in
// M; fractions of an ohm never scaled.
Scale readoutScale(std::int64_t tenThousandths) {
    if (tenThousandths % 10000 != 0) return {1, ""};
    const std::int64_t ohms = tenThousandths / 10000;
    if (ohms > 999999) return {1000000, " M"};
    if (ohms > 999) return {1000, " k"};
    return {1, ""};
}

// A value in ten-thousandths of an ohm as the read-out would show it
// ("4.3 k", ".036", "1000 M"); zero is "0".
std::string writeLikeReadout(std::int64_t tenThousandths, char separator) {
    const Scale s = readoutScale(tenThousandths);
    // For 4.3 k the input is 43000000: unit 1000 gives 43000000 / 10000000 = 4.3, then " k". Zero
    // takes no suffix.
    return writeScaled(tenThousandths, s.unit, separator) + (tenThousandths ? s.suffix : "");
}

// ---------------------------------------------------------------------------
// Parsing

// The text reduced to one byte per character: digits '0'-'9', '.' for
// every decimal mark, 'a'-'z' for Latin letters, ' ' for blanks, 'W' for the
// ohm sign, 'P' for ±, and + - / %. False for invalid UTF-8 and for any
// other character.
bool normalise(std::string_view in, std::string& out) {
    out.clear();
    // Each input character yields at most one byte, so the output never outgrows the input.
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const auto b = static_cast<unsigned char>(in[i]);
        std::size_t length = 1;
        char32_t cp = b, least = 0;
        // Decodes one UTF-8 sequence. The lead byte sets the length, the first payload bits and
        // `least`, the smallest code point that needs that length.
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
            // A sequence cut off by the end of the text is refused before its missing bytes are
            // read.
            if (in.size() - i < length) return false;
            for (std::size_t k = 1; k < length; ++k) {
                const auto c = static_cast<unsigned char>(in[i + k]);
                if ((c & 0xC0) != 0x80) return false;
                cp = (cp << 6) | (c & 0x3Fu);
            }
            // Refuses overlong forms, surrogates and values past the Unicode range. The bytes C0
            // B1 decode to 0x31, the digit 1, but fall below the 0x80 a two-byte form must reach.
            if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        }
        // Advance before classifying: the direction marks below leave through `continue`, and the
        // loop would never end if the step came after them.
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
            sym = static_cast<char>(cp - U'A' + U'a');
        } else if (cp == U'.' || cp == U',' || cp == U'\u066B') {
            // Comma and point become the same mark, so "4,700" reads as 4.7 and not as four
            // thousand seven hundred.
            sym = '.';
        } else if (cp == U'\u03A9' || cp == U'\u2126' || cp == U'\u03C9') {
            // Capitals are free to serve as markers for the ohm sign and ±, because Latin letters
            // have all been folded to lower case above.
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

// Joins both digit runs and moves the decimal point into the exponent. "4.700" with shift 0 starts
// as 4700 × 10^-3; dropping two trailing zeros gives 47 × 10^-1. Trailing zeros must go, since
// parseResistance counts the remaining digits as significant.
Number makeNumber(std::string_view whole, std::string_view fraction, std::int64_t shift) {
    Number n;
    n.digits.reserve(whole.size() + fraction.size());
    n.digits.append(whole).append(fraction);
    n.exponent = shift - static_cast<std::int64_t>(fraction.size());
    const std::size_t first = n.digits.find_first_not_of('0');
    // All zeros, or no digits: the shift is dropped, so every spelling of zero gives the same
    // empty Number.
    if (first == std::string::npos) return Number{};
    const std::size_t last = n.digits.find_last_not_of('0');
    n.exponent += static_cast<std::int64_t>(n.digits.size() - 1 - last);
    n.digits = n.digits.substr(first, last + 1 - first);
    return n;
}

// A cursor over the normalised text. It keeps a reference, and the views it returns point into
// that same string, so the string must outlive both and stay unchanged.
class Reader {
  public:
    explicit Reader(const std::string& s) : s_(s) {}

    // Returns '\0' past the end. normalise never emits that character, so it matches no test in
    // the readers and stops every scan.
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

    // Public so that the read functions can save it and put it back when an attempt does not
    // match.
    std::size_t pos_ = 0;

  private:
    // Takes the longest run that satisfies the predicate, possibly an empty one; an empty result
    // leaves the position alone.
    template <class Pred> std::string_view run(Pred pred) {
        const std::size_t start = pos_;
        while (pred(peek())) ++pos_;
        return std::string_view(s_).substr(start, pos_ - start);
    }

    const std::string& s_;
};

// [digits][. digits], at least one digit.
bool readNumber(Reader& r, Number& n) {
    // Accepts ".5" and "5." but not a lone mark. On false the reader may already have moved, so
    // callers refuse the whole text instead of trying something else.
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
    const std::size_t start = r.pos_;
    r.blanks();
    const std::string_view w = r.letters();
    // The ohm sign is accepted only where no word was read.
    if (isOhmWord(w) || (w.empty() && r.eat('W'))) return true;
    // Any other word refuses the text. A tolerance letter must therefore touch its code: in "4k7
    // j" the j is read here and is no unit.
    if (!w.empty()) return false;
    // No unit is fine too; the blanks are given back as if nothing had been read.
    r.pos_ = start;
    return true;
}

// After a decimal number: an optional prefix and unit. Adds the prefix's
// power of ten to `exponent`.
bool readPrefixAndUnit(Reader& r, std::int64_t& exponent) {
    const std::size_t start = r.pos_;
    r.blanks();
    const std::string_view w = r.letters();
    // No letters at all: rewind and let readUnit look for the ohm sign or nothing.
    if (w.empty()) {
        r.pos_ = start;
        return readUnit(r);
    }
    if (isOhmWord(w)) return true;
    struct Prefix {
        std::string_view name;
        int power;
        bool needsOhm; // "kil" only as in "kilohm"
    };
    // A prefix counts only if the rest of the word is empty or an ohm word; otherwise the next
    // entry is tried. "kilohm" starts with "kilo", but "hm" is left over, so it fails there and
    // matches as "kil" plus "ohm". Giga has a use despite the 990 M limit: 0.5 G is 500 M.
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
        // A bare prefix may still be followed by a separate unit, as in "k ohm" or k with the ohm
        // sign, which readUnit handles. "kil" and "gig" alone do not qualify.
        const bool bare = rest.empty() && !p.needsOhm;
        if (!bare && !isOhmWord(rest)) continue;
        // Adds to what the caller passed in; parseResistance starts it at 0.
        exponent += p.power;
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
    const std::string_view whole = r.digits();
    const char letter = r.peek();
    // The letter both marks the decimal point and sets the power of ten. Anything else directly
    // after the digits, such as the point in "4.7k" or the blank in "4 k", means this is no letter
    // code.
    const int power = letter == 'r' ? 0 : letter == 'k' ? 3 : letter == 'm' ? 6 : -1;
    if (power < 0) return fail();
    ++r.pos_;
    const std::string_view fraction = r.digits();
    // A letter without a digit on either side is not a value.
    if (whole.empty() && fraction.empty()) return fail();
    tolerance = CodeTolerance::None;
    if (Reader::isLetter(r.peek())) {
        const char t = r.peek();
        ++r.pos_;
        if (const auto c = t == 'f'   ? std::optional(Colour::Brown)
                           : t == 'g' ? std::optional(Colour::Red)
                           : t == 'j' ? std::optional(Colour::Gold)
                           : t == 'k' ? std::optional(Colour::Silver)
                                      : std::nullopt) {
            tolerance = CodeTolerance::Swatch;
            colour = *c;
        } else if (std::string_view("bcdelmnpwz").find(t) != std::string_view::npos) {
            tolerance = CodeTolerance::NoSwatch; // IEC letters of 0.005% to 30% and +80/-20%
        } else {
            return fail();
        }
    }
    const char next = r.peek();
    // The code must end here; a mark, digit or further letter directly after it, as in "4k7.5",
    // means the text was not a letter code.
    if (Reader::isLetter(next) || next == '.' || (next >= '0' && next <= '9')) return fail();
    // Digits after the letter lower the exponent: "4k7" is digits 47 with 3 - 1 = 2, so 47 × 10^2.
    n = makeNumber(whole, fraction, power);
    return true;
}

// 1, 2, 5 and 10 percent have a swatch.
std::optional<Colour> percentTolerance(const Number& percent) {
    // The four percentages all reduce to one digit with exponent 0 or 1: 10% is 1 × 10^1. 0.5% has
    // exponent -1, 2.5% has two digits and 0% has none, so each of these is turned away here; 20%
    // gets through and fails the lookup.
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
    // The power of ten of the leading digit. `cut` is the power of the last digit kept, never
    // below the hundredths.
    const std::int64_t top = n.exponent + static_cast<std::int64_t>(n.digits.size()) - 1;
    const std::int64_t cut = std::max<std::int64_t>(top - 1, -2);
    const auto kept = static_cast<std::size_t>(top - cut + 1); // 1 or 2, fewer than digits
    std::int64_t h = 0;
    for (std::size_t i = 0; i < kept; ++i) h = h * 10 + (n.digits[i] - '0');
    // One digit decides the rounding. For 4.75 k the digits are 475: 47 is kept and the 5 makes it
    // 48. For 0.015 only the 1 is kept, and the 5 makes it 2 hundredths.
    if (n.digits[kept] >= '5') ++h;
    h *= pow10(static_cast<int>(cut + 2));
    // Always has a value: a carry such as 99 to 100 still has one significant digit, and
    // parseResistance has already refused everything above 990 M, so the carry cannot pass the
    // top.
    return *fromHundredths(h, tolerance);
}

// ---------------------------------------------------------------------------
// Describing

constexpr std::array<std::int32_t, 6> kE6{10, 15, 22, 33, 47, 68};
constexpr std::array<std::int32_t, 12> kE12{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
constexpr std::array<std::int32_t, 24> kE24{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                            33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};

template <std::size_t N> bool holds(const std::array<std::int32_t, N>& series, std::int64_t s) {
    return std::find(series.begin(), series.end(), s) != series.end();
}

constexpr std::string_view kLrm = "\u200E"; // before a Latin number after Persian words
constexpr std::string_view kRlm = "\u200F"; // after one that Persian punctuation follows

// Marks the start of a left-to-right item, so that digits, signs and unit letters keep their order
// inside Persian text.
std::string latin(std::string_view text) { return std::string(kLrm).append(text); }

// Latin items in Persian order: a right-to-left mark keeps each Persian
// comma with the Persian text, so the items read from the right.
std::string persianList(std::initializer_list<std::string_view> items, std::string_view last) {
    std::string out;
    std::size_t i = 0;
    for (std::string_view item : items) {
        if (i > 0) {
            // Before the final item comes the joining word (`last`) instead of a comma.
            if (i + 1 == items.size()) {
                out.append(" ").append(last).append(" ");
            } else {
                out.append(kRlm).append("، ");
            }
        }
        out += latin(item);
        ++i;
    }
    return out;
}

// The closing hint shared by detailsInPersian and the NotAValue refusal. It has no line break at
// its end.
std::string typeOrPaste() {
    return "می\u200cتوانید مقدار را تایپ یا جای\u200cگذاری کنید (" +
           persianList({"4k7", "470R", "2.2M"}, "یا") + ").";
}

} // namespace

// ---------------------------------------------------------------------------

bool operator==(const ResistorValue& a, const ResistorValue& b) {
    // Compares through hundredths because one resistance can have several forms; both 10 × 10^2
    // and 1 × 10^3 give 100000.
    return hundredths(a) == hundredths(b) && a.tolerance == b.tolerance;
}

std::int64_t hundredths(const ResistorValue& v) {
    // -1 marks a value outside the rings' range. fromHundredths turns it into nothing, and the
    // text functions treat it like zero through their `h <= 0` tests.
    if (!inRange(v)) return -1;
    return v.significand * pow10(v.exponent + 2);
}

Parsed parseResistance(std::string_view utf8) {
    std::string s;
    // From here on the readers see only the small alphabet normalise produces, so none of them
    // handles UTF-8 or capitals.
    if (!normalise(utf8, s)) return refuse(Refusal::NotAValue);
    Reader r(s);
    r.blanks();
    bool negative = false;
    if (r.eat('-')) {
        negative = true;
    } else if (r.peek() == '+' && r.peek(1) != '/' && r.peek(1) != '-') {
        r.eat('+');
    }
    r.blanks();

    Number n;
    CodeTolerance codeTolerance = CodeTolerance::None;
    Colour codeColour = Colour::Black;
    // Letter codes are tried first because the decimal reading would take "4k" from "4k7" and
    // leave the 7 behind. "4.7k" fails here at the point and is read as a decimal.
    if (readLetterCode(r, n, codeTolerance, codeColour)) {
        if (!readUnit(r)) return refuse(Refusal::NotAValue);
    } else {
        if (!readNumber(r, n)) return refuse(Refusal::NotAValue);
        std::int64_t power = 0;
        if (!readPrefixAndUnit(r, power)) return refuse(Refusal::NotAValue);
        // Zero keeps exponent 0 whatever its prefix.
        if (!n.digits.empty()) n.exponent += power;
    }

    std::optional<Colour> tolerance;
    bool toleranceWithoutSwatch = codeTolerance == CodeTolerance::NoSwatch;
    if (codeTolerance == CodeTolerance::Swatch) tolerance = codeColour;
    r.blanks();
    // A code that carried its own tolerance letter takes no second tolerance: "4k7j 5%" skips this
    // block and is refused by the end check below.
    if (!r.atEnd() && codeTolerance == CodeTolerance::None) {
        // The sign is optional: "5%", "+-5%", "+/-5%" and "±5%" all go on to the same number and
        // percent sign.
        if (!r.eat('P')) {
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
        tolerance = percentTolerance(percent);
        // Remembered, not refused at once, because faults of the value itself are reported first.
        toleranceWithoutSwatch = !tolerance;
    }
    if (!r.atEnd()) return refuse(Refusal::NotAValue);

    // Zero is settled before the sign and the range: it has no leading digit to measure, and "-0"
    // must be accepted.
    if (n.digits.empty()) {
        if (toleranceWithoutSwatch) return refuse(Refusal::NoToleranceSwatch);
        return Parsed{ResistorValue{0, 0, tolerance}, Refusal::None, std::nullopt};
    }
    if (negative) return refuse(Refusal::Negative);
    const auto count = static_cast<std::int64_t>(n.digits.size());
    const std::int64_t top = n.exponent + count - 1; // the leading digit's power of ten
    if (top < -2) return refuse(Refusal::TooSmall);
    // top 8 means hundreds of megohms. 990 M is digits 99 and passes; 991 M has three digits
    // starting with 99 and is too large. 985 M goes on to the next check, where it rounds to 990
    // M.
    if (top > 8 || (top == 8 && count > 2 && n.digits.compare(0, 2, "99") == 0)) {
        return refuse(Refusal::TooLarge); // above 99 × 10^7
    }
    // This comes before the swatch check, so a value with too many digits and an odd tolerance is
    // reported for its digits, and `nearest` then carries no tolerance.
    if (count > 2 || n.exponent < -2) {
        return Parsed{std::nullopt, Refusal::TooManyDigits, nearestShowable(n, tolerance)};
    }
    if (toleranceWithoutSwatch) return refuse(Refusal::NoToleranceSwatch);
    std::int64_t h = 0;
    for (char c : n.digits) h = h * 10 + (c - '0');
    // The checks above leave n.exponent in -2..8, so the power is never negative. For 4.7 k it is
    // 47 × 10^(2 + 2) = 470000.
    h *= pow10(static_cast<int>(n.exponent + 2));
    return Parsed{fromHundredths(h, tolerance), Refusal::None, std::nullopt};
}

Bands bandsFor(const ResistorValue& v) {
    // Makes the form canonical first, so 1 × 10^3 is shown as 10 × 10^2: brown, black, red. An
    // out-of-range value becomes nothing here and falls into the black branch.
    const auto canonical = fromHundredths(hundredths(v), v.tolerance);
    if (!canonical || canonical->significand == 0) {
        return {Colour::Black, Colour::Black, Colour::Black, v.tolerance};
    }
    // Below 0.1 ohm the significand is a single digit, so the division gives 0: 0.05 ohm has black
    // as its first ring and silver as its multiplier.
    return {digitColour(canonical->significand / 10), digitColour(canonical->significand % 10),
            multiplierColour(canonical->exponent), v.tolerance};
}

ResistorValue valueOf(std::int32_t first, std::int32_t second, std::int32_t third,
                      std::optional<Colour> tolerance) {
    const bool digits = first >= 0 && first <= 9 && second >= 0 && second <= 9;
    // Codes 10 and 100 are the gold and silver multipliers, × 0.1 and × 0.01; from 0 to 7 the code
    // is the exponent. 8 and 9 fail the range test and read as zero.
    const std::int32_t exponent = third == 10 ? -1 : third == 100 ? -2 : third;
    if (!digits || exponent < -2 || exponent > 7) return ResistorValue{0, 0, tolerance};
    return ResistorValue{first * 10 + second, exponent, tolerance};
}

std::string readoutText(const ResistorValue& v, char decimalSeparator) {
    const std::int64_t h = hundredths(v);
    if (h <= 0) return "";
    const FormatSettings fs{decimalSeparator, ','};
    // The same doubles as Convert's, so the same text: a fraction is the
    // double nearest the exact quotient however it was computed.
    if (h % 100 != 0) {
        const double x = static_cast<double>(h) / 100;
        // Two significant digits need two decimals below 1 ohm and one from 1 ohm up.
        return FormatFloat(x < 1 ? "#.##" : "#.#", x, fs);
    }
    const Scale s = readoutScale(h * 100);
    return FormatFloat("#.#", static_cast<double>(h / 100) / static_cast<double>(s.unit), fs) +
           s.suffix;
}

std::string copyText(const ResistorValue& v, char decimalSeparator) {
    std::string text = readoutText(v, decimalSeparator);
    // The read-out is empty for zero, but copied text needs a number; parseResistance reads "0
    // OHM" back as zero.
    if (text.empty()) text = "0";
    text += " OHM";
    if (v.tolerance && offers(Ring::Tolerance, *v.tolerance)) {
        text += " ±";
        text += colourCode(*v.tolerance).tolerance;
    }
    return text;
}

std::string letterCode(const ResistorValue& v) {
    const std::int64_t h = hundredths(v);
    // Returns before the tolerance letter is added.
    if (h <= 0) return "0R";
    // The thresholds are in hundredths: 100000000 is 1 M and 100000 is 1 k.
    const std::int64_t unit = h >= 100000000 ? 100000000 : h >= 100000 ? 100000 : 100;
    const char letter = unit == 100000000 ? 'M' : unit == 100000 ? 'K' : 'R';
    const std::int64_t whole = h / unit;
    // Both significant digits: one decimal after a single digit, two after
    // none ("1K0", "R05").
    const int decimals = whole == 0 ? 2 : whole < 10 ? 1 : 0;
    std::string code = whole == 0 ? "" : std::to_string(whole);
    code += letter;
    if (decimals > 0) {
        // Adding 10^decimals and cutting the first character keeps leading zeros. 4.7 k leaves
        // 70000 / 10000 = 7, so 17 gives "7"; 0.05 ohm leaves 5, so 105 gives "05".
        const std::int64_t step = unit / pow10(decimals);
        code += std::to_string(pow10(decimals) + (h % unit) / step).substr(1);
    }
    if (v.tolerance) {
        if (const char t = toleranceLetter(*v.tolerance)) code += t;
    }
    return code;
}

std::string letterCode(std::int32_t first, std::int32_t second, std::int32_t third,
                       Colour tolerance) {
    return letterCode(valueOf(first, second, third, tolerance));
}

ReadingDetails describeReading(std::int32_t first, std::int32_t second, std::int32_t third,
                               Colour tolerance, char decimalSeparator) {
    ReadingDetails d;
    const ResistorValue read = valueOf(first, second, third, tolerance);
    const std::int64_t h = hundredths(read);
    // Always has a value, since valueOf yields only what the rings can show. The detour makes it
    // canonical: black brown orange becomes 10 × 10^2.
    d.value = *fromHundredths(h, tolerance);
    d.decimalSeparator = decimalSeparator;
    d.letterCode = letterCode(d.value);

    // Ranges in ten-thousandths of an ohm: the largest value times the
    // largest tolerance is 99 × 10^7 × 10^4 × 1.1, far inside 64 bits.
    const std::int64_t value = h * 100;
    // Hundredths times percent is already in ten-thousandths. For 4.7 k ±5%, 470000 × 5 = 2350000
    // against a value of 47000000, so the ends are 44650000 and 49350000.
    const std::int64_t spread = h * tolerancePercent(tolerance);
    // The unit comes from the value itself, not from the ends, so 1 k ±5% starts at ".95 k" and
    // not at "950".
    const Scale scale = readoutScale(value);
    d.minimum = writeScaled(value - spread, scale.unit, decimalSeparator);
    d.maximum = writeScaled(value + spread, scale.unit, decimalSeparator);
    if (h > 0) {
        d.minimum += scale.suffix;
        d.maximum += scale.suffix;
    }

    if (h > 0) {
        // The two significant digits as 10..99, and what they are multiplied
        // by, in ten-thousandths of an ohm.
        std::int64_t s = value, step = 1;
        while (s >= 100) s /= 10, step *= 10;
        // Tried from the smallest series up: 47 is in all three and is reported as E6. Here s is
        // always 10..99; 0.05 ohm is 500, so s is 50 and step 10, and its neighbours are .047 and
        // .051.
        d.series = holds(kE6, s)    ? Series::E6
                   : holds(kE12, s) ? Series::E12
                   : holds(kE24, s) ? Series::E24
                                    : Series::None;
        if (d.series == Series::None) {
            // The first entry above s. Since s is at least 10, the first entry of the table, there
            // is always one before it; past 91 the search reaches the end and 100 stands in.
            const auto next = std::upper_bound(kE24.begin(), kE24.end(), s);
            const std::int64_t below = *std::prev(next);
            const std::int64_t above = next == kE24.end() ? 100 : *next;
            d.below = writeLikeReadout(below * step, decimalSeparator);
            d.above = writeLikeReadout(above * step, decimalSeparator);
            // Comparing squares keeps the ratio test in integers, without a root. For 45 between
            // 43 and 47 it is 2025 against 2021, so the upper one is nearer.
            d.belowIsNearer = s * s < below * above;
        }
    }

    if (h == 0) {
        // Zero has no significant digits for the steps below to take.
        d.chipCode = "000";
    } else if (h >= 1000) { // from 10 ohm: two digits and the number of zeros
        std::int64_t digits = h / 100, zeros = 0;
        while (digits >= 100) digits /= 10, ++zeros;
        // 4.7 k is 4700 ohms: two divisions leave 47 and count 2, giving "472". The count is at
        // most 7 (990 M), so the code always has three characters.
        d.chipCode = std::to_string(digits) + std::to_string(zeros);
    } else if (h >= 100) { // from 1 ohm: R for the decimal point
        d.chipCode = std::to_string(h / 100) + "R" + std::to_string(h % 100 / 10);
    } else {
        // 100 is added and its 1 cut off again to keep both decimals: 5 hundredths give "R05".
        d.chipCode = "R" + std::to_string(100 + h).substr(1);
    }

    // Ring 4's colour as ring 1, ring 3's as ring 2, ring 2's as the
    // multiplier, ring 1's as the tolerance.
    const Colour thirdColour = multiplierColour(third == 10 ? -1 : third == 100 ? -2 : third);
    const auto newFirst = bandCode(Ring::First, tolerance);
    const auto newSecond = bandCode(Ring::Second, thirdColour);
    const auto newThird = bandCode(Ring::Third, digitColour(second));
    const Colour newTolerance = digitColour(first);
    // One colour that its new ring does not offer is enough to rule out the reverse reading.
    if (newFirst && newSecond && newThird && offers(Ring::Tolerance, newTolerance)) {
        const ResistorValue reversed = valueOf(*newFirst, *newSecond, *newThird, newTolerance);
        // Brown black black brown is 10 ohm ±1% from either end, so nothing is stored for it.
        if (!(reversed == d.value)) {
            d.reversed = Bands{tolerance, thirdColour, digitColour(second), newTolerance};
            d.reversedText = copyText(reversed, decimalSeparator);
        }
    }
    return d;
}

std::string detailsInPersian(const ReadingDetails& d) {
    std::string text = "کد حرفی: " + latin(d.letterCode) + "\n";
    // Zero has neither a useful range nor a place in the series, so both lines are left out.
    if (hundredths(d.value) > 0) {
        text += "بازهٔ مجاز: " + latin(d.minimum) + " تا " + latin(d.maximum) + "\n";
        // Indexed by Series, so the order must follow the enum. The empty first entry is never
        // printed, as None takes the other branch.
        static constexpr std::array<std::string_view, 4> names{"", "E6", "E12", "E24"};
        if (d.series != Series::None) {
            text += "مقدار استاندارد سری " + latin(names[static_cast<std::size_t>(d.series)]) +
                    " است.\n";
        } else {
            const std::string& nearer = d.belowIsNearer ? d.below : d.above;
            text += "مقدار استاندارد سری " + latin("E24") + " نیست؛ نزدیک\u200cترین مقدارهای " +
                    latin("E24") + " پایین و بالای آن: " + latin(d.below) + " و " + latin(d.above) +
                    " (" + latin(nearer) + " نزدیک\u200cتر است).\n";
        }
    }
    text += "کد مقاومت " + latin("SMD") + " (نصب سطحی): " + latin(d.chipCode) + "\n";
    if (d.reversed) {
        text += "از سمت دیگر هم می\u200cتواند خوانده شود: " + latin(d.reversedText) + "\n";
    }
    return text + typeOrPaste();
}

std::string refusalInPersian(const Parsed& p, char decimalSeparator) {
    // Only the two refusals that print a decimal or a copied value depend on the separator.
    const std::string sep(1, decimalSeparator);
    switch (p.refusal) {
    // An accepted text gives an empty string, so the caller can show the result without checking
    // first.
    case Refusal::None:
        return "";
    case Refusal::NotAValue:
        return "این متن مقدار مقاومت نیست.\n" + typeOrPaste();
    case Refusal::TooManyDigits: {
        std::string text = "این مقدار رقم\u200cهای بیشتری از آن دارد که چهار حلقه نشان "
                           "می\u200cدهند و به مقاومتی با حلقه\u200cهای بیشتر نیاز دارد.";
        if (p.nearest) {
            text += "\nنزدیک\u200cترین مقداری که اینجا نشان داده می\u200cشود: " +
                    latin(copyText(*p.nearest, decimalSeparator));
        }
        return text;
    }
    case Refusal::TooSmall:
        return "کمتر از " + latin("0" + sep + "01") +
               " اُهم را با چهار حلقه نمی\u200cتوان نشان داد.";
    case Refusal::TooLarge:
        return "بیشتر از " + latin("990") + " مگا اُهم را با چهار حلقه نمی\u200cتوان نشان داد.";
    case Refusal::Negative:
        return "مقاومت منفی معنا ندارد.";
    case Refusal::NoToleranceSwatch:
        return "این تلرانس حلقهٔ رنگی ندارد؛ فقط " + persianList({"1%", "2%", "5%", "10%"}, "و") +
               ".";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

std::string refusalInPersian(const Parsed& p) {
    // The default separator is read at each call, so a later change to the global settings takes
    // effect.
    return refusalInPersian(p, DefaultFormatSettings.DecimalSeparator);
}

} // namespace ohmara
