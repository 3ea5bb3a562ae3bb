// SPDX-License-Identifier: MIT
#include "persiantexts.h"

#include "core/readingdetails.h"
#include "core/resistorvalue.h"
#include "core/valuereader.h"
#include "format/formatfloat.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace ohmara {

namespace {

// Indexed by the numeric value of Colour, so the order here must match the enum; a swapped pair
// would give two colours each other's name without a compile error.
constexpr std::array<std::string_view, 12> kColourNames{
    "سیاه", "قهوه\u200cای", "قرمز",    "نارنجی", "زرد",   "سبز",
    "آبی",  "بنفش",         "خاکستری", "سفید",   "طلایی", "نقره\u200cای",
};

// The number part of a colour's meaning: "× 100", "1", "5%"; empty where the
// ring does not offer the colour.
std::string meaningNumber(Ring ring, Colour c) {
    const ColourCode& code = colourCode(c);
    if (ring == Ring::Tolerance) return std::string(code.tolerance);
    const auto band = bandCode(ring, c);
    if (!band) return {};
    if (ring != Ring::Third) return std::to_string(*band);
    // The divisor codes must leave before the line below, which uses the code as a count of zeros:
    // 2 gives "× 100" and 0 gives "× 1", but 10 would give ten zeros.
    if (*band >= 10) return "÷ " + std::to_string(*band);
    return "× 1" + std::string(static_cast<size_t>(*band), '0');
}

// An empty number means the ring does not offer the colour, and then the whole meaning is empty
// rather than a name with a dangling colon. Red in the third ring gives its name, a colon and "×
// 100".
std::string meaning(Ring ring, Colour c, std::string_view beforeNumber) {
    const std::string number = meaningNumber(ring, c);
    if (number.empty()) return number;
    return std::string(colourName(c)) + ": " + std::string(beforeNumber) + number;
}

// Digits and signs have no strong direction of their own, so inside Persian text they could be
// reordered. The mark in front gives the item a left-to-right start.
std::string latin(std::string_view text) { return std::string(kLeftToRightMark).append(text); }

// Latin items in Persian order: a right-to-left mark keeps each Persian
// comma with the Persian text, so the items read from the right.
std::string persianList(std::initializer_list<std::string_view> items, std::string_view last) {
    // With three items, the first separator is the mark and comma and the second is the word in
    // last, set between spaces. That word is Persian and carries its own direction, so it needs no
    // mark. A single item gets no separator.
    std::string out;
    std::size_t i = 0;
    for (std::string_view item : items) {
        if (i > 0) {
            if (i + 1 == items.size()) {
                out.append(" ").append(last).append(" ");
            } else {
                out.append(kRightToLeftMark).append("، ");
            }
        }
        out += latin(item);
        ++i;
    }
    return out;
}

std::string typeOrPaste() {
    return "می\u200cتوانید مقداری را تایپ یا جای\u200cگذاری کنید (مثلاً " +
           persianList({"4k7", "470R", "2.2M"}, "یا") + ").";
}

} // namespace

std::string_view colourName(Colour c) { return kColourNames[static_cast<std::size_t>(c)]; }

std::string colourMeaning(Ring ring, Colour c) { return meaning(ring, c, ""); }
// Differs from colourMeaning only by the left-to-right mark before the number.
std::string colourTip(Ring ring, Colour c) { return meaning(ring, c, kLeftToRightMark); }

std::string ringName(Ring ring) {
    switch (ring) {
    case Ring::First:
        return "حلقهٔ اول (رقم اول)";
    case Ring::Second:
        return "حلقهٔ دوم (رقم دوم)";
    case Ring::Third:
        return "حلقهٔ سوم (ضریب)";
    case Ring::Tolerance:
        // The tolerance ring leaves the switch for the return below it, so the function ends in a
        // return for whatever value it is given.
        break;
    }
    return "حلقهٔ چهارم (تلرانس)";
}

std::string ringDescription(Ring ring, Colour c) {
    return ringName(ring) + "، " + colourMeaning(ring, c);
}

std::string ringTip(Ring ring, Colour c) { return ringName(ring) + "، " + colourTip(ring, c); }

// Matches the exact unit strings of ScaleValue, including their leading space; a non-empty string
// other than " k" is spoken as mega. The results start with a space too, because SpokenResistance
// appends them straight to the number.
std::string_view spokenUnit(std::string_view readoutUnit) {
    return readoutUnit.empty() ? " اُهم" : readoutUnit == " k" ? " کیلو اُهم" : " مگا اُهم";
}

