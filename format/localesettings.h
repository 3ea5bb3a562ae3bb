// SPDX-License-Identifier: MIT
// The decimal and thousands separators from the user's locale.
//
// The locale is asked through LocaleLookup, which the desktop layer
// implements; the answer (UTF-16, as the desktop gives it) is reduced to the
// one byte that the formatter writes by separatorFromLocale().
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ohmara {

enum class LocaleSymbol { Decimal, Thousand };

class LocaleLookup {
  public:
    virtual ~LocaleLookup() = default;
    // The symbol's text, or nothing when the locale cannot be asked.
    virtual std::optional<std::u16string> symbol(LocaleSymbol which) = 0;
};

// The lookup GetFormatSettingsUTF8() asks; nullptr (the start) means every
// lookup fails, so the defaults "." and "," stay. The caller keeps ownership
// and must keep it alive while it is installed.
void SetLocaleLookup(LocaleLookup* lookup);

// One byte for a locale's answer. An absent or empty text, a text of more
// than three UTF-16 units, and a unit with no one-byte form give `fallback`.
// Of two or three units the first that is not a space (U+0020, U+00A0,
// U+2002, U+2003, U+2009, U+202F) is taken, else the last. The text ends at
// its first U+0000, as a zero-terminated answer would, so the result is
// never a NUL byte.
char separatorFromLocale(std::optional<std::u16string_view> answer, char fallback);

// Asks the installed lookup for both symbols and stores them in
// DefaultFormatSettings ("." and "," where the lookup gives nothing usable).
void GetFormatSettingsUTF8();

} // namespace ohmara
