// SPDX-License-Identifier: MIT
// A resistance as the four rings show it, read from text and described.
//
// Values are exact: a significand of at most two digits times a power of
// ten, integers throughout. Text is read without any floating point, so
// "4R7" is 4.7 and "4k02" is refused, never 4 or 4.02 k.
#pragma once

#include "main/core/colourcode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ohmara {

// significand × 10^exponent ohms. parseResistance and bandsFor use the
// canonical form: significand 10..99 from 0.1 ohm up, 1..9 with exponent -2
// for 0.01 to 0.09 ohm, and 0 × 10^0 for zero. valueOf gives the reading of
// the rings as they stand (black brown orange is 1 × 10^3); equality does
// not care.
struct ResistorValue {
    std::int32_t significand = 0;    // 0..99
    std::int32_t exponent = 0;       // -2..7
    std::optional<Colour> tolerance; // Brown, Red, Gold or Silver, when given

    // Compares the value (10 × 10^2 equals 1 × 10^3) and the tolerance.
    friend bool operator==(const ResistorValue& a, const ResistorValue& b);
};

// The value in hundredths of an ohm (4.7 k is 470000). Defined for
// significands 0..99 and exponents -2..7.
std::int64_t hundredths(const ResistorValue& v);

struct Bands {
    Colour first = Colour::Black, second = Colour::Black, multiplier = Colour::Black;
    std::optional<Colour> tolerance;
    bool operator==(const Bands&) const = default;
};

enum class Refusal {
    None,
    NotAValue,
    TooManyDigits,
    TooSmall,
    TooLarge,
    Negative,
    NoToleranceSwatch
};

struct Parsed {
    std::optional<ResistorValue> value;   // when accepted
    Refusal refusal = Refusal::None;      // why not, when refused
    std::optional<ResistorValue> nearest; // TooManyDigits: the nearest value the window can show
};

// Reads a value typed or pasted by the user (UTF-8; any bytes are safe):
//  - letter codes, either case: the letter stands for the decimal point, R
//    for × 1, K × 1000, M × 10^6 ("4K7", "R47", "0R47", "470R", "K47" = 470,
//    "M47" = 470 k), with an optional tolerance letter right after them:
//    F 1%, G 2%, J 5%, K 10% ("4K7J", and in "4K7K" the last K);
//  - decimal numbers with an optional prefix (k, kilo, M, mega, G, giga, any
//    case: "m" is mega here) and unit (ohm, ohms, U+03A9, U+2126; "kohm",
//    "kilohm", "1 kiloohms"), then an optional tolerance: "±5%", "+/-5%",
//    "+-5%", "5%", "5 %" (U+066A counts as %);
//  - Latin, Persian (U+06F0) and Arabic-Indic (U+0660) digits; ".", "," and
//    U+066B are all the decimal mark (there is no digit grouping); blanks
//    (also no-break and thin spaces, tabs, line breaks) around and between
//    the parts, not inside a number; direction marks are ignored;
//  - Ohmara's own copy text: "4.7 k OHM ±5%", "4,7 k OHM ±5%", "0 OHM ±5%".
// The refusals, first match wins:
//  - NotAValue: anything else, including invalid UTF-8;
//  - Negative: a minus sign before a value other than zero ("-0" is zero);
//  - TooSmall, TooLarge: other than zero and below 0.01 ohm or above 990 M;
//  - TooManyDigits: more digits than four rings show, that is more than two
//    significant digits (trailing zeros do not count: "4.700k" is 4.7 k) or
//    a digit below the hundredths of an ohm ("0.015"). `nearest` is the value
//    rounded half up (away from zero) at the second significant digit, or at
//    the hundredths where that comes first: 4.75 k gives 4.8 k, 4.749 k
//    gives 4.7 k, 4K99 gives 5 k, 0.015 gives 0.02. It keeps the tolerance
//    when that has a swatch;
//  - NoToleranceSwatch: a tolerance other than 1, 2, 5 or 10% (20%, 0.5%,
//    or a tolerance letter such as M, D, B).
// Runs in time linear in the text, without any limit on its length.
Parsed parseResistance(std::string_view utf8);

