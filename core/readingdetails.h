// SPDX-License-Identifier: MIT
// What a reading of the rings means: its letter code, the range its
// tolerance allows, its standard series, the chip code of the same value and
// the reading from the other end.
#pragma once

#include "core/resistorvalue.h"

#include <optional>
#include <string>

namespace ohmara {

// The smallest of the IEC 60063 series E6, E12, E24 that holds the value.
enum class Series { None, E6, E12, E24 };

// An amount of ohms as the details write it, scaled as the read-out scales
// (whole values from 1000 up in kilo-ohms, from 10^6 up in megohms,
// fractions of an ohm never): its number with "." as the point and a 0
// before it below 1, whatever the locale, since it stands in Persian
// sentences ("0.4465", "4.465"); "0" for zero.
enum class Unit { Ohm, Kilo, Mega };
struct Amount {
    std::string number;
    Unit unit = Unit::Ohm;
    bool operator==(const Amount&) const = default;
};

struct ReadingDetails {
    ResistorValue value; // the reading, canonical, with its tolerance
    char decimalSeparator = '.';

    std::string letterCode; // "4K7J"; zero "0R"

    // The ends of the range the tolerance allows, both in the unit of the
    // read-out's value and with as many decimals as they need:
    // 4.7 k ±5% is 4.465 … 4.935 k, 1 k ±5% is 0.95 … 1.05 k,
    // 10 ±1% is 9.9 … 10.1 ohms. Zero gives 0 … 0 ohms.
    Amount minimum, maximum;

    // Series::None for zero and for values in none of E6, E12, E24. Then,
    // for values other than zero, `below` and `above` are the nearest E24
    // values on either side, each scaled as the read-out would scale it
    // (4.4 k: 4.3 k and 4.7 k; 95: 91 and 100 ohms; above 91 comes 10 of
    // the next decade, even past 990 M: 1000 M). `belowIsNearer` says which is
    // nearer by ratio (the series are spaced evenly by ratio): below when
    // value² < below × above. No two-digit value lies exactly between, so
    // there are no ties; 4.5 k, halfway in ohms between 4.3 k and 4.7 k, is
    // nearer to 4.7 k.
    Series series = Series::None;
    Amount below, above;
    bool belowIsNearer = false;

    // The printed code of a chip resistor of the same value: three digits
    // from 10 ohm up ("472", "100" for 10 ohm, "997" for 990 M), below that
    // R for the decimal point ("4R7", "1R0", "R47", "R05"); zero "000".
    std::string chipCode;

    // The same rings read from the other end (the tolerance ring as ring 1,
    // ring 1 as the tolerance ring), when every colour is one its new ring
    // offers and the reading differs: brown orange red red gives red red
    // orange brown. `reversedValue` is its value and tolerance,
    // `reversedText` its copy text ("22 k OHM ±1%").
    std::optional<Bands> reversed;
    std::optional<ResistorValue> reversedValue;
    std::string reversedText;
};

// The amount of a whole number of ten-thousandths of an ohm.
Amount amountOf(std::int64_t tenThousandths);

// Codes as for valueOf, any int; the tolerance colour is one the tolerance
// ring offers. The separator is the one the read-out uses, for the copy
// text of the other end's reading.
ReadingDetails describeReading(std::int32_t first, std::int32_t second, std::int32_t third,
                               Colour tolerance, char decimalSeparator);

} // namespace ohmara
