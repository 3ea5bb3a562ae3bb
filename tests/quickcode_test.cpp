// SPDX-License-Identifier: MIT
#include "main/core/colourcode.h"
#include "main/core/quickcode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ohmara;

namespace {

// Feeds typed keys to QuickCode and compares the ring colours it picks. The Typing table drives
// type(), which gives at most one pick for a key, and checks the picks in order and the ring that
// comes next. The TypingKeys table drives typeKey(), which can give several picks, applies them to
// a three-character picture of the rings and compares that picture after each key. Two single
// tests cover which rings a letter asks for and what restart() does. Each test makes its own
// QuickCode, whose state carries over from key to key, so the order of the keys matters.
struct TypingRow {
    const char* name;
    std::u32string typed;
    std::vector<Pick> picks;
    // The ring a further digit would go to. After "4S7" it is the second: S ends the code and 7
    // fills the first ring of a new one.
    Ring next;
};

// GoogleTest finds this by its name and prints the row with it when a test fails, instead of
// dumping the struct's bytes.
void PrintTo(const TypingRow& r, std::ostream* os) { *os << r.name; }

class Typing : public testing::TestWithParam<TypingRow> {};

TEST_P(Typing, GivesThePicks) {
    const TypingRow& r = GetParam();
    QuickCode code;
    std::vector<Pick> picks;
    for (char32_t c : r.typed) {
        // A key that picks nothing gives an empty optional and is not recorded, so the list can be
        // shorter than the typed text: "4x7" gives two picks for three keys.
        if (const auto p = code.type(c)) picks.push_back(*p);
    }
    EXPECT_EQ(picks, r.picks);
    EXPECT_EQ(code.next(), r.next);
}

// In "99897" the two nines fill rings 1 and 2. The 8 and the next 9 give no pick and the third
// ring goes on waiting, so 7 becomes its purple and the next digit belongs to ring 1 again.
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

// Typed keys against the rings a window would show after each key,
// starting from brown black green (1 M): ring 1 and 2 digits and the
// multiplier ('0'-'7', 'g', 's').
struct KeysRow {
    const char* name;
    std::u32string typed;
    // One string for each typed key, with all three rings and not only the changed ones, so a key
    // without effect repeats the string before it.
    std::vector<std::string> rings;
};

void PrintTo(const KeysRow& r, std::ostream* os) { *os << r.name; }

class TypingKeys : public testing::TestWithParam<KeysRow> {};

// Codes 10 and 100, the gold and silver multipliers, become one letter each so that every ring
// takes one character; other codes become their digit, as red on the third ring gives '2'. The
// result of bandCode is used unchecked, so the ring must offer the colour.
char ringChar(Ring ring, Colour c) {
    const std::int32_t code = *bandCode(ring, c);
    return code == 10 ? 'g' : code == 100 ? 's' : static_cast<char>('0' + code);
}

TEST_P(TypingKeys, MoveTheRingsWithEveryKey) {
    const KeysRow& r = GetParam();
    QuickCode code;
    // QuickCode is not told of these starting colours. Rings without a pick keep them, which is
    // why a first key 4 shows "405".
    std::string rings = "105";
    std::vector<std::string> seen;
    for (char32_t c : r.typed) {
        const std::vector<Pick> picks = code.typeKey(c);
        std::string before = rings;
        for (size_t i = 0; i < picks.size(); ++i) {
            const Pick p = picks[i];
            // The picture has places for the first three rings only, and the ring serves as the
            // index below, so a tolerance pick must stop the test before the write.
            ASSERT_NE(p.ring, Ring::Tolerance);
            if (i > 0) {
                EXPECT_LT(picks[i - 1].ring, p.ring) << "one pick a ring, in order";
            }
            rings[static_cast<size_t>(p.ring)] = ringChar(p.ring, p.colour);
        }
        seen.push_back(rings);
    }
    EXPECT_EQ(seen, r.rings);
}

// In "K47" the letter picks nothing yet and the rings stay "105". Then 4 means 0.4 k, or 40 times
// 10, shown as "401", and 7 makes it 0.47 k, shown as "471".
INSTANTIATE_TEST_SUITE_P(
    Keys, TypingKeys,
    testing::Values(
        // Printed codes keep their meaning.
        KeysRow{"PrintedCode", U"472", {"405", "475", "472"}},
        KeysRow{"FourthDigitStartsAgain", U"1024", {"105", "105", "102", "402"}},
        KeysRow{"MultiplierCannotTakeEightOrNine", U"998", {"905", "995", "995"}},
        KeysRow{"GoldSilverAndOtherKeys", U"47gx3s", {"405", "475", "47g", "47g", "37g", "37s"}},
        // The letter stands for the decimal point; the rings show each step.
        KeysRow{"KiloInTheMiddle", U"4k7", {"405", "402", "472"}},
        KeysRow{"KiloAtTheEnd", U"47k", {"405", "475", "473"}},
        KeysRow{"OhmsWithADecimal", U"4r7", {"405", "40g", "47g"}},
        KeysRow{"BelowOneOhm", U"r47", {"105", "40s", "47s"}},
        KeysRow{"Mega", U"2m2", {"205", "205", "225"}}, KeysRow{"OneKilo", U"1k", {"105", "102"}},
        KeysRow{"LetterFirst", U"K47", {"105", "401", "471"}},
        KeysRow{"AfterAFullPrintedCode", U"470k", {"405", "475", "470", "474"}},
        KeysRow{"Zero", U"0r", {"005", "000"}},
        // A key the code cannot take starts a new one: 4.7 k then 2.2 k.
        KeysRow{"NextCodeRightAway", U"4k72k2", {"405", "402", "472", "272", "202", "222"}},
        KeysRow{"TrailingZeroChangesNothing", U"4k70", {"405", "402", "472", "472"}},
        KeysRow{"ThreeDigitsThenALetterWait", U"472k7", {"405", "475", "472", "472", "701"}},
        KeysRow{"SecondLetterStartsOver", U"4kk4", {"405", "402", "402", "401"}},
        // The Persian layout: ق ن پ for R K M, ل س for G S, Persian digits.
        KeysRow{"PersianLayout",
                U"\u06F4\u0646\u06F7\u0644\u0642\u06F4\u06F7\u06F2\u067E\u06F2\u0633",
                {"405", "402", "472", "47g", "47g", "40s", "47s", "27s", "205", "225", "22s"}}),
    [](const auto& info) { return info.param.name; });

TEST(QuickCode, LetterAsksOnlyForRingsThatChange) {
    QuickCode code;
    EXPECT_EQ(code.typeKey(U'4'), (std::vector<Pick>{{Ring::First, Colour::Yellow}}));
    // 4 k is 40 times 100, so the letter sets black and red together. Ring 1 is yellow already and
    // is not picked again.
    EXPECT_EQ(code.typeKey(U'k'),
              (std::vector<Pick>{{Ring::Second, Colour::Black}, {Ring::Third, Colour::Red}}));
    // 4.7 k is 47 times 100: the multiplier stays red and only ring 2 changes.
    EXPECT_EQ(code.typeKey(U'7'), (std::vector<Pick>{{Ring::Second, Colour::Purple}}));
    code.restart();
    // Without the restart this 7 would still belong to the code begun with 4; now it is a first
    // digit.
    EXPECT_EQ(code.typeKey(U'7'), (std::vector<Pick>{{Ring::First, Colour::Purple}}));
}

TEST(QuickCode, RestartSendsTheNextDigitToRingOne) {
    QuickCode code;
    code.type(U'4');
    code.restart();
    EXPECT_EQ(code.type(U'7'), (Pick{Ring::First, Colour::Purple}));
}

} // namespace
