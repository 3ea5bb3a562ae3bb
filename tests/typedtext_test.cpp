// SPDX-License-Identifier: MIT
// Keys typed on the window make the text a paste of it would be (the
// Persian layout's letters included); G and S pick at once only outside a
// text; three digits that are no value offer the chip code.
#include "core/typedtext.h"
#include "valuetestsupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace ohmara;
using namespace ohmara::testing_support;

namespace {

// Keys as typed ('\b' is Backspace), the text they make and its rings or
// refusal, read as a paste of the same text would be.
struct KeysRow {
    const char* name;
    std::u32string keys;
    const char* text;
    Refusal refusal;
    const char* rings;
};

void PrintTo(const KeysRow& r, std::ostream* os) { *os << r.name; }

class TypedKeys : public testing::TestWithParam<KeysRow> {};

TEST_P(TypedKeys, MakeTheTextAPasteWouldBe) {
    const KeysRow& r = GetParam();
    TypedText typed;
    for (char32_t key : r.keys) {
        if (key == U'\b') {
            typed.removeLast();
        } else {
            typed.add(key);
        }
    }
    EXPECT_EQ(typed.text(), r.text);
    const Parsed p = typed.reading(',');
    EXPECT_EQ(p.refusal, r.refusal);
    const Parsed pasted = parseResistance(r.text, ',');
    EXPECT_EQ(p.value, pasted.value);
    EXPECT_EQ(p.nearest, pasted.nearest);
    expectRings(p, r.rings);
}

constexpr Refusal OK = Refusal::None;

INSTANTIATE_TEST_SUITE_P(
    Keys, TypedKeys,
    testing::Values(
        KeysRow{"DecimalPoint", U"4.7k", "4.7k", OK, "472"},
        KeysRow{"BareNumberIsOhms", U"4700", "4700", OK, "472"},
        KeysRow{"CommaAndBlank", U"4,7 k", "4,7 k", OK, "472"},
        KeysRow{"ThreeDigitsAreOhms", U"472", "472", Refusal::TooManyDigits, "471"},
        KeysRow{"TooManyDigitsAsPasted", U"4k75", "4k75", Refusal::TooManyDigits, "482"},
        KeysRow{"ToleranceLetter", U"4K7J", "4K7J", OK, "472J"},
        KeysRow{"GInsideATextIsTwoPercent", U"4K7G", "4K7G", OK, "472G"},
        KeysRow{"BackspaceEdits", U"4k75\b", "4k7", OK, "472"},
        KeysRow{"BackspaceTakesAWholeCharacter", U"\u06F4\u06F7\u06F0\b", "\u06F4\u06F7", OK,
                "470"},
        // The Persian layout: its keys for K and G are those letters after
        // digits, and Persian letters inside a Persian word.
        KeysRow{"PersianLayoutLetterCode", U"\u06F4\u0646\u06F7\u0644", "\u06F4K\u06F7G", OK,
                "472G"},
        KeysRow{"PersianLayoutRAndM", U"\u0642\u06F4\u06F7", "R\u06F4\u06F7", OK, "47s"},
        KeysRow{"PersianUnitWordKeepsItsLetters",
                U"\u06F4.\u06F7 \u06A9\u06CC\u0644\u0648\u0627\u0647\u0645",
                "\u06F4.\u06F7 \u06A9\u06CC\u0644\u0648\u0627\u0647\u0645", OK, "472"},
        KeysRow{"PersianOhms", U"\u06F4\u06F7\u06F0 \u0627\u0647\u0645",
                "\u06F4\u06F7\u06F0 \u0627\u0647\u0645", OK, "471"},
        KeysRow{"Milliohms", U"100 m\u03A9", "100 m\u03A9", OK, "10s"},
        KeysRow{"Grouped", U"4,700", "4,700", OK, "472"},
        KeysRow{"NotAValue", U"4x", "4x", Refusal::NotAValue, ""}),
    [](const auto& info) { return info.param.name; });

TEST(TypedText, GAndSPickAtOnceOnlyOutsideAText) {
    EXPECT_EQ(TypedText::multiplierKey(U'g'), (Pick{Ring::Third, Colour::Gold}));
    EXPECT_EQ(TypedText::multiplierKey(U'S'), (Pick{Ring::Third, Colour::Silver}));
    EXPECT_EQ(TypedText::multiplierKey(U'\u0644'), (Pick{Ring::Third, Colour::Gold}));
    EXPECT_EQ(TypedText::multiplierKey(U'\u0633'), (Pick{Ring::Third, Colour::Silver}));
    EXPECT_EQ(TypedText::multiplierKey(U'4'), std::nullopt);
    for (char32_t key : {U'4', U'.', U',', U'k', U'\u06F4', U'-', U'\u0627'})
        EXPECT_TRUE(TypedText::startsText(key)) << static_cast<std::uint32_t>(key);
    for (char32_t key : {U' ', U'\t', U'\u00A0', U'g', U'S', U'\u0644'})
        EXPECT_FALSE(TypedText::startsText(key)) << static_cast<std::uint32_t>(key);
}

TEST(TypedText, OffersTheChipCodeOnlyForThreeDigitsThatAreNoValue) {
    TypedText typed;
    for (char32_t key : std::u32string_view(U"472")) typed.add(key);
    EXPECT_EQ(typed.chipCode(), (ResistorValue{47, 2, {}}));
    typed.removeLast();
    typed.add(U'0');
    EXPECT_EQ(typed.chipCode(), std::nullopt);
}

} // namespace