std::string_view bodyName() { return "بدنهٔ مقاومت"; }
std::string_view leadName() { return "پایهٔ مقاومت"; }
std::string_view logoName() { return "لوگوی سازنده؛ وب\u200cسایت سازنده را باز می\u200cکند"; }
std::string linkName(std::string_view host) { return "وب\u200cسایت سازنده: " + std::string(host); }
std::string valueName(std::string_view spokenValue) {
    return "مقدار مقاومت: " + std::string(spokenValue);
}
std::string toleranceName(std::string_view toleranceText) {
    return "تلرانس: " + std::string(kLeftToRightMark) + "±" + std::string(toleranceText);
}

// Without the leading space that spokenUnit has; amountInPersian puts the space in itself.
std::string_view unitWords(Unit unit) {
    return unit == Unit::Mega ? "مگا اُهم" : unit == Unit::Kilo ? "کیلو اُهم" : "اُهم";
}

std::string amountInPersian(const Amount& a) {
    return latin(a.number) + " " + std::string(unitWords(a.unit));
}

std::string valueInPersian(const ResistorValue& v) {
    // The explicit 64-bit type makes the multiplication by 100 run in 64 bits, and a negative
    // count is raised to 0 first.
    std::string text = amountInPersian(amountOf(std::max<std::int64_t>(hundredths(v), 0) * 100));
    // A colour that the fourth ring does not offer has an empty tolerance text, which would leave
    // a lone "±" here.
    if (v.tolerance && offers(Ring::Tolerance, *v.tolerance))
        text += " " + latin("±" + std::string(colourCode(*v.tolerance).tolerance));
    return text;
}

std::string detailsInPersian(const ReadingDetails& d) {
    std::string text = "کد حرفی: " + latin(d.letterCode) + "\n";
    // A value of zero has no tolerance range and no neighbours in a series to name, so those lines
    // are left out; the letter code and the chip code are still given.
    if (hundredths(d.value) > 0) {
        // The minimum is written as a bare number and the unit follows the maximum only, so both
        // must be expressed in the same unit for the line to be true.
        text +=
            "بازهٔ مجاز: از " + latin(d.minimum.number) + " تا " + amountInPersian(d.maximum) + "\n";
        // Each series contains the coarser ones, so the coarsest match names the finer ones as
        // well: 4.7 is in E6, E12 and E24, 3.9 in E12 and E24, 5.1 in E24 only.
        switch (d.series) {
        case Series::E6:
            text += "مقدار استاندارد سری\u200cهای " + persianList({"E6", "E12", "E24"}, "و") +
                    " است.\n";
            break;
        case Series::E12:
            text += "مقدار استاندارد سری\u200cهای " + persianList({"E12", "E24"}, "و") + " است.\n";
            break;
        case Series::E24:
            text += "مقدار استاندارد سری " + latin("E24") + " است.\n";
            break;
        case Series::None: {
            const std::string nearer = " (نزدیک\u200cتر)";
            text += "مقدار استاندارد سری " + latin("E24") + " نیست.\n";
            // Exactly one of the two neighbours is marked as nearer; belowIsNearer alone decides
            // which, also for a tie.
            text += "نزدیک\u200cترین مقدارهای " + latin("E24") + ": " + amountInPersian(d.below) +
                    (d.belowIsNearer ? nearer : "") + " و " + amountInPersian(d.above) +
                    (d.belowIsNearer ? "" : nearer) + "\n";
            break;
        }
        }
    }
    text += "کد مقاومت " + latin("SMD") + " (نصب سطحی): " + latin(d.chipCode) + "\n";
    if (d.reversedValue) {
        text += "اگر از سمت دیگر بخوانید: " + valueInPersian(*d.reversedValue) + "\n";
    }
    return text + typeOrPaste();
}

namespace {

// The number a lone mark before three digits would have been read as the
// other way: "4,700" read as 4700 could have been 4.7, and "4.700" read as
// 4.7 could have been 4700.
std::string otherReading(std::string_view written, std::string_view readAs) {
    // digits collects the digits without any mark, and before keeps those in front of the first
    // mark that follows a digit. before is thus a prefix of digits, which the substr below relies
    // on.
    std::string digits, before;
    for (const char c : written) {
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if ((c == '.' || c == ',') && before.empty()) {
            before = digits;
        }
    }
    std::string other;
    // A point in readAs shows that the mark was taken as a decimal point, so the other reading is
    // the whole number: "0.470" gives "0470", then "470" once the leading zero is dropped.
    if (readAs.find('.') != std::string_view::npos) {
        other = digits; // the mark was the point: without it, the digits are whole
        while (other.size() > 1 && other.front() == '0') other.erase(0, 1);
    } else {
        // "4,700" read as 4700 becomes "4.700" and then "4.7". The loop that drops zeros stops at
        // the point at the latest, so zeros of the whole part stay.
        other = before + "." + digits.substr(before.size()); // the mark was a group
        while (other.back() == '0') other.pop_back();
        // "4,000" has become "4." by now and ends as "4".
        if (other.back() == '.') other.pop_back();
        // With no digit before the mark, ",470" has become ".47"; the 0 in front makes it "0.47".
        if (other.front() == '.') other.insert(0, "0");
    }
    return other;
}

} // namespace

