// SPDX-License-Identifier: MIT
// The faces the window is drawn with, named outright and sized in pixels.
// Alias families ("Sans Serif", "Arial") and point sizes leave the choice to
// the desktop: fontconfig resolves an alias by the language in LC_ALL,
// LC_CTYPE or LANG, and the desktop's font size and dots per inch change
// point sizes; the layout is fixed, so neither may move its texts.
#pragma once

class QWidget;

namespace ohmara {

// Gives the window (found by its widgets' object names) its fonts: the
// form's own default, the row labels and the ±, the read-outs and the link,
// the Persian captions, paragraphs and exit button. It also moves each
// Persian caption vertically so that its baseline meets its read-out's,
// since the caption face stands higher than the read-outs' face.
//
// Call it once the widgets exist and before labels are fitted to their
// text (fitting keeps the vertical place it sets). Calling it again
// changes nothing.
void pinWindowFonts(QWidget* form);

} // namespace ohmara
