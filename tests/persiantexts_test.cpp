// SPDX-License-Identifier: MIT
// The Persian sentences of the window, word for word as reviewed: the
// details, the refusals, the typing line, names and tooltips; and the
// writing rules (Persian letters, ZWNJ, a left-to-right mark before a Latin
// number in texts for the eye, none in texts for the ear) over every text.
#include "core/persiantexts.h"
#include "core/readingdetails.h"
#include "core/valuereader.h"
#include "valuetestsupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace ohmara;
using namespace ohmara::testing_support;

namespace {

// --- Persian texts -----------------------------------------------------------

std::u32string decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? b : b & (0x7F >> n);
        for (std::size_t k = 1; k < static_cast<std::size_t>(n); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
        }
        out += cp;
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// The writing rules: Persian ی and ک only, and, in texts for the eye, U+200E
// before any Latin number or word that follows Persian words on a line.
void expectPersianRules(const std::string& text, bool forTheEye = true) {
    SCOPED_TRACE(text);
    bool needMark = false;
    const std::u32string chars = decode(text);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        EXPECT_NE(c, U'\u064A');
        EXPECT_NE(c, U'\u0643');
        const bool persianLetter =
            c >= U'\u0621' && c <= U'\u06D3' && !(c >= U'\u0660' && c <= U'\u066D');
        const char32_t next = i + 1 < chars.size() ? chars[i + 1] : 0;
        const bool digitNext = next >= U'0' && next <= U'9';
        const bool latin = (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') ||
                           (c >= U'a' && c <= U'z') ||
                           ((c == U'.' || c == U',' || c == U'±') && digitNext);
        if (persianLetter) needMark = true;
        if (c == U'\u200E' || c == U'\n') needMark = false;
        EXPECT_FALSE(forTheEye && latin && needMark)
            << "no mark before U+" << std::hex << static_cast<std::uint32_t>(c);
    }
    // The verb prefix is joined with a ZWNJ, never a blank.
    EXPECT_EQ(text.find("می "), std::string::npos);
}

const std::string kLastLine = "می\u200cتوانید مقداری را تایپ یا جای\u200cگذاری کنید (مثلاً "
                              "\u200E4k7\u200F، \u200E470R یا \u200E2.2M).";

// Numbers in Persian sentences read with "." and a leading 0 under a comma
// locale as well; units are words.
TEST(Persian, DetailsOfAReading) {
    for (char sep : {'.', ','}) {
        SCOPED_TRACE(sep);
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
        EXPECT_EQ(detailsInPersian(describeReading(1, 3, 2, Colour::Red, sep)),
                  "کد حرفی: \u200E1K3G\n"
                  "بازهٔ مجاز: از \u200E1.274 تا \u200E1.326 کیلو اُهم\n"
                  "مقدار استاندارد سری \u200EE24 است.\n"
                  "کد مقاومت \u200ESMD (نصب سطحی): \u200E132\n"
                  "اگر از سمت دیگر بخوانید: \u200E22 کیلو اُهم \u200E±1%\n" +
                      kLastLine);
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
    EXPECT_NE(detailsInPersian(describeReading(9, 9, 4, Colour::Gold, '.'))
                  .find("\u200E910 کیلو اُهم و \u200E1 مگا اُهم (نزدیک\u200cتر)"),
              std::string::npos);
    // Zero has no range and no series.
    EXPECT_EQ(detailsInPersian(describeReading(0, 0, 2, Colour::Gold, '.')),
              "کد حرفی: \u200E0R\nکد مقاومت \u200ESMD (نصب سطحی): \u200E000\n" + kLastLine);
}

TEST(Persian, RefusalsSayWhy) {
    const auto refusal = [](const char* text, char sep) {
        return refusalInPersian(parseResistance(text), sep);
    };
    for (char sep : {'.', ','}) {
        SCOPED_TRACE(sep);
        EXPECT_EQ(refusal("4.7k", sep), "");
        EXPECT_EQ(refusal("hello", sep), "این متن مقدار مقاومت نیست.\n" + kLastLine);
        EXPECT_EQ(refusal("4.75k ±5%", sep),
                  "این مقدار رقم\u200cهای بیشتری از آنچه چهار حلقه نشان می\u200cدهند دارد؛ "
                  "برای آن مقاومتی با حلقه\u200cهای بیشتر لازم است.\n"
                  "نزدیک\u200cترین مقداری که چهار حلقه نشان می\u200cدهند: \u200E4.8 کیلو اُهم "
                  "\u200E±5%");
        EXPECT_EQ(refusal("0.015", sep),
                  "این مقدار رقم\u200cهای بیشتری از آنچه چهار حلقه نشان می\u200cدهند دارد؛ "
                  "برای آن مقاومتی با حلقه\u200cهای بیشتر لازم است.\n"
                  "نزدیک\u200cترین مقداری که چهار حلقه نشان می\u200cدهند: \u200E0.02 اُهم");
        EXPECT_EQ(refusal("0.001", sep),
                  "مقدار کمتر از \u200E0.01 اُهم را نمی\u200cتوان با چهار حلقه نشان داد.");
    }
    EXPECT_EQ(refusal("1G", '.'),
              "مقدار بیشتر از \u200E990 مگا اُهم را نمی\u200cتوان با چهار حلقه نشان داد.");
    EXPECT_EQ(refusal("-1k", '.'), "مقاومت منفی معنا ندارد.");
    EXPECT_EQ(refusal("1k ±20%", '.'), "حلقهٔ چهارم برای این تلرانس رنگی ندارد؛ فقط "
                                       "\u200E1%\u200F، \u200E2%\u200F، \u200E5% و \u200E10% "
                                       "رنگ دارند.");
}

TEST(Persian, TheTypedLineSaysWhatTheTextReadsAs) {
    EXPECT_EQ(typedLineInPersian("4k7", parseResistance("4k7"), std::nullopt),
              "متن تایپ\u200cشده: \u200E4k7\nیعنی \u200E4.7 کیلو اُهم");
    EXPECT_EQ(typedLineInPersian("4,700", parseResistance("4,700", ','), std::nullopt),
              "متن تایپ\u200cشده: \u200E4,700\nیعنی \u200E4.7 کیلو اُهم\n"
              "\u200E4,700 به\u200cصورت \u200E4700 خوانده شد.");
    EXPECT_EQ(typedLineInPersian("4x", parseResistance("4x"), std::nullopt),
              "متن تایپ\u200cشده: \u200E4x\nاین متن مقدار مقاومت نیست.");
    const std::string chip =
        typedLineInPersian("472", parseResistance("472"), chipCodeReading("472"));
    EXPECT_TRUE(chip.ends_with("\nبه\u200cعنوان کد \u200ESMD، \u200E472 یعنی \u200E4.7 کیلو "
                               "اُهم؛ با \u200EEnter همین مقدار گذاشته می\u200cشود."))
        << chip;
    EXPECT_EQ(forTheEar(chip).find("\u200E"), std::string::npos);
    expectPersianRules(chip);
}

// Names are for the ear: a voice would read a direction mark.
TEST(Persian, NamesAndTipsFollowTheWritingRules) {
    for (const ColourCode& code : kColourCodes) {
        expectPersianRules(std::string(colourName(code.colour)), false);
        for (Ring ring : {Ring::First, Ring::Second, Ring::Third, Ring::Tolerance}) {
            expectPersianRules(colourTip(ring, code.colour));
            expectPersianRules(ringTip(ring, code.colour));
            const std::string name = ringDescription(ring, code.colour);
            expectPersianRules(name, false);
            EXPECT_EQ(name.find(kLeftToRightMark), std::string::npos) << name;
        }
    }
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
                        if (HasFailure()) return;
                    }
    for (const char* refused : {"x", "4.75k", "0.001", "1G", "-1", "1k 20%", "R015"}) {
        const Parsed p = parseResistance(refused);
        ASSERT_NE(p.refusal, Refusal::None) << refused;
        expectPersianRules(refusalInPersian(p, '.'));
    }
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

TEST(ColourCode, RingDescriptionNamesTheRing) {
    EXPECT_EQ(ringDescription(Ring::Third, Colour::Red), "حلقهٔ سوم (ضریب)، قرمز: × 100");
    EXPECT_EQ(ringDescription(Ring::Tolerance, Colour::Gold), "حلقهٔ چهارم (تلرانس)، طلایی: 5%");
}

// On screen a left-to-right mark keeps the number after the word; names for
// screen readers go without it.
TEST(ColourCode, TipsKeepTheNumberInPlace) {
    EXPECT_EQ(colourTip(Ring::Tolerance, Colour::Gold), "طلایی: \u200E5%");
    EXPECT_EQ(colourTip(Ring::Third, Colour::Red), "قرمز: \u200E× 100");
    EXPECT_EQ(colourTip(Ring::Third, Colour::Grey), "");
    EXPECT_EQ(ringTip(Ring::First, Colour::Brown), "حلقهٔ اول (رقم اول)، قهوه\u200cای: \u200E1");
}

} // namespace
