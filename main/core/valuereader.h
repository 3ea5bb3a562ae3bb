// SPDX-License-Identifier: MIT
// Reading a value the user typed or pasted. Text is read without any
// floating point, so "4R7" is 4.7 and "4k02" is refused, never 4 or 4.02 k.
#pragma once

#include "main/core/resistorvalue.h"

#include <optional>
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

} // namespace ohmara
