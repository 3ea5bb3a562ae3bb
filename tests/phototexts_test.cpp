// SPDX-License-Identifier: MIT
// What the photo reader's answers and the photo dialog say in Persian:
// the reviewed sentences word for word, and the writing rules (the bidi
// rule included) over every status, reason, ring line and proposal line
// the dialog can show; the English sentences of the command line.
#include "photo/phototexts.h"

#include "core/persiantexts.h"
#include "persianrules.h"

#include <gtest/gtest.h>

#include <string>

using namespace ohmara;
using namespace ohmara::photo;
using ohmara::testing_support::expectPersianRules;

namespace {

// Listed by hand, like the two tables below: a new enumerator goes through the writing rules only
// once it is added here.
constexpr Colour kAll[] = {Colour::Black,  Colour::Brown, Colour::Red,  Colour::Orange,
                           Colour::Yellow, Colour::Green, Colour::Blue, Colour::Purple,
                           Colour::Grey,   Colour::White, Colour::Gold, Colour::Silver};
constexpr Reason kReasons[] = {
    Reason::Read,       Reason::ValueRead,    Reason::ColoursUnclear, Reason::DirectionUnclear,
    Reason::BodySmall,  Reason::RingsUnclear, Reason::MaybeFiveBands, Reason::FiveBands,
    Reason::ThreeBands, Reason::TooBright,    Reason::EndsNotInView,  Reason::NoRings,
    Reason::NoBody,     Reason::BadImage};
constexpr Unreadable kUnreadable[] = {
    Unreadable::Missing,     Unreadable::NoPermission, Unreadable::SymlinkLoop,
    Unreadable::NameTooLong, Unreadable::Folder,       Unreadable::NotRegularFile,
    Unreadable::CannotRead,  Unreadable::TooLarge,     Unreadable::NotAnImage,
    Unreadable::Damaged,     Unreadable::ReaderMissing};

TEST(PhotoTexts, AreTheReviewedSentences) {
    EXPECT_EQ(confidenceInPersian(Status::Confident), "اهمارا از این نتیجه مطمئن است.");
    EXPECT_EQ(confidenceInPersian(Status::Unsure),
              "اهمارا از این نتیجه مطمئن نیست؛ پیش از تنظیم حلقه\u200cها، رنگ\u200cها را با خود "
              "مقاومت مقایسه کنید.");
    EXPECT_EQ(confidenceInPersian(Status::NotFourBand),
              "اهمارا فقط مقاومت\u200cهای چهارحلقه\u200cای را می\u200cخواند.");
    EXPECT_EQ(confidenceInPersian(Status::NoResistor), "از این عکس چیزی خوانده نشد.");
    EXPECT_EQ(reasonInPersian(Reason::Read), "رنگ همهٔ حلقه\u200cها و جهت خواندن مشخص است.");
    EXPECT_EQ(reasonInPersian(Reason::ColoursUnclear),
              "رنگ دست\u200cکم یکی از حلقه\u200cها به\u200cدرستی تشخیص داده نشد.");
    EXPECT_EQ(reasonInPersian(Reason::RingsUnclear),
              "حلقه\u200cهایی که پیدا شد کاملاً با چیدمان یک مقاومت چهارحلقه\u200cای جور نیست.");
    EXPECT_EQ(reasonInPersian(Reason::MaybeFiveBands),
              "مقاومت\u200cهای بدنه\u200cآبی (متال\u200cفیلم) معمولاً پنج حلقه دارند؛ شاید یکی از "
              "حلقه\u200cها دیده نشده باشد.");
    EXPECT_EQ(reasonInPersian(Reason::BadImage),
              "این تصویر هیچ پیکسل قابل\u200cاستفاده\u200cای ندارد.");
    EXPECT_EQ(helpInPersian(),
              "برای نتیجهٔ بهتر، مقاومت را روی کاغذ سفید ساده بگذارید و در نور روز از نزدیک عکس "
              "بگیرید، طوری که همهٔ بدنهٔ آن در عکس باشد؛ یا مقدار را با مولتی\u200cمتر اندازه "
              "بگیرید.");
    EXPECT_EQ(acceptInPersian(), "تنظیم حلقه\u200cها");
    EXPECT_EQ(cancelInPersian(), "انصراف");
    EXPECT_EQ(closeInPersian(), "بستن");
    EXPECT_EQ(photoTitleInPersian(), "خواندن مقاومت از روی عکس");
    EXPECT_EQ(readingInPersian(), "در حال خواندن عکس…");
    EXPECT_EQ(proposalsNameInPersian(), "گزینه\u200cهای ممکن، محتمل\u200cترین در بالا");
    EXPECT_EQ(chooseFileTitleInPersian(), "انتخاب عکس مقاومت");
    EXPECT_EQ(imagesFilterInPersian(), "تصویرها");
    EXPECT_EQ(allFilesFilterInPersian(), "همهٔ فایل\u200cها");
    EXPECT_EQ(unreadableInPersian(Unreadable::NotAnImage),
              "این تصویر باز نشد؛ یا اهمارا قالب آن را نمی\u200cشناسد، یا برای خواندن بیش از "
              "اندازه بزرگ است.");
    // Only the tail is pinned, the part saying that the rings are numbered in reading order; the
    // start of the description may change without failing here.
    EXPECT_TRUE(photoDescriptionInPersian(true, true)
                    .ends_with("و حلقه\u200cها به ترتیب خواندن شماره\u200cگذاری شده\u200cاند"));
}

// The probability comes after its word, never between the value and its
// tolerance; an assumed ring says so after its runner-up.
TEST(PhotoTexts, ProposalAndRingLines) {
    const Proposal p{{Colour::Yellow, Colour::Purple, Colour::Red, Colour::Gold}, 0.83};
    EXPECT_EQ(proposalLineInPersian(p),
              "زرد، بنفش، قرمز، طلایی: \u200E4.7 کیلو اُهم \u200E±5% (احتمال \u200E83%)");
    RingView v;
    v.colour = Colour::Gold;
    v.runnerUp = Colour::Silver;
    v.assumed = true;
    // Gold is 5% and the runner-up silver 10%; the note that the ring was guessed closes the line,
    // after both.
    EXPECT_EQ(ringLineInPersian(Ring::Tolerance, v, true),
              "حلقهٔ چهارم (تلرانس)، طلایی: \u200E5%، شاید هم نقره\u200cای: \u200E10% (در عکس پیدا "
              "نشد؛ حدس زده شد)");
    // A found tolerance ring whose colour is unclear names its runner-up
    // even where the dialog would not, and claims no tolerance.
    v.assumed = false;
    // `assumed` is cleared first so that the unclear note is the one expected. The last argument
    // is now false, yet the runner-up must still appear, because `unclear` is set.
    v.unclear = true;
    EXPECT_EQ(ringLineInPersian(Ring::Tolerance, v, false),
              "حلقهٔ چهارم (تلرانس)، طلایی: \u200E5%، شاید هم نقره\u200cای: \u200E10% (رنگش "
              "مشخص نیست؛ تلرانس ادعا نمی\u200cشود)");
}

TEST(PhotoTexts, FollowTheWritingRules) {
    for (const Status s :
         {Status::Confident, Status::Unsure, Status::NotFourBand, Status::NoResistor})
        expectPersianRules(confidenceInPersian(s));
    for (const Reason r : kReasons) {
        expectPersianRules(reasonInPersian(r));
        EXPECT_FALSE(reasonText(r).empty());
        // "روشن" is light-coloured; never a word for "clear".
        if (r != Reason::TooBright) {
            // A plain byte search is enough: in UTF-8 one character's bytes never match in the
            // middle of another's.
            EXPECT_EQ(reasonInPersian(r).find("روشن"), std::string::npos);
        }
    }
    for (const Unreadable u : kUnreadable) {
        expectPersianRules(std::string(unreadableInPersian(u)));
        // The command line's English sentence has to be a complete one, full stop included.
        EXPECT_TRUE(unreadableText(u).ends_with('.')) << unreadableText(u);
    }
    expectPersianRules(helpInPersian());
    for (const bool body : {false, true})
        for (const bool rings : {false, true})
            expectPersianRules(photoDescriptionInPersian(body, rings), false);
    // Up to 4 × 12 × 12 × 2 = 1152 lines before the filter. The runner-up is not filtered: it may
    // equal the colour itself or be one this ring does not offer, and the line must still keep the
    // rules.
    for (const Ring ring : {Ring::First, Ring::Second, Ring::Third, Ring::Tolerance})
        for (const Colour c : kAll)
            for (const Colour runnerUp : kAll)
                for (const bool assumed : {false, true}) {
                    if (!offers(ring, c)) continue;
                    RingView v;
                    v.colour = c;
                    v.runnerUp = runnerUp;
                    v.assumed = assumed;
                    const std::string line = ringLineInPersian(ring, v, true);
                    expectPersianRules(line);
                    // The spoken form is made from the finished line, so each combination is
                    // checked both as shown and as read aloud.
                    expectPersianRules(forTheEar(line), false);
                    // Stops at the first bad line instead of repeating one fault hundreds of
                    // times. HasFailure covers the whole test so far, so a failure in the
                    // sentences above also ends the loop after its first line, and the proposal
                    // lines below are then not reached.
                    if (HasFailure()) return;
                }
    // The digits stay brown and black, 10, while the multiplier moves the value through its range:
    // black gives 10 ohms, orange 10 kilo-ohms. The probabilities include both extremes, where
    // rounding to a whole percent would give 0% for 0.004 and 100% for 0.999.
    for (const Colour third : kAll)
        for (const Colour tolerance : {Colour::Brown, Colour::Red, Colour::Gold, Colour::Silver})
            for (const double probability : {0.004, 0.5, 0.999}) {
                // Colours the third ring does not offer are passed over before a proposal is built
                // from them.
                if (!offers(Ring::Third, third)) continue;
                const Proposal p{{Colour::Brown, Colour::Black, third, tolerance}, probability};
                expectPersianRules(proposalLineInPersian(p));
                expectPersianRules(chosenValueInPersian(p));
                expectPersianRules(otherDirectionInPersian(p));
                if (HasFailure()) return;
            }
}

} // namespace
