// SPDX-License-Identifier: MIT
#include "localesettings.h"

#include "formatfloat.h"

#include <algorithm>

namespace ohmara {

namespace {

// Null until a lookup is installed; GetFormatSettingsUTF8() tests it before each call through it.
LocaleLookup* installedLookup = nullptr;

// The longest answer the locale call has room for, without its terminator.
constexpr std::size_t kMaxUnits = 3;

bool isSpaceUnit(char16_t u) {
    switch (u) {
    case 0x0020:
    case 0x00A0:
    case 0x2002:
    case 0x2003:
    case 0x2009:
    case 0x202F:
        return true;
    default:
        return false;
    }
}

char toByte(char16_t u, char fallback) {
    // ASCII goes first, so a plain space passes here unchanged and isSpaceUnit() below only
    // matters for the wider spaces, which all become ' '.
    if (u <= 0x7F) return static_cast<char>(u);
    if (isSpaceUnit(u)) return ' ';
    switch (u) {
    case 0x00B7:
        return '.';
    case 0x02D9:
    case 0x066C:
    case 0x2396:
        return '\'';
    case 0x066B: // Arabic decimal separator
        return ',';
    case 0x2014:
        return '-';
    default:
        return fallback;
    }
}

} // namespace

void SetLocaleLookup(LocaleLookup* lookup) { installedLookup = lookup; }

char separatorFromLocale(std::optional<std::u16string_view> answer, char fallback) {
    if (!answer) return fallback;
    std::u16string_view text = *answer;
    // Cut before measuring, so units after the terminator don't count towards kMaxUnits. Without a
    // terminator find() gives npos and substr() keeps the whole text.
    text = text.substr(0, text.find(u'\0'));
    if (text.empty() || text.size() > kMaxUnits) return fallback;
    // The search stops one unit short of the end, so picked can be dereferenced even when every
    // unit is a space: U+0020 U+066C gives an apostrophe, a lone U+00A0 gives ' '. The empty test
    // above makes end() - 1 valid.
    const auto picked = std::find_if_not(text.begin(), text.end() - 1, isSpaceUnit);
    return toByte(*picked, fallback);
}

void GetFormatSettingsUTF8() {
    auto ask = [](LocaleSymbol which, char fallback) {
        if (installedLookup == nullptr) return fallback;
        const auto answer = installedLookup->symbol(which);
        // The view points into answer, which lives until the lambda returns.
        return answer ? separatorFromLocale(std::u16string_view(*answer), fallback) : fallback;
    };
    DefaultFormatSettings.DecimalSeparator = ask(LocaleSymbol::Decimal, '.');
    DefaultFormatSettings.ThousandSeparator = ask(LocaleSymbol::Thousand, ',');
}

} // namespace ohmara
