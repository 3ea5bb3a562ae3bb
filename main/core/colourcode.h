// SPDX-License-Identifier: MIT
// The resistor colour code: what each colour means in each of the four rings.
// The window takes its codes and tolerance texts from here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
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

struct ColourCode {
    Colour colour;
    std::string_view name;    // as in the swatch names: "black", "gold"
    std::string_view persian; // the colour's Persian name, UTF-8
    // Band code in rings 1 to 3; -1 where the ring does not offer the colour.
    std::int32_t digit;         // rings 1 and 2
    std::int32_t multiplier;    // ring 3: power of ten 0-7, or the divisor 10 or 100
    std::string_view tolerance; // ring 4; empty where not offered
};

inline constexpr std::array<ColourCode, 12> kColourCodes{{
    {Colour::Black, "black", "سیاه", 0, 0, ""},
    {Colour::Brown, "brown", "قهوه\u200cای", 1, 1, "1%"},
    {Colour::Red, "red", "قرمز", 2, 2, "2%"},
    {Colour::Orange, "orange", "نارنجی", 3, 3, ""},
    {Colour::Yellow, "yellow", "زرد", 4, 4, ""},
    {Colour::Green, "green", "سبز", 5, 5, ""},
    {Colour::Blue, "blue", "آبی", 6, 6, ""},
    {Colour::Purple, "purple", "بنفش", 7, 7, ""},
    {Colour::Grey, "grey", "خاکستری", 8, -1, ""},
    {Colour::White, "white", "سفید", 9, -1, ""},
    {Colour::Gold, "gold", "طلایی", -1, 10, "5%"},
    {Colour::Silver, "silver", "نقره\u200cای", -1, 100, "10%"},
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
    return ring == Ring::Tolerance ? !colourCode(c).tolerance.empty()
                                   : bandCode(ring, c).has_value();
}

// What a colour means in a ring, for screen readers, with Latin numbers:
// "قرمز: × 100", "قهوه‌ای: 1", "طلایی: 5%". Empty when the ring does not
// offer the colour.
std::string colourMeaning(Ring ring, Colour c);

// The same for the eye: a left-to-right mark before the number keeps it
// where it belongs after the Persian word ("طلایی: ‎5%", not "%5").
std::string colourTip(Ring ring, Colour c);

// A ring's ordinal name with its role: "حلقهٔ سوم (ضریب)".
std::string ringName(Ring ring);

// A ring or swatch for screen readers: "حلقهٔ دوم (رقم دوم)، قرمز: 2".
std::string ringDescription(Ring ring, Colour c);
// And for the eye, as colourTip.
std::string ringTip(Ring ring, Colour c);

} // namespace ohmara
