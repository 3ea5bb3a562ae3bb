// SPDX-License-Identifier: MIT
// The Persian sentences of the window, in one place for whoever reviews
// them. What the photo reader's answers say is worded beside the reader
// (photo/phototexts.h), which knows its statuses and reasons.
//
// Numbers stay Latin. Texts for the eye put a left-to-right mark before a
// Latin number that follows Persian words, so that the bidi algorithm
// leaves it in place ("طلایی: ‎5%", not "%5"); texts for the ear
// (accessible names) never do, since a voice would read the mark.
#pragma once

#include "core/colourcode.h"

#include <optional>
#include <string>
#include <string_view>

namespace ohmara {

struct Parsed;
struct ReadingDetails;
struct ResistorValue;

// Before a Latin number that follows Persian words (displayed text only).
inline constexpr std::string_view kLeftToRightMark = "\u200E";
// After a Latin item that Persian punctuation follows.
inline constexpr std::string_view kRightToLeftMark = "\u200F";

// The colour's name: "قرمز", "قهوه‌ای".
std::string_view colourName(Colour c);

// What a colour means in a ring, for screen readers: "قرمز: × 100",
// "قهوه‌ای: 1", "طلایی: 5%". Empty when the ring does not offer the colour.
std::string colourMeaning(Ring ring, Colour c);
// The same for the eye, with the mark before the number.
std::string colourTip(Ring ring, Colour c);

// A ring's ordinal name with its role: "حلقهٔ سوم (ضریب)".
std::string ringName(Ring ring);
// A ring or swatch for screen readers: "حلقهٔ دوم (رقم دوم)، قرمز: 2".
std::string ringDescription(Ring ring, Colour c);
// And for the eye, as colourTip.
std::string ringTip(Ring ring, Colour c);

// The unit in words after a spoken value, for the read-out's unit text
// "", " k" or " M": " اُهم", " کیلو اُهم", " مگا اُهم".
std::string_view spokenUnit(std::string_view readoutUnit);

// Accessible names of the window's other parts.
std::string_view bodyName(); // the resistor's body
std::string_view leadName(); // each of its two leads
std::string_view logoName(); // the maker's logo, which opens the site
std::string linkName(std::string_view host);
std::string valueName(std::string_view spokenValue); // "مقدار مقاومت: 4.7 کیلو اُهم"
std::string toleranceName(std::string_view toleranceText); // "تلرانس: ‎±5%"

// Numbers in Persian sentences are written with "." and a 0 before it
// below 1, whatever the locale: a Persian reader takes "4,465" for a
// thousands group and ".4465" next to Persian words for a full stop. Units
// are words, for the voice as well.

// A value with its unit in words and its tolerance: "‎4.7 کیلو اُهم ‎±5%".
std::string valueInPersian(const ResistorValue& v);

// The details of a reading, one line each (joined by '\n'); the last line
// says a value can be typed or pasted.
std::string detailsInPersian(const ReadingDetails& d);

// How a number with one mark before three digits was read ("‎4,700 به‌صورت
// ‎4700 خوانده شد."); empty when `written` is.
std::string readAsInPersian(std::string_view written, std::string_view readAs);

// Why a text was refused; empty when it was not. The separator is no
// longer used: Persian sentences write "." whatever the locale.
std::string refusalInPersian(const Parsed& p, char decimalSeparator);
std::string refusalInPersian(const Parsed& p);

// The line shown while a value is typed: the text, then what it reads as or
// why not, how a lone mark was read, and the chip code's reading when Enter
// would take it.
std::string typedLineInPersian(std::string_view typed, const Parsed& p,
                               const std::optional<ResistorValue>& chipCode);

// A text for the eye made one for the ear: without direction marks.
std::string forTheEar(std::string_view text);

} // namespace ohmara
