// SPDX-License-Identifier: MIT
// What a reading of the rings means: its letter code, the range its
// tolerance allows, its standard series, the chip code of the same value and
// the reading from the other end.
#pragma once

#include "main/core/resistorvalue.h"

#include <optional>
#include <string>

namespace ohmara {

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

} // namespace ohmara
