#include "main/colourcode.h"
#include "main/quickcode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ohmara;

namespace {

struct TypingRow {
    const char* name;
    std::u32string typed;
    std::vector<Pick> picks;
    Ring next;
};

void PrintTo(const TypingRow& r, std::ostream* os) { *os << r.name; }

class Typing : public testing::TestWithParam<TypingRow> {};

TEST_P(Typing, GivesThePicks) {
    const TypingRow& r = GetParam();
    QuickCode code;
    std::vector<Pick> picks;
    for (char32_t c : r.typed) {
        if (const auto p = code.type(c)) picks.push_back(*p);
    }
    EXPECT_EQ(picks, r.picks);
    EXPECT_EQ(code.next(), r.next);
}

INSTANTIATE_TEST_SUITE_P(Keys, Typing,
                         testing::Values(TypingRow{"PrintedCode",
                                                   U"472",
                                                   {{Ring::First, Colour::Yellow},
                                                    {Ring::Second, Colour::Purple},
                                                    {Ring::Third, Colour::Red}},
                                                   Ring::First},
                                         TypingRow{"FourthDigitStartsAgain",
                                                   U"1024",
                                                   {{Ring::First, Colour::Brown},
                                                    {Ring::Second, Colour::Black},
                                                    {Ring::Third, Colour::Red},
                                                    {Ring::First, Colour::Yellow}},
                                                   Ring::Second},
                                         TypingRow{"MultiplierCannotTakeEightOrNine",
                                                   U"99897",
                                                   {{Ring::First, Colour::White},
                                                    {Ring::Second, Colour::White},
                                                    {Ring::Third, Colour::Purple}},
                                                   Ring::First},
                                         TypingRow{"GoldAndSilver",
                                                   U"47g",
                                                   {{Ring::First, Colour::Yellow},
                                                    {Ring::Second, Colour::Purple},
                                                    {Ring::Third, Colour::Gold}},
                                                   Ring::First},
                                         TypingRow{"LetterRestarts",
                                                   U"4S7",
                                                   {{Ring::First, Colour::Yellow},
                                                    {Ring::Third, Colour::Silver},
                                                    {Ring::First, Colour::Purple}},
                                                   Ring::Second},
                                         TypingRow{"OtherLetterRestartsAndPicksNothing",
                                                   U"4x7",
                                                   {{Ring::First, Colour::Yellow},
                                                    {Ring::First, Colour::Purple}},
                                                   Ring::Second},
                                         TypingRow{"PersianAndArabicIndicDigits",
                                                   U"\u06F4\u0667\u06F2",
                                                   {{Ring::First, Colour::Yellow},
                                                    {Ring::Second, Colour::Purple},
                                                    {Ring::Third, Colour::Red}},
                                                   Ring::First}),
                         [](const auto& info) { return info.param.name; });

TEST(QuickCode, RestartSendsTheNextDigitToRingOne) {
    QuickCode code;
    code.type(U'4');
    code.restart();
    EXPECT_EQ(code.type(U'7'), (Pick{Ring::First, Colour::Purple}));
}

struct MeaningRow {
    Ring ring;
    Colour colour;
    const char* expected;
};

void PrintTo(const MeaningRow& r, std::ostream* os) {
    *os << "ring " << static_cast<int>(r.ring) + 1 << ", colour " << static_cast<int>(r.colour);
}

class Meaning : public testing::TestWithParam<MeaningRow> {};

TEST_P(Meaning, NamesColourAndMeaning) {
    EXPECT_EQ(colourMeaning(GetParam().ring, GetParam().colour), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rings, Meaning,
    testing::Values(MeaningRow{Ring::First, Colour::Brown, "قهوه\u200cای: 1"},
                    MeaningRow{Ring::Second, Colour::White, "سفید: 9"},
                    MeaningRow{Ring::Third, Colour::Red, "قرمز: × 100"},
                    MeaningRow{Ring::Third, Colour::Black, "سیاه: × 1"},
                    MeaningRow{Ring::Third, Colour::Purple, "بنفش: × 10000000"},
                    MeaningRow{Ring::Third, Colour::Gold, "طلایی: ÷ 10"},
                    MeaningRow{Ring::Third, Colour::Silver, "نقره\u200cای: ÷ 100"},
                    MeaningRow{Ring::Tolerance, Colour::Gold, "طلایی: 5%"},
                    MeaningRow{Ring::Tolerance, Colour::Silver, "نقره\u200cای: 10%"},
                    MeaningRow{Ring::Third, Colour::Grey, ""},
                    MeaningRow{Ring::Tolerance, Colour::Black, ""}));

TEST(ColourCode, EveryColourHasAPersianName) {
    const std::vector<std::string> expected{"سیاه",    "قهوه\u200cای", "قرمز",  "نارنجی",
                                            "زرد",     "سبز",          "آبی",   "بنفش",
                                            "خاکستری", "سفید",         "طلایی", "نقره\u200cای"};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(kColourCodes[i].persian, expected[i]);
}

TEST(ColourCode, RingDescriptionNamesTheRing) {
    EXPECT_EQ(ringDescription(Ring::Third, Colour::Red), "حلقه 3، قرمز: × 100");
}

} // namespace
