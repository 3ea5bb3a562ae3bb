// Typing a resistor's printed code: "472" sets ring 1 to 4, ring 2 to 7 and
// the multiplier to 2 (× 100). A fourth digit starts again at ring 1; G and
// S pick the gold and silver multipliers. Persian and Arabic-Indic digits
// count as digits. The window feeds it every typed character.
#pragma once

#include "main/colourcode.h"

#include <optional>

namespace ohmara {

struct Pick {
    Ring ring;
    Colour colour;
    bool operator==(const Pick&) const = default;
};

class QuickCode {
  public:
    // The pick a typed character asks for, if any. A digit that its ring
    // cannot take (8 or 9 as a multiplier) asks for nothing and leaves the
    // position where it is. Anything else than a digit starts over at ring 1.
    std::optional<Pick> type(char32_t c);

    // Any other pick (a press, an arrow) starts over at ring 1.
    void restart() { next_ = Ring::First; }

    Ring next() const { return next_; }

  private:
    Ring next_ = Ring::First;
};

} // namespace ohmara
