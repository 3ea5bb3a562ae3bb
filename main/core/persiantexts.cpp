// SPDX-License-Identifier: MIT
#include "persiantexts.h"

#include "format/formatfloat.h"
#include "main/core/readingdetails.h"
#include "main/core/resistorvalue.h"
#include "main/core/valuereader.h"

#include <array>
#include <initializer_list>

namespace ohmara {

namespace {

// Looked up by the numeric value of Colour, so the order must follow that enum.
constexpr std::array<std::string_view, 12> kColourNames{
    "سیاه", "قهوه\u200cای", "قرمز",    "نارنجی", "زرد",   "سبز",
    "آبی",  "بنفش",         "خاکستری", "سفید",   "طلایی", "نقره\u200cای",
};

// The number part of a colour's meaning: "× 100", "1", "5%"; empty where the
// ring does not offer the colour.
std::string meaningNumber(Ring ring, Colour c) {
    const ColourCode& code = colourCode(c);
    // The tolerance text is already empty for colours without one, so this ring needs no test of
    // its own.
    if (ring == Ring::Tolerance) return std::string(code.tolerance);
    const auto band = bandCode(ring, c);
    if (!band) return {};
    if (ring != Ring::Third) return std::to_string(*band);
    // Powers of ten end at 7 and the divisors are 10 and 100, so one comparison tells them apart.
    if (*band >= 10) return "÷ " + std::to_string(*band);
    // The code is the count of zeros: 2 gives "× 100", 0 gives "× 1".
    return "× 1" + std::string(static_cast<size_t>(*band), '0');
}

// beforeNumber goes between the colon and the number: nothing for screen readers, a left-to-right
// mark for displayed text.
std::string meaning(Ring ring, Colour c, std::string_view beforeNumber) {
    const std::string number = meaningNumber(ring, c);
    // Returning early keeps the result empty for a colour the ring does not offer, instead of a
    // name with nothing after its colon.
    if (number.empty()) return number;
    return std::string(colourName(c)) + ": " + std::string(beforeNumber) + number;
}

std::string latin(std::string_view text) { return std::string(kLeftToRightMark).append(text); }

// Latin items in Persian order: a right-to-left mark keeps each Persian
// comma with the Persian text, so the items read from the right.
std::string persianList(std::initializer_list<std::string_view> items, std::string_view last) {
    std::string out;
    std::size_t i = 0;
    for (std::string_view item : items) {
        if (i > 0) {
            // The final item is joined by the word in last instead of a comma, so three items give
            // one comma and one word. A single item gets neither, as i is still 0.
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
    return "می\u200cتوانید مقدار را تایپ یا جای\u200cگذاری کنید (" +
           persianList({"4k7", "470R", "2.2M"}, "یا") + ").";
}

} // namespace

// The view refers to a string literal, so it stays valid for the whole run. The array access is
// unchecked: c must be one of the twelve enumerators.
std::string_view colourName(Colour c) { return kColourNames[static_cast<std::size_t>(c)]; }

std::string colourMeaning(Ring ring, Colour c) { return meaning(ring, c, ""); }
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
        // Leaves the switch for the return below it, which gives the tolerance ring's name.
        break;
    }
    return "حلقهٔ چهارم (تلرانس)";
}

std::string ringDescription(Ring ring, Colour c) {
    return ringName(ring) + "، " + colourMeaning(ring, c);
}

std::string ringTip(Ring ring, Colour c) { return ringName(ring) + "، " + colourTip(ring, c); }

// Matches the unit with its leading space, and the result starts with a space too, so it can be
// appended straight to a number. Any text other than the empty one and " k" is read as mega.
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
    // The mark stands before the sign, so sign and number stay together as one left-to-right piece
    // after the Persian word.
    return "تلرانس: " + std::string(kLeftToRightMark) + "±" + std::string(toleranceText);
}

// Builds the text a line at a time: letter code, range and series, chip code, the reading from the
// other side if there is one, and last the hint on typing or pasting. Each line but the last adds
// its own line break, so optional lines can drop out without leaving gaps.
std::string detailsInPersian(const ReadingDetails& d) {
    std::string text = "کد حرفی: " + latin(d.letterCode) + "\n";
    // Unless the value has a positive count of hundredths, both the range and the series sentence
    // are left out.
    if (hundredths(d.value) > 0) {
        text += "بازهٔ مجاز: " + latin(d.minimum) + " تا " + latin(d.maximum) + "\n";
        // Looked up by the numeric value of Series, so the order must follow that enum. The test
        // below keeps Series::None from being looked up.
        static constexpr std::array<std::string_view, 4> names{"", "E6", "E12", "E24"};
        if (d.series != Series::None) {
            text += "مقدار استاندارد سری " + latin(names[static_cast<std::size_t>(d.series)]) +
                    " است.\n";
        } else {
            // The sentence names both neighbours, lower first, and then repeats the nearer one in
            // parentheses.
            const std::string& nearer = d.belowIsNearer ? d.below : d.above;
            text += "مقدار استاندارد سری " + latin("E24") + " نیست؛ نزدیک\u200cترین مقدارهای " +
                    latin("E24") + " پایین و بالای آن: " + latin(d.below) + " و " + latin(d.above) +
                    " (" + latin(nearer) + " نزدیک\u200cتر است).\n";
        }
    }
    text += "کد مقاومت " + latin("SMD") + " (نصب سطحی): " + latin(d.chipCode) + "\n";
    if (d.reversed) {
        text += "از سمت دیگر هم می\u200cتواند خوانده شود: " + latin(d.reversedText) + "\n";
    }
    return text + typeOrPaste();
}

std::string refusalInPersian(const Parsed& p, char decimalSeparator) {
    // A string rather than a char, because adding a char to a literal would move a pointer instead
    // of joining text. With ',' the smallest value below reads "0,01".
    const std::string sep(1, decimalSeparator);
    switch (p.refusal) {
    case Refusal::None:
        return "";
    case Refusal::NotAValue:
        return "این متن مقدار مقاومت نیست.\n" + typeOrPaste();
    case Refusal::TooManyDigits: {
        std::string text = "این مقدار رقم\u200cهای بیشتری از آن دارد که چهار حلقه نشان "
                           "می\u200cدهند و به مقاومتی با حلقه\u200cهای بیشتر نیاز دارد.";
        // The nearest value is optional; without it the explanation stands alone.
        if (p.nearest) {
            text += "\nنزدیک\u200cترین مقداری که اینجا نشان داده می\u200cشود: " +
                    latin(copyText(*p.nearest, decimalSeparator));
        }
        return text;
    }
    case Refusal::TooSmall:
        return "کمتر از " + latin("0" + sep + "01") +
               " اُهم را با چهار حلقه نمی\u200cتوان نشان داد.";
    case Refusal::TooLarge:
        return "بیشتر از " + latin("990") + " مگا اُهم را با چهار حلقه نمی\u200cتوان نشان داد.";
    case Refusal::Negative:
        return "مقاومت منفی معنا ندارد.";
    case Refusal::NoToleranceSwatch:
        // These texts repeat the tolerances in kColourCodes by hand, so a change to that table has
        // to be made here as well.
        return "این تلرانس حلقهٔ رنگی ندارد؛ فقط " + persianList({"1%", "2%", "5%", "10%"}, "و") +
               ".";
    }
    // Every case above returns, so this is reached only by a value outside the listed ones.
    return "";
}

std::string refusalInPersian(const Parsed& p) {
    // Reads the process-wide separator at the time of the call, so a later locale change shows in
    // the next text.
    return refusalInPersian(p, DefaultFormatSettings.DecimalSeparator);
}

} // namespace ohmara