// The rings for a value as parseResistance or valueOf gives it. Ring 1 is
// black only for 0.01 to 0.09 ohm; zero is black black black. A value
// outside the rings' range gives black black black too.
Bands bandsFor(const ResistorValue& v);

// The rings' reading: codes 0-9, 0-9 and the multiplier code 0-7, 10 or 100
// (as in convert.h). Other codes read as zero.
ResistorValue valueOf(std::int32_t first, std::int32_t second, std::int32_t third,
                      std::optional<Colour> tolerance);

// The value text as the read-out shows it for the value: "4.7 k", ".47",
// "990 M", "" for zero; exactly what Convert writes for the same rings.
std::string readoutText(const ResistorValue& v, char decimalSeparator);

// The text Ctrl+C copies: "4.7 k OHM ±5%", ".47 OHM", "0 OHM ±5%" (zero is
// written "0" here, unlike the read-out).
std::string copyText(const ResistorValue& v, char decimalSeparator);

// IEC 60062 letter code with both significant digits: "4K7", "1K0", "10R",
// "R47", "R05", "100K", "990M", and the tolerance letter when there is one
// ("4K7J", "47KF"). Zero is "0R" with or without a tolerance.
std::string letterCode(const ResistorValue& v);
std::string letterCode(std::int32_t first, std::int32_t second, std::int32_t third,
                       Colour tolerance);

// The smallest of the IEC 60063 series E6, E12, E24 that holds the value.
enum class Series { None, E6, E12, E24 };

struct ReadingDetails {
    ResistorValue value; // the reading, canonical, with its tolerance
    char decimalSeparator = '.';

    std::string letterCode; // "4K7J"; zero "0R"

    // The ends of the range the tolerance allows, both in the unit of the
    // read-out's value and with as many decimals as they need:
    // 4.7 k ±5% is "4.465 k" … "4.935 k", 1 k ±5% is ".95 k" … "1.05 k",
    // 10 ±1% is "9.9" … "10.1". Zero gives "0" … "0".
    std::string minimum, maximum;

    // Series::None for zero and for values in none of E6, E12, E24. Then,
    // for values other than zero, `below` and `above` are the nearest E24
    // values on either side, each written as the read-out would show it
    // (4.4 k: "4.3 k" and "4.7 k"; 95: "91" and "100"; above 91 comes 10 of
    // the next decade, even past 990 M). `belowIsNearer` says which is
    // nearer by ratio (the series are spaced evenly by ratio): below when
    // value² < below × above. No two-digit value lies exactly between, so
    // there are no ties; 4.5 k, halfway in ohms between 4.3 k and 4.7 k, is
    // nearer to 4.7 k.
    Series series = Series::None;
    std::string below, above;
    bool belowIsNearer = false;

    // The printed code of a chip resistor of the same value: three digits
    // from 10 ohm up ("472", "100" for 10 ohm, "997" for 990 M), below that
    // R for the decimal point ("4R7", "1R0", "R47", "R05"); zero "000".
    std::string chipCode;

    // The same rings read from the other end (the tolerance ring as ring 1,
    // ring 1 as the tolerance ring), when every colour is one its new ring
    // offers and the reading differs: brown orange red red gives red red
    // orange brown. `reversedText` is its copy text ("22 k OHM ±1%").
    std::optional<Bands> reversed;
    std::string reversedText;
};

// Codes as for valueOf; the tolerance colour is one the tolerance ring
// offers. The separator is the one the read-out uses.
ReadingDetails describeReading(std::int32_t first, std::int32_t second, std::int32_t third,
                               Colour tolerance, char decimalSeparator);

// The details in Persian for the window, one line each (joined by '\n'),
// numbers Latin with U+200E before each number that follows Persian words;
// the last line says a value can be typed or pasted.
std::string detailsInPersian(const ReadingDetails& d);

// Why a text was refused, in Persian; empty when it was not. Numbers are
// written with the given decimal separator, or DefaultFormatSettings'.
std::string refusalInPersian(const Parsed& p, char decimalSeparator);
std::string refusalInPersian(const Parsed& p);

} // namespace ohmara
