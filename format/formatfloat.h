// SPDX-License-Identifier: MIT
// Picture-format number formatting.
//
// A picture format is a short text in which "#" stands for an optional digit,
// "0" for a required digit and "." for the decimal separator; every other
// character is copied as it stands. "#.#" writes 4.7 as "4.7", 0.5 as ".5",
// 1000 as "1000" and 0 as the empty text.
//
// Digits come from the exact decimal expansion of the double, cut to 17
// significant digits (ties to even), then rounded to the format's decimals
// with a first dropped digit of 5 always rounding up. A value stored just
// below a decimal half (0.15 is 0.1499999999999999944...) is lifted to the
// next unit: 0.15 with "#.#" gives ".2", 2.675 with "#.##" gives "2.68".
//
// Nothing here depends on the C library's locale: the separators come only
// from the FormatSettings passed in (or DefaultFormatSettings).
//
// Inputs beyond plain one-section formats and finite values below 10^18
// have this behaviour, chosen to be simple and never to fail:
//  - An empty format, and any value of magnitude 10^18 or more, give the
//    value in general notation with 15 significant digits: plain digits for
//    magnitudes from 1e-5 up to below 1e15, otherwise a mantissa and "E" with
//    the exponent ("1E18", "1.5E-7").
//  - Only the first section counts: a ";" and everything after it is ignored.
//  - "," anywhere before the decimal point of the format turns on grouping
//    of the integer digits in threes with ThousandSeparator; a "," never
//    emits itself.
//  - Quotes and exponent markers ("E+", "e-") have no special meaning: they
//    are literal characters like any other.
//  - A second "." is a placeholder that takes no digit; a "." with no
//    placeholder after it adds no decimals.
//  - Negative values are formatted by magnitude; a "-" goes before the first
//    digit (or separator) written, unless every digit written is 0.
//  - NaN gives "NaN", infinities "Inf" and "-Inf".
//  - The result never exceeds 2 * format.size() + 32 bytes.
#pragma once

#include <string>
#include <string_view>

namespace ohmara {

struct FormatSettings {
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
};

// Process-wide settings used by the two-argument FormatFloat. Starts at "."
// and ","; GetFormatSettingsUTF8() (localesettings.h) fills it from the
// user's locale. Not synchronised: read and write it from one thread.
extern FormatSettings DefaultFormatSettings;

std::string FormatFloat(std::string_view format, double value);
std::string FormatFloat(std::string_view format, double value, const FormatSettings& settings);

} // namespace ohmara
