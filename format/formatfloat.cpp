// SPDX-License-Identifier: MIT
#include "formatfloat.h"

#include "decimaldigits.h"

#include <algorithm>
#include <cmath>

namespace ohmara {

// Turns a double into text under a picture of "#", "0", "." and ",". FormatFloat counts the
// picture's placeholders, rounds the value's decimal digits to the places they allow, lays them
// out as a blank-padded string, trims that string and then walks the picture and the string side
// by side. The steps depend on that order, since each one relies on the positions the one before
// it left. An empty picture or a very large value goes to generalNotation instead. The settings
// below serve calls that pass none of their own.
FormatSettings DefaultFormatSettings;

namespace {

// Below this limit a value has at most 18 integer digits.
constexpr double kPictureLimit = 1e18;

struct Placeholders {
    int leadingOptional = 0;
    int requiredInteger = 0;
    int requiredDecimals = 0;
    int optionalDecimals = 0;
    bool grouping = false;

    int decimalPlaces() const { return requiredDecimals + optionalDecimals; }
    int fieldWidth() const { return leadingOptional + requiredInteger + decimalPlaces(); }
};

bool isPlaceholder(char c) { return c == '#' || c == '0' || c == '.'; }

// Counts by position in the section. A "#" after a "0" in the integer part counts as required, and
// a "," matters only before the point: "#,##0.##" gives three optional and one required integer
// digit, two optional decimals and grouping.
Placeholders countPlaceholders(std::string_view section) {
    enum {
        IntegerOptional,
        IntegerRequired,
        FractionRequired,
        FractionOptional
    } state = IntegerOptional;
    Placeholders p;
    for (char c : section) {
        switch (state) {
        case IntegerOptional:
        case IntegerRequired:
            if (c == '#') {
                ++(state == IntegerOptional ? p.leadingOptional : p.requiredInteger);
            } else if (c == '0') {
                state = IntegerRequired;
                ++p.requiredInteger;
            } else if (c == '.') {
                state = FractionRequired;
            } else if (c == ',') {
                p.grouping = true;
            }
            break;
        case FractionRequired:
            if (c == '#') {
                state = FractionOptional;
                ++p.optionalDecimals;
            } else if (c == '0') {
                ++p.requiredDecimals;
            }
            break;
        case FractionOptional:
            if (c == '#') {
                ++p.optionalDecimals;
            } else if (c == '0') {
                // A "0" after optional decimals makes every "#" before it required.
                p.requiredDecimals += p.optionalDecimals + 1;
                p.optionalDecimals = 0;
                state = FractionRequired;
            }
            break;
        }
    }
    return p;
}

// The fixed-point text of the rounded value, filled on the left with blanks
// so that the format's placeholders line up with it character for character.
struct DigitString {
    std::string text;
    int pointPos = 0; // 1-based, as the trimming rules count
};

// Expects d already rounded to the picture's places. Under "#,##0.00", 4.7 becomes three blanks
// and "4.70" with pointPos 5. Without decimals there is no point in the text, and pointPos is one
// past its end.
DigitString buildDigitString(const Decimal& d, const Placeholders& p) {
    const int places = p.decimalPlaces();
    const int intLen = d.length == 0 || d.exponent <= 0 ? 1 : d.exponent;
    const int minLen = places > 0 ? p.fieldWidth() + 1 : p.fieldWidth();
    const int bodyLen = intLen + (places > 0 ? places + 1 : 0);
    const int pad = std::max(0, minLen - bodyLen);

    DigitString ds;
    std::string& s = ds.text;
    s.reserve(static_cast<size_t>(pad + bodyLen));
    s.append(static_cast<size_t>(pad), ' ');
    int used = 0; // digits of d consumed
    if (d.length == 0 || d.exponent <= 0) {
        s.push_back('0');
    } else {
        // Digits beyond length are zeros: rounding up cuts the run at the carry, and an 18-digit
        // integer has only 17 digits stored.
        for (int i = 0; i < d.exponent; ++i)
            s.push_back(used < d.length ? static_cast<char>('0' + d.at(used++)) : '0');
    }
    if (places > 0) {
        s.push_back('.');
        int written = 0;
        // A negative exponent counts the zeros between the point and the first digit; 0.05 has
        // one.
        if (d.length > 0 && d.exponent < 0) {
            for (; written < std::min(-d.exponent, places); ++written) s.push_back('0');
        }
        for (; written < places && used < d.length; ++written)
            s.push_back(static_cast<char>('0' + d.at(used++)));
        for (; written < places; ++written) s.push_back('0');
        ds.pointPos = static_cast<int>(s.size()) - places;
    } else {
        ds.pointPos = static_cast<int>(s.size()) + 1;
    }
    return ds;
}

void trim(DigitString& ds, const Placeholders& p, bool belowOne) {
    std::string& s = ds.text;
    auto at = [&s](int pos) -> char& { return s[static_cast<size_t>(pos - 1)]; };
    const auto len = [&s] { return static_cast<int>(s.size()); };

    // A zero before the point is dropped unless the format asks for it, and
    // unless rounding carried the value up to 1.
    if (belowOne && p.requiredInteger == 0 && ds.pointPos >= 2 && at(ds.pointPos - 1) == '0') {
        // The blank keeps later characters under their placeholders. With no integer placeholder,
        // as in ".##", the zero has none to line up with and must go altogether, taking pointPos
        // with it.
        if (p.leadingOptional > 0) {
            at(ds.pointPos - 1) = ' ';
        } else {
            s.erase(static_cast<size_t>(ds.pointPos - 2), 1);
            --ds.pointPos;
        }
    }
    // Stops at the first nonzero digit and at the required decimals. Without decimals the end lies
    // before pointPos, so integer zeros stay.
    for (int pos = len(); pos > ds.pointPos + p.requiredDecimals && at(pos) == '0'; --pos)
        at(pos) = ' ';
    // A point with no decimals left goes too: 5 under "0.##" prints "5".
    if (ds.pointPos < len() && at(ds.pointPos + 1) == ' ') at(ds.pointPos) = ' ';
    // Required integer places still blank become zeros, so 7 under "000" prints "007".
    for (int pos = std::max(1, ds.pointPos - p.requiredInteger); pos < ds.pointPos; ++pos) {
        if (at(pos) != ' ') break;
        at(pos) = '0';
    }
}

std::string assemble(std::string_view section, const DigitString& ds, const Placeholders& p,
                     bool negative, const FormatSettings& fs) {
    const std::string& s = ds.text;
    const int len = static_cast<int>(s.size());
    // Integer digits for which the picture has no placeholder. For 123.4 under "0.0" this is 2:
    // the first placeholder emits "12" ahead of its own "3", and k then lines up again.
    const int extraLeading = ds.pointPos - 1 - (p.leadingOptional + p.requiredInteger);
    // The sign depends on the rounded digits, so -0.001 under "0.00" prints "0.00". It waits for
    // the first character emitted, which puts it after any literal text in front of the number.
    bool signPending =
        negative && std::any_of(s.begin(), s.end(), [](char c) { return c >= '1' && c <= '9'; });

    std::string out;
    out.reserve(section.size() + 8);
    auto emit = [&](int pos) { // pos is 1-based
        const char c = s[static_cast<size_t>(pos - 1)];
        if (c == ' ') return;
        if (signPending) {
            out.push_back('-');
            signPending = false;
        }
        if (c == '.') {
            out.push_back(fs.DecimalSeparator);
            return;
        }
        out.push_back(c);
        // Negative for decimals and 0 for the units digit, so neither is followed by a separator.
        // In 1234567 the 1 has place 6 and the 4 has place 3, which gives "1,234,567" when the
        // separator is a comma.
        const int place = ds.pointPos - 1 - pos; // integer digits still to come
        if (p.grouping && place > 0 && place % 3 == 0) out.push_back(fs.ThousandSeparator);
    };

    int k = 1;
    bool first = true;
    for (char c : section) {
        if (isPlaceholder(c)) {
            if (first && extraLeading > 0) {
                for (int pos = 1; pos <= std::min(extraLeading, len); ++pos) emit(pos);
                k += extraLeading;
            }
            first = false;
            // A picture such as "0." has a placeholder for a point the text lacks; k is then past
            // the end.
            if (k <= len) emit(k);
            ++k;
        } else if (c != ',') {
            out.push_back(c);
        }
    }
    return out;
}

// Plain digits or mantissa-and-exponent, 15 significant digits, for values
// that no picture can hold and for the empty format.
std::string generalNotation(double value, const FormatSettings& fs) {
    constexpr int kPrecision = 15;
    Decimal d = significantDigits(std::fabs(value));
    std::string out;
    if (std::signbit(value) && d.length > 0) out.push_back('-');
    if (d.length == 0) return "0";
    // Rounding to 15 of the 17 digits drops binary noise: 0.30000000000000004 becomes "0.3" once
    // the trailing zeros are gone.
    roundHalfUp(d, kPrecision);
    while (d.length > 1 && d.at(d.length - 1) == 0) --d.length;

    const int sciExp = d.exponent - 1;
    auto digit = [&d](int i) { return static_cast<char>('0' + (i < d.length ? d.at(i) : 0)); };
    // Plain digits run from 0.00001 up to 15 integer digits; outside that, 1e15 prints as "1E15"
    // and 0.000001 as "1E-6".
    if (sciExp >= -5 && sciExp < kPrecision) {
        if (d.exponent <= 0) {
            out += '0';
            out += fs.DecimalSeparator;
            out.append(static_cast<size_t>(-d.exponent), '0');
            for (int i = 0; i < d.length; ++i) out += digit(i);
        } else {
            for (int i = 0; i < d.exponent; ++i) out += digit(i);
            if (d.length > d.exponent) {
                out += fs.DecimalSeparator;
                for (int i = d.exponent; i < d.length; ++i) out += digit(i);
            }
        }
    } else {
        out += digit(0);
        if (d.length > 1) {
            out += fs.DecimalSeparator;
            for (int i = 1; i < d.length; ++i) out += digit(i);
        }
        out += 'E';
        out += std::to_string(sciExp);
    }
    return out;
}

} // namespace

std::string FormatFloat(std::string_view format, double value) {
    return FormatFloat(format, value, DefaultFormatSettings);
}

std::string FormatFloat(std::string_view format, double value, const FormatSettings& settings) {
    const FormatSettings fs = settings; // read once: the caller may change the original
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";

    // Only the text before the first ";" is used, for negative values and zero as well.
    const std::string_view section = format.substr(0, format.find(';'));
    const double magnitude = std::fabs(value);
    if (section.empty() || magnitude >= kPictureLimit) return generalNotation(value, fs);

    const Placeholders p = countPlaceholders(section);
    Decimal d = significantDigits(magnitude);
    roundToDecimals(d, p.decimalPlaces());
    DigitString ds = buildDigitString(d, p);
    // Takes the magnitude from before rounding, so 0.999 under "#.00" still counts as below one;
    // trim then finds a 1, not a 0, before the point and leaves it.
    trim(ds, p, magnitude < 1);
    return assemble(section, ds, p, std::signbit(value), fs);
}

} // namespace ohmara