std::string readAsInPersian(std::string_view written, std::string_view readAs) {
    // An empty written means there is no second reading to mention; typedLineInPersian then adds
    // no line.
    if (written.empty()) return "";
    // Naming the other reading lets a voice tell "4,700" from "4.700".
    return latin(written) + " به\u200cصورت " + latin(readAs) + " خوانده شد، نه " +
           latin(otherReading(written, readAs)) + ".";
}

std::string refusalInPersian(const Parsed& p, char) {
    switch (p.refusal) {
    case Refusal::None:
        return "";
    case Refusal::NotAValue:
        return "این متن مقدار مقاومت نیست.\n" + typeOrPaste();
    case Refusal::TooManyDigits: {
        std::string text = "این مقدار رقم\u200cهای بیشتری از آنچه چهار حلقه نشان می\u200cدهند "
                           "دارد؛ برای آن مقاومتی با حلقه\u200cهای بیشتر لازم است.";
        // The nearest value is optional, so the text must also stand complete without this line.
        if (p.nearest) {
            text += "\nنزدیک\u200cترین مقداری که چهار حلقه نشان می\u200cدهند: " +
                    valueInPersian(*p.nearest);
        }
        return text;
    }
    case Refusal::TooSmall:
        return "مقدار کمتر از " + latin("0.01") + " اُهم را نمی\u200cتوان با چهار حلقه نشان داد.";
    case Refusal::TooLarge:
        // The limit is the largest value of four rings: 99 × 10000000 = 990 million. The 0.01
        // above is the smallest above zero: digits 0 and 1 divided by 100.
        return "مقدار بیشتر از " + latin("990") +
               " مگا اُهم را نمی\u200cتوان با چهار حلقه نشان داد.";
    case Refusal::Negative:
        return "مقاومت منفی معنا ندارد.";
    case Refusal::NoToleranceSwatch:
        // These four repeat the tolerance texts in kColourCodes by hand, so a change to that table
        // must be made here too.
        return "حلقهٔ چهارم برای این تلرانس رنگی ندارد؛ فقط " +
               persianList({"1%", "2%", "5%", "10%"}, "و") + " رنگ دارند.";
    }
    return "";
}

std::string typedLineInPersian(std::string_view typed, const Parsed& p,
                               const std::optional<ResistorValue>& chipCode) {
    std::string text = "متن تایپ\u200cشده: " + latin(typed);
    if (p.value) {
        text += "\nیعنی " + valueInPersian(*p.value);
    } else if (p.refusal == Refusal::NotAValue) {
        // Worded as "not yet a value" instead of using refusalInPersian, whose text for this case
        // is final and adds the hint about typing or pasting.
        text += "\nاین متن هنوز مقدار مقاومت نیست.";
    } else {
        text += "\n" + refusalInPersian(p, '.');
    }
    // Added whatever the outcome above was, since a value and a refusal can both rest on how the
    // mark was read.
    const std::string readAs = readAsInPersian(p.written, p.readAs);
    if (!readAs.empty()) text += "\n" + readAs;
    if (chipCode) {
        // Each Latin item stands apart, between Persian words: a Persian
        // comma between two of them would let the bidi algorithm swap them.
        text += "\nاگر " + latin(typed) + " کد مقاومت " + latin("SMD") + " باشد، یعنی " +
                valueInPersian(*chipCode) + "؛ با " + latin("Enter") +
                " حلقه\u200cها روی این مقدار تنظیم می\u200cشوند.";
    }
    return text;
}

// Strips the two direction marks, which order text on the screen and are not words to be spoken;
// other invisible characters, such as the non-joiner inside Persian words, stay.
std::string forTheEar(std::string_view text) {
    std::string out(text);
    for (std::string_view mark : {kLeftToRightMark, kRightToLeftMark}) {
        // The search resumes at the same position after an erase, because the following text has
        // moved there; two marks in a row are therefore both removed. mark.size() counts bytes, so
        // a multi-byte mark goes as a whole.
        for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at))
            out.erase(at, mark.size());
    }
    return out;
}

std::string refusalInPersian(const Parsed& p) {
    return refusalInPersian(p, DefaultFormatSettings.DecimalSeparator);
}

} // namespace ohmara
