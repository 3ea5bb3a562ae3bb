// SPDX-License-Identifier: MIT
#include "valuereader.h"

#include "format/formatfloat.h"

#include <algorithm>
#include <array>
#include <string>

namespace ohmara {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Arabic-script letters, as Persian and Arabic unit words are written.
bool isArabicLetter(char32_t cp) {
    return (cp >= U'\u0621' && cp <= U'\u064A') || (cp >= U'\u066E' && cp <= U'\u06D3');
}

// Vowel signs and the non-joiner, which a word may carry or not.
bool isWordMark(char32_t cp) {
    return (cp >= U'\u064B' && cp <= U'\u065F') || cp == U'\u0670' || cp == U'\u200C';
}

// Arabic and Persian spellings of the same letter count as one.
char32_t foldLetter(char32_t cp) {
    switch (cp) {
    case U'\u064A': // Arabic yeh
    case U'\u0649': // alef maksura
        return U'\u06CC';
    case U'\u0643': // Arabic kaf
        return U'\u06A9';
    case U'\u0623': // alef with hamza above, below, madda
    case U'\u0625':
    case U'\u0622':
        return U'\u0627';
    case U'\u063A': // Arabic ghain, as in "ميغا"
        return U'\u06AF';
    default:
        return cp;
    }
}

// The Persian and Arabic unit words, spelt without vowel signs and with
// Persian letters, and the Latin words they stand for.
struct UnitWord {
    std::u32string_view word;
    std::string_view latin;
};
constexpr std::array<UnitWord, 12> kUnitWords{{
    {U"\u0627\u0647\u0645", "ohm"},                             // اهم
    {U"\u0627\u0648\u0645", "ohm"},                             // اوم
    {U"\u06A9\u06CC\u0644\u0648", "kilo"},                      // کیلو
    {U"\u06A9\u06CC\u0644\u0648\u0627\u0647\u0645", "kiloohm"}, // کیلواهم
    {U"\u06A9\u06CC\u0644\u0648\u0627\u0648\u0645", "kiloohm"}, // کیلواوم
    {U"\u0645\u06AF\u0627", "mega"},                            // مگا
    {U"\u0645\u06AF\u0627\u0627\u0647\u0645", "megaohm"},       // مگااهم
    {U"\u0645\u06CC\u06AF\u0627", "mega"},                      // میگا
    {U"\u0645\u06CC\u06AF\u0627\u0627\u0648\u0645", "megaohm"}, // ميغا أوم, written together
    {U"\u0645\u06CC\u0644\u06CC", "milli"},                     // میلی
    {U"\u0645\u06CC\u0644\u06CC\u0627\u0647\u0645", "milliohm"}, // میلی‌اهم
    {U"\u0645\u06CC\u0644\u06CC\u0627\u0648\u0645", "milliohm"},
}};

// Appends the Latin word for a unit word; false for any other word.
bool appendUnitWord(const std::u32string& word, std::string& out) {
    for (const UnitWord& w : kUnitWords) {
        if (w.word == word) {
            out.append(w.latin);
            return true;
        }
    }
    return false;
}

// The text reduced to one byte per character: digits '0'-'9'; '.' and ','
// as written, U+066B as '.', and '\'' for an apostrophe or U+066C (marks
// that only ever group digits); 'a'-'z' for Latin letters, except that a
// capital M stays 'M' (mega against milli); ' ' for blanks, 'W' for the ohm
// sign, 'P' for ±, and + - / %. Persian and Arabic unit words become their
// Latin words ("کیلو اهم" is "kilo ohm"). False for invalid UTF-8 and for
// any other character or word.
bool normalise(std::string_view in, std::string& out) {
    out.clear();
    out.reserve(in.size());
    std::u32string word;
    std::size_t i = 0;
    while (i < in.size()) {
        const auto b = static_cast<unsigned char>(in[i]);
        std::size_t length = 1;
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
            if (in.size() - i < length) return false;
            for (std::size_t k = 1; k < length; ++k) {
                const auto c = static_cast<unsigned char>(in[i + k]);
                if ((c & 0xC0) != 0x80) return false;
                cp = (cp << 6) | (c & 0x3Fu);
            }
            if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        }
        i += length;

        if (isArabicLetter(cp)) {
            word.push_back(foldLetter(cp));
            continue;
        }
        if (!word.empty() && isWordMark(cp)) continue;
        if (!word.empty()) {
            if (!appendUnitWord(word, out)) return false;
            word.clear();
        }

        char sym = 0;
        if (cp >= U'0' && cp <= U'9') {
            sym = static_cast<char>(cp);
        } else if (cp >= U'\u06F0' && cp <= U'\u06F9') {
            sym = static_cast<char>('0' + (cp - U'\u06F0'));
        } else if (cp >= U'\u0660' && cp <= U'\u0669') {
            sym = static_cast<char>('0' + (cp - U'\u0660'));
        } else if (cp >= U'a' && cp <= U'z') {
            sym = static_cast<char>(cp);
        } else if (cp == U'M') {
            sym = 'M';
        } else if (cp >= U'A' && cp <= U'Z') {
            sym = static_cast<char>(cp - U'A' + U'a');
        } else if (cp == U'.' || cp == U'\u066B') {
            sym = '.';
        } else if (cp == U',') {
            sym = ',';
        } else if (cp == U'\'' || cp == U'\u066C') {
            sym = '\'';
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
    return word.empty() || appendUnitWord(word, out);
}

// digits × 10^exponent; digits without leading or trailing zeros, so empty
// for zero. The exponent is bounded by the text's length.
struct Number {
    std::string digits;
    std::int64_t exponent = 0;
};

Number makeNumber(std::string_view whole, std::string_view fraction, std::int64_t shift) {
    Number n;
    n.digits.reserve(whole.size() + fraction.size());
    n.digits.append(whole).append(fraction);
    n.exponent = shift - static_cast<std::int64_t>(fraction.size());
    const std::size_t first = n.digits.find_first_not_of('0');
    if (first == std::string::npos) return Number{};
    const std::size_t last = n.digits.find_last_not_of('0');
    n.exponent += static_cast<std::int64_t>(n.digits.size() - 1 - last);
    n.digits = n.digits.substr(first, last + 1 - first);
    return n;
}

class Reader {
  public:
    explicit Reader(const std::string& s) : s_(s) {}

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
    std::string_view text(std::size_t from, std::size_t length) const {
        return std::string_view(s_).substr(from, length);
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || c == 'M'; }

    std::size_t pos_ = 0;

  private:
    template <class Pred> std::string_view run(Pred pred) {
        const std::size_t start = pos_;
        while (pred(peek())) ++pos_;
        return std::string_view(s_).substr(start, pos_ - start);
    }

    const std::string& s_;
};

// How a number with a single mark before exactly three digits was read.
struct ReadNote {
    std::string written, readAs;
};

// Writes a number's digits as a plain decimal, "." as its point: "4700", "4.7".
std::string plainDecimal(const Number& n) {
    if (n.digits.empty()) return "0";
    if (n.exponent >= 0) return n.digits + std::string(static_cast<std::size_t>(n.exponent), '0');
    const auto decimals = static_cast<std::size_t>(-n.exponent);
    std::string digits = n.digits;
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - decimals, ".");
    return digits;
}

// [digits][groups][mark digits], at least one digit. A group is `group` (the
// locale's thousands symbol, when it is "," or ".") or an apostrophe (also
// U+066C) before exactly three digits, after a first run of one to three
// digits: "4,700" and "10,000" under a "," locale, "4.700" under a "."
// one. Any other "." or "," is the decimal mark. `group` 0 reads no groups.
bool readNumber(Reader& r, Number& n, char group, ReadNote* note) {
    const std::size_t start = r.pos_;
    std::string whole(r.digits());
    const std::size_t firstRun = whole.size();
    const auto groupAhead = [&] {
        const char c = r.peek();
        if (c != '\'' && (c != group || (c != '.' && c != ','))) return false;
        return isDigit(r.peek(1)) && isDigit(r.peek(2)) && isDigit(r.peek(3)) &&
               !isDigit(r.peek(4));
    };
    std::size_t groups = 0;
    if (firstRun >= 1 && firstRun <= 3) {
        while (groupAhead()) {
            for (std::size_t k = 1; k <= 3; ++k) whole.push_back(r.peek(k));
            r.pos_ += 4;
            ++groups;
        }
    }
    if (r.peek() == '\'' || (groups > 0 && group != 0 && r.peek() == group)) return false;
    std::string_view fraction;
    bool point = false;
    if (r.peek() == '.' || r.peek() == ',') {
        ++r.pos_;
        fraction = r.digits();
        point = true;
    }
    if (whole.empty() && fraction.empty()) return false;
    n = makeNumber(whole, fraction, 0);
    // One mark before exactly three digits reads either way; say which.
    const bool oneMark = groups + (point ? 1 : 0) == 1;
    if (note && oneMark && firstRun > 0 && (groups == 1 || fraction.size() == 3) &&
        r.text(start, 1 + firstRun).back() != '\'') {
        *note = {std::string(r.text(start, r.pos_ - start)), plainDecimal(n)};
    }
    return true;
}

std::string lower(std::string_view w) {
    std::string out(w);
    for (char& c : out)
        if (c == 'M') c = 'm';
    return out;
}

bool isOhmWord(std::string_view w) {
    const std::string l = lower(w);
    return l == "ohm" || l == "ohms";
}

// After a number or letter code: nothing, "ohm", "ohms" or the ohm sign.
bool readUnit(Reader& r) {
    const std::size_t start = r.pos_;
    r.blanks();
    const std::string_view w = r.letters();
    if (isOhmWord(w) || (w.empty() && r.eat('W'))) return true;
    if (!w.empty()) return false;
    r.pos_ = start;
    return true;
}

// Whether a unit follows, without reading it.
bool unitAhead(const Reader& r) {
    Reader ahead = r;
    const std::size_t at = ahead.pos_;
    return readUnit(ahead) && ahead.pos_ != at;
}

// After a decimal number: an optional prefix and unit. Adds the prefix's
// power of ten to `exponent`. Words are read in any case, but a single m
// is milli right before a unit ("mΩ", "mohm") and mega otherwise, as in
// the letter code ("4.7m", "MΩ", "Mohm").
bool readPrefixAndUnit(Reader& r, std::int64_t& exponent) {
    const std::size_t start = r.pos_;
    r.blanks();
    const std::string_view w = r.letters();
    if (w.empty()) {
        r.pos_ = start;
        return readUnit(r);
    }
    if (isOhmWord(w)) return true;
    if (w == "m") {
        exponent += unitAhead(r) ? -3 : 6;
        return readUnit(r);
    }
    if (w.size() > 1 && (w[0] == 'm' || w[0] == 'M') && isOhmWord(w.substr(1))) {
        exponent += w[0] == 'm' ? -3 : 6;
        return true;
    }
    struct Prefix {
        std::string_view name;
        int power;
        bool needsOhm; // "kil" only as in "kilohm"
    };
    static constexpr std::array<Prefix, 10> prefixes{{{"kilo", 3, false},
                                                      {"kil", 3, true},
                                                      {"k", 3, false},
                                                      {"mega", 6, false},
                                                      {"meg", 6, true},
                                                      {"m", 6, false},
                                                      {"milli", -3, true},
                                                      {"giga", 9, false},
                                                      {"gig", 9, true},
                                                      {"g", 9, false}}};
    const std::string l = lower(w);
    for (const Prefix& p : prefixes) {
        if (std::string_view(l).substr(0, p.name.size()) != p.name) continue;
        const std::string_view rest = std::string_view(l).substr(p.name.size());
        const bool bare = rest.empty() && !p.needsOhm;
        if (!bare && !isOhmWord(rest)) continue;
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
    const int power = letter == 'r'                    ? 0
                      : letter == 'k'                  ? 3
                      : letter == 'm' || letter == 'M' ? 6
                                                       : -1;
    if (power < 0) return fail();
    ++r.pos_;
    const std::string_view fraction = r.digits();
    if (whole.empty() && fraction.empty()) return fail();
    // "100m" is the code's 100 M, but "100mΩ" is milliohms.
    if (letter == 'm' && fraction.empty() && !Reader::isLetter(r.peek()) && unitAhead(r))
        return fail();
    CodeTolerance codeTolerance = CodeTolerance::None;
    Colour codeColour = Colour::Black;
    if (Reader::isLetter(r.peek())) {
        const char t = lower(std::string(1, r.peek()))[0];
        ++r.pos_;
        if (const auto c = toleranceForLetter(static_cast<char>(t - 'a' + 'A'))) {
            codeTolerance = CodeTolerance::Swatch;
            codeColour = *c;
        } else if (std::string_view("bcdelmnpwz").find(t) != std::string_view::npos) {
            codeTolerance = CodeTolerance::NoSwatch; // IEC letters of 0.005% to 30% and +80/-20%
        } else {
            return fail();
        }
    }
    const char next = r.peek();
    if (Reader::isLetter(next) || next == '.' || next == ',' || next == '\'' || isDigit(next))
        return fail();
    n = makeNumber(whole, fraction, power);
    tolerance = codeTolerance;
    colour = codeColour;
    return true;
}

// 1, 2, 5 and 10 percent have a swatch.
std::optional<Colour> percentTolerance(const Number& percent) {
    if (percent.digits.size() != 1 || percent.exponent < 0 || percent.exponent > 1) {
        return std::nullopt;
    }
    return toleranceForPercent((percent.digits[0] - '0') * (percent.exponent == 1 ? 10 : 1));
}

Parsed refuse(Refusal why) { return Parsed{std::nullopt, why, std::nullopt, {}, {}}; }

// The number rounded half up at its second significant digit, or at the
// hundredths of an ohm where that comes first. The number is within the
// rings' range and has digits below the kept ones.
ResistorValue nearestShowable(const Number& n, std::optional<Colour> tolerance) {
    const std::int64_t top = n.exponent + static_cast<std::int64_t>(n.digits.size()) - 1;
    const std::int64_t cut = std::max<std::int64_t>(top - 1, -2);
    const auto kept = static_cast<std::size_t>(top - cut + 1); // 1 or 2, fewer than digits
    std::int64_t h = 0;
    for (std::size_t i = 0; i < kept; ++i) h = h * 10 + (n.digits[i] - '0');
    if (n.digits[kept] >= '5') ++h;
    h *= powerOfTen(static_cast<int>(cut + 2));
    return *fromHundredths(h, tolerance);
}

Parsed readValue(std::string_view utf8, char group, ReadNote& note) {
    std::string s;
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
    if (readLetterCode(r, n, codeTolerance, codeColour)) {
        if (!readUnit(r)) return refuse(Refusal::NotAValue);
    } else {
        if (!readNumber(r, n, group, &note)) return refuse(Refusal::NotAValue);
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
            if (r.peek() == '+' && r.peek(1) == '/' && r.peek(2) == '-') {
                r.pos_ += 3;
            } else if (r.peek() == '+' && r.peek(1) == '-') {
                r.pos_ += 2;
            }
        }
        r.blanks();
        Number percent;
        if (!readNumber(r, percent, 0, nullptr)) return refuse(Refusal::NotAValue);
        r.blanks();
        if (!r.eat('%')) return refuse(Refusal::NotAValue);
        r.blanks();
        tolerance = percentTolerance(percent);
        toleranceWithoutSwatch = !tolerance;
    }
    if (!r.atEnd()) return refuse(Refusal::NotAValue);

    if (n.digits.empty()) {
        if (toleranceWithoutSwatch) return refuse(Refusal::NoToleranceSwatch);
        return Parsed{ResistorValue{0, 0, tolerance}, Refusal::None, std::nullopt, {}, {}};
    }
    if (negative) return refuse(Refusal::Negative);
    const auto count = static_cast<std::int64_t>(n.digits.size());
    const std::int64_t top = n.exponent + count - 1; // the leading digit's power of ten
    if (top < -2) return refuse(Refusal::TooSmall);
    if (top > 8 || (top == 8 && count > 2 && n.digits.compare(0, 2, "99") == 0)) {
        return refuse(Refusal::TooLarge); // above 99 × 10^7
    }
    if (count > 2 || n.exponent < -2) {
        return Parsed{std::nullopt, Refusal::TooManyDigits, nearestShowable(n, tolerance), {}, {}};
    }
    if (toleranceWithoutSwatch) return refuse(Refusal::NoToleranceSwatch);
    std::int64_t h = 0;
    for (char c : n.digits) h = h * 10 + (c - '0');
    h *= powerOfTen(static_cast<int>(n.exponent + 2));
    return Parsed{fromHundredths(h, tolerance), Refusal::None, std::nullopt, {}, {}};
}

} // namespace

