// SPDX-License-Identifier: MIT
#include "photo/phototexts.h"

#include "core/persiantexts.h"
#include "core/readingdetails.h"
#include "core/resistorvalue.h"

#include <cmath>

namespace ohmara::photo {

namespace {

// Words the photo reader's answers, and the reasons a photo could not be opened, in English and in
// Persian. Statuses, reasons and file errors go through switches without a default: the one case
// that breaks shares the return after the switch, so a value outside the enum still gets a text. A
// proposal's rings become a resistor value in valueOfRings(), which the core then words; the list
// line and the chosen value both build on proposalValueInPersian(), so they word a value alike.
// The functions keep no state and can be called in any order.
std::string latin(std::string_view text) { return std::string(kLeftToRightMark).append(text); }

// The first three rings must be colours their places offer, because their codes are dereferenced
// unchecked; codesOf() in priors.cpp builds its codes from such colours only. The fourth ring is
// passed on as a colour, not as a number. Yellow, violet, red and gold give the digits 4 and 7 and
// two zeros: 4700 ohms, ±5%.
ResistorValue valueOfRings(const std::array<Colour, 4>& rings) {
    return valueOf(*bandCode(Ring::First, rings[0]), *bandCode(Ring::Second, rings[1]),
                   *bandCode(Ring::Third, rings[2]), rings[3]);
}

} // namespace

// The views returned here point at string literals, so a caller may keep them for the whole run.
std::string_view statusName(Status status) {
    switch (status) {
    case Status::Confident:
        return "confident";
    case Status::Unsure:
        return "unsure";
    case Status::NotFourBand:
        return "not-four-band";
    case Status::NoResistor:
        break;
    }
    // Reached by NoResistor, and by any value outside the enum, which so reads as the answer that
    // claims least.
    return "no-resistor";
}

// A new Reason needs a case here and in reasonInPersian(); without one it falls through to the
// sentence about unusable pixels.
std::string_view reasonText(Reason reason) {
    switch (reason) {
    case Reason::Read:
        return "Every ring and the reading direction are clear.";
    case Reason::ValueRead:
        return "The value's rings and the reading direction are clear; the tolerance ring is "
               "not, so no tolerance is claimed.";
    case Reason::ColoursUnclear:
        return "A ring's colour could be another; check it or use a meter.";
    case Reason::DirectionUnclear:
        return "Either end could be read first.";
    case Reason::BodySmall:
        return "The resistor is too small in the photo; take a closer one.";
    case Reason::RingsUnclear:
        return "The rings found do not quite fit a four-band resistor.";
    case Reason::FiveBands:
        return "This resistor has more than four rings.";
    case Reason::MaybeFiveBands:
        return "A blue (metal-film) body mostly has five rings; one may have been missed.";
    case Reason::ThreeBands:
        return "Only three rings were found; the missing one was assumed.";
    case Reason::TooBright:
        return "The photo is too bright: the body and its rings are washed out. Take it in "
               "softer light, without a flash.";
    case Reason::EndsNotInView:
        return "The body runs off the photo at both ends, so the colours alone must say which "
               "end is read first, and they do not. Take the photo with the whole body in view.";
    case Reason::NoRings:
        return "A body was found, but no rings on it.";
    case Reason::NoBody:
        return "No resistor was found in the photo.";
    case Reason::BadImage:
        break;
    }
    return "The image has no usable pixels.";
}

// The core's colour table supplies the name of every colour but Purple, which is replaced here
// because the command line's word for it is violet.
std::string_view englishColourName(Colour colour) {
    return colour == Colour::Purple ? std::string_view("violet") : colourCode(colour).name;
}

std::string_view photoTitleInPersian() { return "خواندن مقاومت از روی عکس"; }

std::string confidenceInPersian(Status status) {
    switch (status) {
    case Status::Confident:
        return "اهمارا از این نتیجه مطمئن است.";
    case Status::Unsure:
        return "اهمارا از این نتیجه مطمئن نیست؛ پیش از تنظیم حلقه\u200cها، رنگ\u200cها را با خود "
               "مقاومت مقایسه کنید.";
    case Status::NotFourBand:
        return "اهمارا فقط مقاومت\u200cهای چهارحلقه\u200cای را می\u200cخواند.";
    case Status::NoResistor:
        break;
    }
    return "از این عکس چیزی خوانده نشد.";
}

// Awaiting a reviewer's reading (written with the reader, after the last
// review of these texts): the reasons ValueRead, DirectionUnclear, BodySmall,
// FiveBands, ThreeBands, TooBright, EndsNotInView, NoRings and NoBody; the
// openings of the photo's and the enlarged body's descriptions; the refusal
// of a second photo while one is read; the file refusals and the missing
// module's sentence below.
std::string reasonInPersian(Reason reason) {
    // TooBright and EndsNotInView carry their own advice, as they do in English. BodySmall only
    // states the problem here, where the English sentence also asks for a closer photo; that
    // advice is in helpInPersian().
    switch (reason) {
    case Reason::Read:
        return "رنگ همهٔ حلقه\u200cها و جهت خواندن مشخص است.";
    case Reason::ValueRead:
        return "رنگ حلقه\u200cهای مقدار و جهت خواندن مشخص است؛ حلقهٔ تلرانس مشخص نیست و "
               "تلرانسی ادعا نمی\u200cشود.";
    case Reason::ColoursUnclear:
        return "رنگ دست\u200cکم یکی از حلقه\u200cها به\u200cدرستی تشخیص داده نشد.";
    case Reason::DirectionUnclear:
        return "معلوم نیست از کدام سر مقاومت باید خواند.";
    case Reason::BodySmall:
        return "مقاومت در عکس خیلی کوچک است و حلقه\u200cهایش چند پیکسل بیشتر نیستند.";
    case Reason::RingsUnclear:
        return "حلقه\u200cهایی که پیدا شد کاملاً با چیدمان یک مقاومت چهارحلقه\u200cای جور "
               "نیست.";
    case Reason::FiveBands:
        return "این مقاومت بیش از چهار حلقه دارد.";
    case Reason::MaybeFiveBands:
        return "مقاومت\u200cهای بدنه\u200cآبی (متال\u200cفیلم) معمولاً پنج حلقه دارند؛ شاید یکی از "
               "حلقه\u200cها دیده نشده باشد.";
    case Reason::ThreeBands:
        return "فقط سه حلقه پیدا شد و حلقه\u200cای که دیده نشد حدس زده شد.";
    case Reason::TooBright:
        return "عکس بیش از اندازه روشن است و رنگ بدنه و حلقه\u200cها از دست رفته است؛ در نوری "
               "ملایم\u200cتر و بدون فلاش عکس بگیرید.";
    case Reason::EndsNotInView:
        return "دو سر بدنه در عکس نیست و رنگ\u200cها به\u200cتنهایی نمی\u200cگویند از کدام سر "
               "باید خواند؛ طوری عکس بگیرید که همهٔ بدنه در عکس باشد.";
    case Reason::NoRings:
        return "بدنهٔ مقاومت پیدا شد، اما حلقه\u200cای روی آن دیده نشد.";
    case Reason::NoBody:
        return "در این عکس مقاومتی پیدا نشد.";
    case Reason::BadImage:
        break;
    }
    return "این تصویر هیچ پیکسل قابل\u200cاستفاده\u200cای ندارد.";
}

// The advice does not depend on the reason: plain white paper, daylight, a close shot with the
// whole body in view, or a multimeter instead.
std::string helpInPersian() {
    return "برای نتیجهٔ بهتر، مقاومت را روی کاغذ سفید ساده بگذارید و در نور روز از نزدیک عکس "
           "بگیرید، طوری که همهٔ بدنهٔ آن در عکس باشد؛ یا مقدار را با مولتی\u200cمتر اندازه "
           "بگیرید.";
}

// An unclear ring names its runner-up even when the caller did not ask for one, since its own
// colour is not claimed.
std::string ringLineInPersian(Ring ring, const RingView& view, bool withRunnerUp) {
    std::string line = ringTip(ring, view.colour);
    // A runner-up that is no code in this place is left out, as it would have no meaning to show:
    // grey as the third ring, for example, is no multiplier here.
    if ((withRunnerUp || view.unclear) && offers(ring, view.runnerUp))
        line += "، شاید هم " + colourTip(ring, view.runnerUp);
    // The two notes are independent of each other and come after any runner-up, so they close the
    // line.
    if (view.assumed) line += " (در عکس پیدا نشد؛ حدس زده شد)";
    if (view.unclear) line += " (رنگش مشخص نیست؛ تلرانس ادعا نمی\u200cشود)";
    return line;
}

// Takes on the precondition of valueOfRings(): each of the first three rings must be a colour its
// place offers.
std::string proposalValueInPersian(const Proposal& proposal) {
    return valueInPersian(valueOfRings(proposal.rings));
}

// Brown, orange, red, red is 1.3 kΩ ±2%; from the other end it is red, red, orange, brown, 22 kΩ
// ±1%, and that value is worded. With gold as the tolerance ring the other reading would begin
// with gold, which is no digit, so the result is empty. The first three rings must be valid for
// their places, as in valueOfRings().
std::string otherDirectionInPersian(const Proposal& proposal) {
    const auto& r = proposal.rings;
    const ReadingDetails d =
        describeReading(*bandCode(Ring::First, r[0]), *bandCode(Ring::Second, r[1]),
                        *bandCode(Ring::Third, r[2]), r[3], '.');
    if (!d.reversedValue) return "";
    return "اگر از سمت دیگر بخوانید: " + valueInPersian(*d.reversedValue);
}

std::string proposalLineInPersian(const Proposal& proposal) {
    std::string line;
    // The separator goes before each colour but the first, which is the one added while the line
    // is still empty.
    for (Colour c : proposal.rings) line += (line.empty() ? "" : "، ") + std::string(colourName(c));
    // Rounded to the nearest whole percent, so 0.834 shows as 83, 0.996 as 100 and 0.004 as 0; the
    // percentages of a list need not add up to 100.
    const long percent = std::lround(proposal.probability * 100);
    // The mark before the percentage matters to the bidi algorithm: digits that follow Persian
    // letters count as Arabic numbers, which the percent sign does not join, and it would be drawn
    // on their left. After a left-to-right mark the digits and the sign stay together as 83%.
    return line + ": " + proposalValueInPersian(proposal) + " (احتمال " +
           latin(std::to_string(percent) + "%") + ")";
}

// The name promises the likeliest at the top, so the list must keep the order of
// Reading::proposals, which is best first.
std::string_view proposalsNameInPersian() { return "گزینه\u200cهای ممکن، محتمل\u200cترین در بالا"; }

// Numbered rings are tested first because their sentence mentions the body's outline too;
// bodyOutlined makes no difference then. With neither flag the text is just "photo" and does not
// claim that a resistor is shown.
std::string photoDescriptionInPersian(bool bodyOutlined, bool ringsNumbered) {
    if (ringsNumbered)
        return "عکس مقاومت؛ دور بدنه و حلقه\u200cها خط کشیده شده و حلقه\u200cها به ترتیب خواندن "
               "شماره\u200cگذاری شده\u200cاند";
    if (bodyOutlined) return "عکس مقاومت؛ دور بدنهٔ آن خط کشیده شده است";
    return "عکس";
}

std::string enlargedBodyDescriptionInPersian(bool ringsNumbered) {
    if (ringsNumbered)
        return "بدنهٔ مقاومت، بزرگ\u200cشده؛ دور حلقه\u200cها خط کشیده شده و حلقه\u200cها به ترتیب "
               "خواندن شماره\u200cگذاری شده\u200cاند";
    return "بدنهٔ مقاومت، بزرگ\u200cشده";
}

std::string chosenValueInPersian(const Proposal& proposal) {
    return "مقدار مقاومت: " + proposalValueInPersian(proposal);
}

std::string_view acceptInPersian() { return "تنظیم حلقه\u200cها"; }
std::string_view cancelInPersian() { return "انصراف"; }
std::string_view closeInPersian() { return "بستن"; }
std::string_view readingInPersian() { return "در حال خواندن عکس…"; }
// Says that the new photo was not read, so a photo arriving during a reading has to be turned
// away, not queued, for this to hold.
std::string_view anotherPhotoRefusedInPersian() {
    return "عکس دیگری هنوز در حال خواندن است؛ عکس تازه خوانده نشد.";
}
std::string_view chooseFileTitleInPersian() { return "انتخاب عکس مقاومت"; }
std::string_view imagesFilterInPersian() { return "تصویرها"; }
std::string_view allFilesFilterInPersian() { return "همهٔ فایل\u200cها"; }

// Each case has its own sentence here, while unreadableInPersian() joins two of them; a new value
// needs a case in both.
std::string_view unreadableText(Unreadable why) {
    switch (why) {
    case Unreadable::Missing:
        return "The file does not exist.";
    case Unreadable::NoPermission:
        return "The file cannot be read: permission denied.";
    case Unreadable::SymlinkLoop:
        return "The name leads to a loop of symbolic links.";
    case Unreadable::NameTooLong:
        return "The name is too long.";
    case Unreadable::Folder:
        return "The path is a folder, not a file.";
    case Unreadable::NotRegularFile:
        return "The path is not a regular file (a pipe, a device or a socket).";
    case Unreadable::CannotRead:
        return "The file cannot be read.";
    case Unreadable::TooLarge:
        return "The image is too large to read.";
    case Unreadable::NotAnImage:
        return "The file is not an image Ohmara can decode.";
    case Unreadable::Damaged:
        return "The image is damaged or incomplete.";
    case Unreadable::ReaderMissing:
        break;
    }
    return "The photo reader is not installed or cannot be used; reinstall Ohmara.";
}

std::string_view unreadableInPersian(Unreadable why) {
    switch (why) {
    case Unreadable::Missing:
        return "این فایل وجود ندارد.";
    case Unreadable::NoPermission:
        return "اجازهٔ خواندن این فایل را ندارید.";
    case Unreadable::SymlinkLoop:
        return "پیوندهای نمادینِ این نام به خودشان برمی\u200cگردند و به فایلی نمی\u200cرسند.";
    case Unreadable::NameTooLong:
        return "نام این فایل بیش از اندازه بلند است.";
    case Unreadable::Folder:
        return "این یک پوشه است، نه فایل.";
    case Unreadable::NotRegularFile:
        return "این یک فایل معمولی نیست؛ فقط فایل تصویر را می\u200cتوان باز کرد.";
    case Unreadable::CannotRead:
        return "این فایل خوانده نشد.";
    // One sentence serves both cases and names both possible causes: a format that is not
    // recognised, or an image too large to read.
    case Unreadable::TooLarge:
    case Unreadable::NotAnImage:
        return "این تصویر باز نشد؛ یا اهمارا قالب آن را نمی\u200cشناسد، یا برای خواندن بیش از "
               "اندازه بزرگ است.";
    case Unreadable::Damaged:
        return "این تصویر آسیب دیده یا ناقص است.";
    case Unreadable::ReaderMissing:
        break;
    }
    return "بخش خواندن عکس اهمارا نصب نیست یا آسیب دیده است؛ اهمارا را دوباره نصب کنید.";
}

} // namespace ohmara::photo
