// SPDX-License-Identifier: MIT
// The Persian sentences of the window, word for word as reviewed: the
// details, the refusals, the typing line, names and tooltips; and the
// writing rules (Persian letters, ZWNJ, a left-to-right mark before a Latin
// number in texts for the eye, none in texts for the ear) over every text.
#include "core/persiantexts.h"
#include "core/readingdetails.h"
#include "core/valuereader.h"
#include "persianrules.h"
#include "valuetestsupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace ohmara;
using namespace ohmara::testing_support;

namespace {

// --- Persian texts -----------------------------------------------------------

const std::string kLastLine = "می\u200cتوانید مقداری را تایپ یا جای\u200cگذاری کنید (مثلاً "
                              "\u200E4k7\u200F، \u200E470R یا \u200E2.2M).";

// Numbers in Persian sentences read with "." and a leading 0 under a comma
// locale as well; units are words.
TEST(Persian, DetailsOfAReading) {
    for (char sep : {'.', ','}) {
        SCOPED_TRACE(sep);
        // The third argument is a multiplier code, not a factor: 100 divides by a hundred, so 4
        // and 7 give 0.47 ohm, while 2 in the next cases multiplies by a hundred. Gold is 5%, and
        // 5% of 0.47 is 0.0235, hence 0.4465 to 0.4935.
        EXPECT_EQ(detailsInPersian(describeReading(4, 7, 100, Colour::Gold, sep)),
                  "کد حرفی: \u200ER47J\n"
                  "بازهٔ مجاز: از \u200E0.4465 تا \u200E0.4935 اُهم\n"
                  "مقدار استاندارد سری\u200cهای \u200EE6\u200F، \u200EE12 و \u200EE24 است.\n"
                  "کد مقاومت \u200ESMD (نصب سطحی): \u200ER47\n" +
                      kLastLine);
        EXPECT_EQ(detailsInPersian(describeReading(1, 0, 2, Colour::Gold, sep)),
                  "کد حرفی: \u200E1K0J\n"
                  "بازهٔ مجاز: از \u200E0.95 تا \u200E1.05 کیلو اُهم\n"
                  "مقدار استاندارد سری\u200cهای \u200EE6\u200F، \u200EE12 و \u200EE24 است.\n"
                  "کد مقاومت \u200ESMD (نصب سطحی): \u200E102\n" +
                      kLastLine);
        // The only case here with a line for reading from the other side. Brown, orange, red, red
        // turned round is red, red, orange, brown, a valid code: 22 × 1000 at 1%. The other cases
        // end in gold, which stands for no digit, so they cannot be turned round.
        EXPECT_EQ(detailsInPersian(describeReading(1, 3, 2, Colour::Red, sep)),
                  "کد حرفی: \u200E1K3G\n"
                  "بازهٔ مجاز: از \u200E1.274 تا \u200E1.326 کیلو اُهم\n"
                  "مقدار استاندارد سری \u200EE24 است.\n"
                  "کد مقاومت \u200ESMD (نصب سطحی): \u200E132\n"
                  "اگر از سمت دیگر بخوانید: \u200E22 کیلو اُهم \u200E±1%\n" +
                      kLastLine);
        // 4.4 kilo-ohm lies between two E24 values, so the series line turns negative and both
        // neighbours follow. 4.3 is 0.1 away and 4.7 is 0.3 away, so the word for "nearer" belongs
        // to the lower one.
        EXPECT_EQ(detailsInPersian(describeReading(4, 4, 2, Colour::Gold, sep)),
                  "کد حرفی: \u200E4K4J\n"
                  "بازهٔ مجاز: از \u200E4.18 تا \u200E4.62 کیلو اُهم\n"
                  "مقدار استاندارد سری \u200EE24 نیست.\n"
                  "نزدیک\u200cترین مقدارهای \u200EE24: \u200E4.3 کیلو اُهم (نزدیک\u200cتر) و "
                  "\u200E4.7 کیلو اُهم\n"
                  "کد مقاومت \u200ESMD (نصب سطحی): \u200E442\n" +
                      kLastLine);
    }
    // E12 names two series; the nearer one may be above; each value its own unit.
    EXPECT_NE(detailsInPersian(describeReading(1, 2, 2, Colour::Gold, '.'))
                  .find("سری\u200cهای \u200EE12 و \u200EE24 است."),
              std::string::npos);
    // 99 × 10000 is 990 kilo-ohm. 910 kilo-ohm is 80 below and 1 mega-ohm only 10 above, so here
    // the second neighbour is marked as nearer.
    EXPECT_NE(detailsInPersian(describeReading(9, 9, 4, Colour::Gold, '.'))
                  .find("\u200E910 کیلو اُهم و \u200E1 مگا اُهم (نزدیک\u200cتر)"),
              std::string::npos);
    // Zero has no range and no series.
    EXPECT_EQ(detailsInPersian(describeReading(0, 0, 2, Colour::Gold, '.')),
              "کد حرفی: \u200E0R\nکد مقاومت \u200ESMD (نصب سطحی): \u200E000\n" + kLastLine);
}

TEST(Persian, RefusalsSayWhy) {
    // The separator goes only to the sentence builder; the text is parsed the same way in both
    // passes. A difference between the passes therefore comes from how numbers are written, not
    // from how they are read.
    const auto refusal = [](const char* text, char sep) {
        return refusalInPersian(parseResistance(text), sep);
    };
    for (char sep : {'.', ','}) {
        SCOPED_TRACE(sep);
        // Text that parses gives an empty string, so an empty result means there is nothing to
        // refuse.
        EXPECT_EQ(refusal("4.7k", sep), "");
        EXPECT_EQ(refusal("hello", sep), "این متن مقدار مقاومت نیست.\n" + kLastLine);
        // Three digits do not fit the two digit rings. 4.75 lies halfway between 4.7 and 4.8, and
        // the suggestion goes up; the typed tolerance is carried into it.
        EXPECT_EQ(refusal("4.75k ±5%", sep),
                  "این مقدار رقم\u200cهای بیشتری از آنچه چهار حلقه نشان می\u200cدهند دارد؛ "
                  "برای آن مقاومتی با حلقه\u200cهای بیشتر لازم است.\n"
                  "نزدیک\u200cترین مقداری که چهار حلقه نشان می\u200cدهند: \u200E4.8 کیلو اُهم "
                  "\u200E±5%");
        // Only two digits, yet still too fine: the smallest step is a hundredth of an ohm, and
        // 0.015 is one and a half of them. No tolerance was typed, so the suggestion ends without
        // one.
        EXPECT_EQ(refusal("0.015", sep),
                  "این مقدار رقم\u200cهای بیشتری از آنچه چهار حلقه نشان می\u200cدهند دارد؛ "
                  "برای آن مقاومتی با حلقه\u200cهای بیشتر لازم است.\n"
                  "نزدیک\u200cترین مقداری که چهار حلقه نشان می\u200cدهند: \u200E0.02 اُهم");
        // Below the smallest value the rings can show, 01 ÷ 100, the sentence names the limit and
        // suggests no nearest value.
        EXPECT_EQ(refusal("0.001", sep),
                  "مقدار کمتر از \u200E0.01 اُهم را نمی\u200cتوان با چهار حلقه نشان داد.");
    }
    // The upper limit is 99 on the digit rings times 10000000, the largest multiplier: 990
    // mega-ohm.
    EXPECT_EQ(refusal("1G", '.'),
              "مقدار بیشتر از \u200E990 مگا اُهم را نمی\u200cتوان با چهار حلقه نشان داد.");
    EXPECT_EQ(refusal("-1k", '.'), "مقاومت منفی معنا ندارد.");
    // The value itself would fit; the tolerance alone is refused. A right-to-left mark stands
    // before each Persian comma, because a comma between two left-to-right runs would join them
    // and the list would run the wrong way.
    EXPECT_EQ(refusal("1k ±20%", '.'), "حلقهٔ چهارم برای این تلرانس رنگی ندارد؛ فقط "
                                       "\u200E1%\u200F، \u200E2%\u200F، \u200E5% و \u200E10% "
                                       "رنگ دارند.");
}

TEST(Persian, TheTypedLineSaysWhatTheTextReadsAs) {
    EXPECT_EQ(typedLineInPersian("4k7", parseResistance("4k7"), std::nullopt),
              "متن تایپ\u200cشده: \u200E4k7\nیعنی \u200E4.7 کیلو اُهم");
    // A lone mark: how it was read, and the other reading, so that a voice
    // tells the two apart.
    EXPECT_EQ(typedLineInPersian("4,700", parseResistance("4,700", ','), std::nullopt),
              "متن تایپ\u200cشده: \u200E4,700\nیعنی \u200E4.7 کیلو اُهم\n"
              "\u200E4,700 به\u200cصورت \u200E4700 خوانده شد، نه \u200E4.7.");
    // The other reading is worked out from the typed text: the same mark is taken once as decimal
    // and once as grouping. Here decimal was chosen, so 4700 is the one ruled out; the next case
    // is the reverse.
    EXPECT_EQ(readAsInPersian("4.700", "4.7"),
              "\u200E4.700 به\u200cصورت \u200E4.7 خوانده شد، نه \u200E4700.");
    EXPECT_EQ(readAsInPersian("1,000", "1000"),
              "\u200E1,000 به\u200cصورت \u200E1000 خوانده شد، نه \u200E1.");
    // Taken as grouping, the mark leaves 0470, which is shown without its leading zero.
    EXPECT_EQ(readAsInPersian("0.470", "0.47"),
              "\u200E0.470 به\u200cصورت \u200E0.47 خوانده شد، نه \u200E470.");
    // While typing, the sentence says "not yet a value", softer than the refusal for the same kind
    // of text, since the next key may complete it.
    EXPECT_EQ(typedLineInPersian("4x", parseResistance("4x"), std::nullopt),
              "متن تایپ\u200cشده: \u200E4x\nاین متن هنوز مقدار مقاومت نیست.");
    // 472 has two readings: plainly 472 ohm, and as a chip code 47 × 100, or 4.7 kilo-ohm. The
    // chip sentence must come last, after the plain reading.
    const std::string chip =
        typedLineInPersian("472", parseResistance("472"), chipCodeReading("472"));
    EXPECT_TRUE(chip.ends_with("\nاگر \u200E472 کد مقاومت \u200ESMD باشد، یعنی \u200E4.7 کیلو "
                               "اُهم؛ با \u200EEnter حلقه\u200cها روی این مقدار تنظیم "
                               "می\u200cشوند."))
        << chip;
    EXPECT_EQ(forTheEar(chip).find("\u200E"), std::string::npos);
}

// Every line the typing line can show, for texts a user types on the way
// to a value, follows the writing rules, the bidi rule included.
TEST(Persian, TypingLinesFollowTheWritingRules) {
    for (const char* typed : {"4", "4k", "4k7", "4,700", "4.700", "472", "4.75k", "x", "1k 20%",
                              "-1", "0.001", "1G", "10,000", "2.2 megohms ±1%", "R47J"}) {
        // Each text is parsed with either mark as the grouping one, since a lone mark as in 4,700
        // can change its meaning with that choice.
        for (const char group : {',', '.'}) {
            const std::string line =
                typedLineInPersian(typed, parseResistance(typed, group), chipCodeReading(typed));
            expectPersianRules(line);
            if (HasFailure()) return;
        }
    }
}

// Names are for the ear: a voice would read a direction mark.
TEST(Persian, NamesAndTipsFollowTheWritingRules) {
    for (const ColourCode& code : kColourCodes) {
        expectPersianRules(std::string(colourName(code.colour)), false);
        // Every colour is tried on every ring, also where it means nothing. Such tips are empty,
        // so the rule check has to accept an empty string.
        for (Ring ring : {Ring::First, Ring::Second, Ring::Third, Ring::Tolerance}) {
            expectPersianRules(colourTip(ring, code.colour));
            expectPersianRules(ringTip(ring, code.colour));
            const std::string name = ringDescription(ring, code.colour);
            expectPersianRules(name, false);
            EXPECT_EQ(name.find(kLeftToRightMark), std::string::npos) << name;
        }
    }
    // The std::string conversions give all the elements one type, which a braced list in a
    // range-for needs.
    for (const std::string& name :
         {std::string(bodyName()), std::string(leadName()), std::string(logoName()),
          linkName("example.com"), valueName(SpokenResistance(4, 7, 2)),
          std::string(spokenUnit(" M"))})
        expectPersianRules(name, false);
    expectPersianRules(toleranceName("5%"));
}

TEST(Persian, EveryTextFollowsTheWritingRules) {
    for (char sep : {'.', ','})
        for (std::int32_t f = 0; f <= 9; ++f)
            for (std::int32_t s = 0; s <= 9; ++s)
                for (std::int32_t t : kMultiplierCodes)
                    for (Colour tol : kTolerances) {
                        const std::string text =
                            detailsInPersian(describeReading(f, s, t, tol, sep));
                        expectPersianRules(text);
                        EXPECT_TRUE(text.ends_with("\n" + kLastLine));
                        // Leaves the whole test at the first failure, the refusals below included;
                        // otherwise one wrong sentence would be reported again for a great many
                        // codes.
                        if (HasFailure()) return;
                    }
    for (const char* refused : {"x", "4.75k", "0.001", "1G", "-1", "1k 20%", "R015"}) {
        const Parsed p = parseResistance(refused);
        // Without this check a text that began to parse would yield an empty refusal, and the
        // rules would pass on nothing.
        ASSERT_NE(p.refusal, Refusal::None) << refused;
        expectPersianRules(refusalInPersian(p, '.'));
    }
}

struct MeaningRow {
    Ring ring;
    Colour colour;
    // Empty when the colour has no meaning on that ring.
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MeaningRow; otherwise a failing row is printed as raw bytes.
void PrintTo(const MeaningRow& r, std::ostream* os) {
    *os << "ring " << static_cast<int>(r.ring) + 1 << ", colour " << static_cast<int>(r.colour);
}

class Meaning : public testing::TestWithParam<MeaningRow> {};

TEST_P(Meaning, NamesColourAndMeaning) {
    EXPECT_EQ(colourMeaning(GetParam().ring, GetParam().colour), GetParam().expected);
}

// The same colour changes meaning with its ring: gold is ÷ 10 on the third and 5% on the fourth.
// The last two rows pin down pairs without a meaning.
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

TEST(ColourCode, RingDescriptionNamesTheRing) {
    EXPECT_EQ(ringDescription(Ring::Third, Colour::Red), "حلقهٔ سوم (ضریب)، قرمز: × 100");
    EXPECT_EQ(ringDescription(Ring::Tolerance, Colour::Gold), "حلقهٔ چهارم (تلرانس)، طلایی: 5%");
}

// On screen a left-to-right mark keeps the number after the word; names for
// screen readers go without it.
TEST(ColourCode, TipsKeepTheNumberInPlace) {
    EXPECT_EQ(colourTip(Ring::Tolerance, Colour::Gold), "طلایی: \u200E5%");
    // The mark goes before the multiplication sign, not before the digits, so that sign and number
    // stay together.
    EXPECT_EQ(colourTip(Ring::Third, Colour::Red), "قرمز: \u200E× 100");
    // A colour without a meaning on the ring gives no tip at all, not its bare name or a lone
    // mark.
    EXPECT_EQ(colourTip(Ring::Third, Colour::Grey), "");
    EXPECT_EQ(ringTip(Ring::First, Colour::Brown), "حلقهٔ اول (رقم اول)، قهوه\u200cای: \u200E1");
}

} // namespace
