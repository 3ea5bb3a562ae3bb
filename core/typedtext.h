// SPDX-License-Identifier: MIT
// A value typed on the window key by key. The keys build a text, and the
// text is read exactly as a paste of it would be ("4.7k", "4700", "4K7J",
// "۴۷۰ اهم"): a bare number is ohms. So that the letters of letter codes
// work on the Persian keyboard layout too, its keys for R, K, M, G and S
// (ق، ن، پ، ل، س) are written as those letters where they follow no Persian
// letter; inside a Persian word ("کیلو") they stay what they are.
#pragma once

#include "core/colourcode.h"
#include "core/valuereader.h"

#include <optional>
#include <string>

namespace ohmara {

class TypedText {
  public:
    // What a key picks at once when no text is being typed: G and S (ل and
    // س) the gold and silver multipliers. Inside a text they are letters
    // of it ("4K7G" is 2 %).
    static std::optional<Pick> multiplierKey(char32_t key);

    // Whether a key starts a text: anything printable but a blank, which
    // presses the focused swatch until a text is begun.
    static bool startsText(char32_t key);

    bool empty() const { return text_.empty(); }
    const std::string& text() const { return text_; } // UTF-8

    void add(char32_t key);
    void removeLast();
    void clear() { text_.clear(); }

    // The same reading a paste of the text gets, with the locale's
    // thousands symbol.
    Parsed reading(char groupSeparator) const { return parseResistance(text_, groupSeparator); }
    // The chip-code reading of three typed digits ("472"), where the text
    // is no value the rings show in ohms; only ever applied on request.
    std::optional<ResistorValue> chipCode() const { return chipCodeReading(text_); }

  private:
    std::string text_;
};

} // namespace ohmara