Parsed parseResistance(std::string_view utf8) {
    return parseResistance(utf8, DefaultFormatSettings.ThousandSeparator);
}

Parsed parseResistance(std::string_view utf8, char groupSeparator) {
    ReadNote note;
    Parsed parsed = readValue(utf8, groupSeparator, note);
    if (parsed.refusal != Refusal::NotAValue) {
        parsed.written = std::move(note.written);
        parsed.readAs = std::move(note.readAs);
    }
    return parsed;
}

std::optional<ResistorValue> chipCodeReading(std::string_view utf8) {
    std::string s;
    if (!normalise(utf8, s)) return std::nullopt;
    const std::size_t first = s.find_first_not_of(' ');
    const std::size_t last = s.find_last_not_of(' ');
    if (first == std::string::npos || last - first != 2) return std::nullopt;
    const std::string_view code = std::string_view(s).substr(first, 3);
    if (!std::all_of(code.begin(), code.end(), isDigit)) return std::nullopt;
    ReadNote unused;
    if (readValue(code, 0, unused).refusal != Refusal::TooManyDigits) return std::nullopt;
    const std::int32_t zeros = code[2] - '0';
    if (zeros > 7) return std::nullopt;
    return ResistorValue{(code[0] - '0') * 10 + (code[1] - '0'), zeros, std::nullopt};
}

} // namespace ohmara
