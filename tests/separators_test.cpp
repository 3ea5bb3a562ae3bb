// SPDX-License-Identifier: MIT
// The locale's decimal and thousands symbols reach the formatter as one
// byte each, through a lookup the test injects; failed or odd answers
// give the defaults.
#include "format/formatfloat.h"
#include "format/localesettings.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

using ohmara::LocaleSymbol;
using ohmara::separatorFromLocale;

namespace {

// Checks how a locale's answer in UTF-16 units becomes a separator, first on separatorFromLocale
// alone and then through the stored settings. The table and the sweep over single units call the
// function directly with a fallback byte. The fixture's tests run GetFormatSettingsUTF8, with or
// without a FakeLookup set beforehand, and read the shared DefaultFormatSettings, which
// FormatFloat follows too.
struct SeparatorRow {
    const char* name;
    // No value means that the lookup failed, which is a different case from an empty answer.
    std::optional<std::u16string> answer;
    char decimal; // with "." as the fallback
};

void PrintTo(const SeparatorRow& r, std::ostream* os) { *os << r.name; }

class SeparatorFromLocale : public testing::TestWithParam<SeparatorRow> {};

TEST_P(SeparatorFromLocale, PicksOneByte) {
    const SeparatorRow& r = GetParam();
    // The view points into the row's own string, which outlives the call.
    const auto view = r.answer ? std::optional<std::u16string_view>(*r.answer) : std::nullopt;
    EXPECT_EQ(separatorFromLocale(view, '.'), r.decimal);
}

// Up to three units are read and the first that is not a space wins, so " ab" gives 'a'; four
// units give the fallback. The row with a NUL passes its length, as the literal would otherwise
// end before the comma.
INSTANTIATE_TEST_SUITE_P(
    Table, SeparatorFromLocale,
    testing::Values(
        SeparatorRow{"Point", u".", '.'}, SeparatorRow{"Comma", u",", ','},
        SeparatorRow{"ArabicDecimal", u"\u066B", ','}, SeparatorRow{"MiddleDot", u"\u00B7", '.'},
        SeparatorRow{"NoBreakSpace", u"\u00A0", ' '}, SeparatorRow{"BlankThenComma", u" ,", ','},
        SeparatorRow{"UnmappedUnit", u"\u00E9", '.'},
        SeparatorRow{"LookupFails", std::nullopt, '.'}, SeparatorRow{"Empty", u"", '.'},
        SeparatorRow{"FourUnitsTooLong", u"abcd", '.'},
        SeparatorRow{"ThreeUnitsFirstNonSpace", u"\u2009\u202F;", ';'},
        SeparatorRow{"AllSpacesTakesLast", u"\u2002\u2003", ' '},
        SeparatorRow{"FirstNonSpaceWins", u" ab", 'a'}, SeparatorRow{"SpaceAlone", u" ", ' '},
        SeparatorRow{"EndsAtNul", std::u16string(u"\0,", 2), '.'},
        SeparatorRow{"LoneSurrogate", u"\xD800", '.'}),
    [](const auto& info) { return info.param.name; });

// The fallback '#' is not among the mapped results, so a unit missing from the map shows up as
// '#'.
TEST(SeparatorFromLocale, MapsEveryListedUnit) {
    const std::map<char16_t, char> mapped{
        {0x00A0, ' '},  {0x2002, ' '},  {0x2003, ' '},  {0x2009, ' '}, {0x202F, ' '}, {0x00B7, '.'},
        {0x02D9, '\''}, {0x066C, '\''}, {0x2396, '\''}, {0x066B, ','}, {0x2014, '-'}};
    for (char16_t u = 1; u < 0x80; ++u)
        EXPECT_EQ(separatorFromLocale(std::u16string(1, u), '#'), static_cast<char>(u)) << int(u);
    // The counter is wider than char16_t, which would wrap from 0xFFFF to 0 and never end the
    // loop.
    for (char32_t u = 0x80; u <= 0xFFFF; ++u) {
        const auto c = static_cast<char16_t>(u);
        const auto it = mapped.find(c);
        EXPECT_EQ(separatorFromLocale(std::u16string(1, c), '#'),
                  it == mapped.end() ? '#' : it->second)
            << int(u);
    }
}

class FakeLookup : public ohmara::LocaleLookup {
  public:
    std::optional<std::u16string> decimal, thousand;
    std::optional<std::u16string> symbol(LocaleSymbol which) override {
        return which == LocaleSymbol::Decimal ? decimal : thousand;
    }
};

class GetFormatSettings : public testing::Test {
  protected:
    // The lookup and the settings are shared by the whole program. The pointer must be cleared
    // before the fixture's lookup is destroyed, and NoLookupKeepsTheDefaults needs both reset.
    void TearDown() override {
        ohmara::SetLocaleLookup(nullptr);
        ohmara::DefaultFormatSettings = {};
    }
    FakeLookup lookup;
};

TEST_F(GetFormatSettings, StoresBothSymbols) {
    lookup.decimal = u"\u066B";
    lookup.thousand = u"\u066C";
    ohmara::SetLocaleLookup(&lookup);
    ohmara::GetFormatSettingsUTF8();
    EXPECT_EQ(ohmara::DefaultFormatSettings.DecimalSeparator, ',');
    EXPECT_EQ(ohmara::DefaultFormatSettings.ThousandSeparator, '\'');
    // The point in the pattern only marks the place of the separator; the stored comma is what
    // gets printed.
    EXPECT_EQ(ohmara::FormatFloat("#.#", 4.7), "4,7");
    EXPECT_EQ(ohmara::FormatFloat("#.##", 0.47), ",47");
}

TEST_F(GetFormatSettings, FailedLookupsGiveTheDefaults) {
    // Values that are neither default show that a failed lookup overwrites the old settings and
    // does not just leave them.
    ohmara::DefaultFormatSettings = {';', ';'};
    ohmara::SetLocaleLookup(&lookup); // answers nothing
    ohmara::GetFormatSettingsUTF8();
    EXPECT_EQ(ohmara::DefaultFormatSettings.DecimalSeparator, '.');
    EXPECT_EQ(ohmara::DefaultFormatSettings.ThousandSeparator, ',');

    // This time the lookup answers, but with a unit that has no mapping, so each symbol falls back
    // to its own default.
    lookup.decimal = u"\u20AC";
    lookup.thousand = u"\u20AC";
    ohmara::GetFormatSettingsUTF8();
    EXPECT_EQ(ohmara::DefaultFormatSettings.DecimalSeparator, '.');
    EXPECT_EQ(ohmara::DefaultFormatSettings.ThousandSeparator, ',');
}

TEST_F(GetFormatSettings, NoLookupKeepsTheDefaults) {
    ohmara::GetFormatSettingsUTF8();
    EXPECT_EQ(ohmara::DefaultFormatSettings.DecimalSeparator, '.');
    EXPECT_EQ(ohmara::DefaultFormatSettings.ThousandSeparator, ',');
}

} // namespace
