// SPDX-License-Identifier: MIT
// Reading a value the user typed or pasted. Text is read without any
// floating point, so "4R7" is 4.7 and "4k02" is refused, never 4 or 4.02 k.
#pragma once

#include "core/resistorvalue.h"

#include <optional>
#include <string>
#include <string_view>

namespace ohmara {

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
    // A number with a single "," or "." before exactly three digits reads
    // either way; how it was read: "4,700" and "4700", or "4.700" and "4.7".
    // Empty otherwise.
    std::string written, readAs;
};

// Reads a value typed or pasted by the user (UTF-8; any bytes are safe):
//  - letter codes, either case: the letter stands for the decimal point, R
//    for × 1, K × 1000, M × 10^6 ("4K7", "R47", "0R47", "470R", "K47" = 470,
//    "M47" = 470 k, "4m7" = 4.7 M: the code has no milli), with an optional
//    tolerance letter right after them: F 1%, G 2%, J 5%, K 10% ("4K7J",
//    and in "4K7K" the last K);
//  - a bare number is ohms ("470", "4700"); after it an optional prefix and
//    unit: k, kilo, M, mega, meg (before ohm), G, giga in any case; m and
//    milli for milliohms, but a single m only right before the unit ("mΩ",
//    "mohm", "milliohm"; "MΩ", "Mohm", "megohm", "2mega" are megohms, and so
//    is a bare "100m", as in the letter code); the unit ohm, ohms, U+03A9,
//    U+2126, or the Persian and Arabic words اهم، اُهم، اوم، أوم, with
//    کیلو، مگا، میلی (apart or joined: "کیلو اهم", "کیلواهم", "كيلو أوم");
//    then an optional tolerance: "±5%", "+/-5%", "+-5%", "5%", "5 %" (U+066A
//    counts as %);
//  - Latin, Persian (U+06F0) and Arabic-Indic (U+0660) digits. Digits are
//    grouped by threes with the locale's thousands symbol when that is ","
//    or "." ("4,700" and "10,000" under en_US, "4.700" under de_DE), and
//    always with an apostrophe or U+066C, after a first run of one to three
//    digits. Any other ".", "," or U+066B is the decimal mark, so Ohmara's
//    own read-out and copy text read back under every locale. A single mark
//    before exactly three digits is reported in `written` and `readAs`;
//  - blanks (also no-break and thin spaces, tabs, line breaks) around and
//    between the parts, not inside a number; direction marks are ignored;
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
// Runs in time linear in the text, without any limit on its length. The
// one-argument form takes the thousands symbol from DefaultFormatSettings;
// `groupSeparator` 0 groups only with an apostrophe or U+066C.
Parsed parseResistance(std::string_view utf8);
Parsed parseResistance(std::string_view utf8, char groupSeparator);

// The printed code of a chip resistor: three digits, two significant and
// the number of zeros ("472" is 4.7 k). Only where the same digits are not a
// value the rings show in ohms (so "470" and "100" give nothing) and the
// code's value is one they show; never applied without the user's word.
std::optional<ResistorValue> chipCodeReading(std::string_view utf8);

} // namespace ohmara
