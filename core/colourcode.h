// SPDX-License-Identifier: MIT
// The resistor colour code: what each colour means in each of the four rings.
// Every fact about a colour stands here once; the window, the reader, the
// details and the typed code take them from here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ohmara {

enum class Colour {
    Black,
    Brown,
    Red,
    Orange,
    Yellow,
    Green,
    Blue,
    Purple,
    Grey,
    White,
    Gold,
    Silver,
};

enum class Ring { First, Second, Third, Tolerance };

// A colour chosen for a ring, by a press, a key, a paste or a photo.
struct Pick {
    Ring ring;
    Colour colour;
    bool operator==(const Pick&) const = default;
};

struct ColourCode {
    Colour colour;
    std::string_view name; // as in the swatch names: "black", "gold"
    // Band code in rings 1 to 3; -1 where the ring does not offer the colour.
    std::int32_t digit;      // rings 1 and 2
    std::int32_t multiplier; // ring 3: power of ten 0-7, or the divisor 10 or 100
    // Ring 4, where offered: the read-out's text, the percent and the IEC
    // 60062 letter ("5%", 5, 'J'); otherwise "", 0 and 0.
    std::string_view tolerance;
    std::int32_t tolerancePercent;
    char toleranceLetter;
};

inline constexpr std::array<ColourCode, 12> kColourCodes{{
    {Colour::Black, "black", 0, 0, "", 0, 0},
    {Colour::Brown, "brown", 1, 1, "1%", 1, 'F'},
    {Colour::Red, "red", 2, 2, "2%", 2, 'G'},
    {Colour::Orange, "orange", 3, 3, "", 0, 0},
    {Colour::Yellow, "yellow", 4, 4, "", 0, 0},
    {Colour::Green, "green", 5, 5, "", 0, 0},
    {Colour::Blue, "blue", 6, 6, "", 0, 0},
    {Colour::Purple, "purple", 7, 7, "", 0, 0},
    {Colour::Grey, "grey", 8, -1, "", 0, 0},
    {Colour::White, "white", 9, -1, "", 0, 0},
    {Colour::Gold, "gold", -1, 10, "5%", 5, 'J'},
    {Colour::Silver, "silver", -1, 100, "10%", 10, 'K'},
}};

constexpr const ColourCode& colourCode(Colour c) { return kColourCodes[static_cast<size_t>(c)]; }

// The band code a colour stands for in rings 1 to 3; nothing for the
// tolerance ring and for colours the ring does not offer.
constexpr std::optional<std::int32_t> bandCode(Ring ring, Colour c) {
    const ColourCode& code = colourCode(c);
    const std::int32_t v = ring == Ring::Third       ? code.multiplier
                           : ring == Ring::Tolerance ? -1
                                                     : code.digit;
    return v < 0 ? std::nullopt : std::optional<std::int32_t>(v);
}

// Whether the ring offers the colour at all.
constexpr bool offers(Ring ring, Colour c) {
    return ring == Ring::Tolerance ? colourCode(c).tolerancePercent != 0
                                   : bandCode(ring, c).has_value();
}

// The colour that stands for a band code in rings 1 to 3; nothing for a
// code the ring does not offer (any int is safe).
constexpr std::optional<Colour> colourForCode(Ring ring, std::int32_t code) {
    for (const ColourCode& c : kColourCodes) {
        if (bandCode(ring, c.colour) == code) return c.colour;
    }
    return std::nullopt;
}

// The power of ten a multiplier code stands for: 0-7 for themselves, -1 for
// gold (10), -2 for silver (100); nothing for any other code.
constexpr std::optional<std::int32_t> multiplierExponent(std::int32_t code) {
    if (code >= 0 && code <= 7) return code;
    if (code == 10) return -1;
    if (code == 100) return -2;
    return std::nullopt;
}

// The multiplier ring's colour for a power of ten from -2 to 7.
constexpr Colour multiplierColour(std::int32_t exponent) {
    return exponent == -2   ? Colour::Silver
           : exponent == -1 ? Colour::Gold
                            : static_cast<Colour>(exponent); // Black is 0 ... Purple is 7
}

// The tolerance ring's colour for a percent or an IEC letter (upper case);
// nothing where the ring has no such colour.
constexpr std::optional<Colour> toleranceForPercent(std::int32_t percent) {
    for (const ColourCode& c : kColourCodes) {
        if (c.tolerancePercent != 0 && c.tolerancePercent == percent) return c.colour;
    }
    return std::nullopt;
}
constexpr std::optional<Colour> toleranceForLetter(char letter) {
    for (const ColourCode& c : kColourCodes) {
        if (c.toleranceLetter != 0 && c.toleranceLetter == letter) return c.colour;
    }
    return std::nullopt;
}

} // namespace ohmara
