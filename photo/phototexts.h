// SPDX-License-Identifier: MIT
// What the photo reader's answers say, in English for the command line and
// in Persian for the window. Standard C++ without OpenCV, so that the
// program can word an answer without loading the reader.
//
// The Persian sentences follow the project's writing rules: ZWNJ where
// Persian takes it, Latin numbers with a left-to-right mark before them in
// texts for the eye (forTheEar in core/persiantexts.h takes the marks
// out for a voice), "." as the decimal point.
#pragma once

#include "photo/photoreader.h"

#include <string>
#include <string_view>

namespace ohmara::photo {

// "confident", "unsure", "not-four-band", "no-resistor"
std::string_view statusName(Status status);

// One English sentence.
std::string_view reasonText(Reason reason);

// The colour's English name as the command line prints it: black, brown,
// red, orange, yellow, green, blue, violet, grey, white, gold, silver.
std::string_view englishColourName(Colour colour);

// --- Persian -------------------------------------------------------------

// The dialog's title: "خواندن مقاومت از روی عکس".
std::string_view photoTitleInPersian();

// How sure the reader is, in words: "اهمارا از این نتیجه مطمئن است." and
// the like for the other answers.
std::string confidenceInPersian(Status status);

// Why, in one sentence.
std::string reasonInPersian(Reason reason);

// What would help when the reader is unsure or found nothing: a closer
// photo on plain paper in daylight, the whole body in view, or a meter.
std::string helpInPersian();

// One ring as read: "حلقهٔ سوم (ضریب)، قرمز: ‎× 100", and when the reader
// was unsure of it, "، شاید هم نارنجی: ‎× 1000"; a ring not found in the
// photo says so: " (در عکس پیدا نشد؛ حدس زده شد)".
std::string ringLineInPersian(Ring ring, const RingView& view, bool withRunnerUp);

// The proposal's value as the window would show it after Enter:
// "‎4.7 کیلو اُهم ‎±5%".
std::string proposalValueInPersian(const Proposal& proposal);

// The same rings read from the other end, when that is a code too:
// "اگر از سمت دیگر بخوانید: ‎22 کیلو اُهم ‎±1%"; empty otherwise.
std::string otherDirectionInPersian(const Proposal& proposal);

// A proposal in a list: its colours, its value and its probability, the
// percentage after a word of its own, so that the bidi algorithm cannot
// draw it between the value and its tolerance: "…: ‎4.7 کیلو اُهم ‎±5%
// (احتمال ‎83%)".
std::string proposalLineInPersian(const Proposal& proposal);

// The list of proposals, for screen readers.
std::string_view proposalsNameInPersian();

// The photo as the dialog shows it, for screen readers: what is outlined.
std::string photoDescriptionInPersian(bool bodyOutlined, bool ringsNumbered);

// The body enlarged beside the photo, for screen readers: what is drawn.
std::string enlargedBodyDescriptionInPersian(bool ringsNumbered);

// "مقدار مقاومت: ‎4.7 کیلو اُهم ‎±5%"
std::string chosenValueInPersian(const Proposal& proposal);

// The button that sets the rings, the one that changes nothing, and the
// only button of a dialog with nothing to take.
std::string_view acceptInPersian();
std::string_view cancelInPersian();
std::string_view closeInPersian();

// Shown while a photo is being read, and when another one arrives then.
std::string_view readingInPersian();
std::string_view anotherPhotoRefusedInPersian();

// The file dialog's title and its two filters' names.
std::string_view chooseFileTitleInPersian();
std::string_view imagesFilterInPersian();
std::string_view allFilesFilterInPersian();

// Why a photo never reached the reader.
enum class Unreadable {
    Missing,
    NoPermission,
    SymlinkLoop,
    NameTooLong,
    Folder,
    NotRegularFile, // a pipe, a device or a socket: never opened for reading
    CannotRead,
    TooLarge,
    NotAnImage,
    Damaged, // truncated or corrupt: never read as if it were whole
    ReaderMissing,
};

// One English sentence, and its Persian twin for the window.
std::string_view unreadableText(Unreadable why);
std::string_view unreadableInPersian(Unreadable why);

} // namespace ohmara::photo
