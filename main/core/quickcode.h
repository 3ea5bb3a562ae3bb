// SPDX-License-Identifier: MIT
// Typing a resistor's printed code: "472" sets ring 1 to 4, ring 2 to 7 and
// the multiplier to 2 (× 100). A fourth digit starts again at ring 1; G and
// S pick the gold and silver multipliers. Persian and Arabic-Indic digits
// count as digits. The window feeds it every typed character.
//
// typeKey also takes letter codes, where R, K or M stands for the decimal
// point: "4k7" is 4.7 k, "r47" is .47, "2m2" is 2.2 M. The rings follow every
// key as far as the keys so far decide: after "4k" they show 4 k.
#pragma once

#include "main/core/colourcode.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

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

    // The picks a typed key asks for, in ring order; only rings whose colour
    // this code has not asked for already. Digits work as in type() until
    // an R, K or M (either case; ق, ن, پ on the Persian layout) follows
    // them or starts a code; from then on the code is a letter code and the
    // rings show its value, up to three rings a key ("r4" shows .4, "k47"
    // 470). A key that would make a code the rings cannot show starts a new
    // one: a digit as a new printed code at ring 1 ("4k7" then "2k2" sets
    // 2.2 k), a letter as a new letter code ("472k" leaves 472 and waits for
    // the digits after the k). G and S (ل, س on the Persian layout) pick
    // gold and silver; any other key starts over.
    std::vector<Pick> typeKey(char32_t c);

    // Any other pick (a press, an arrow) starts over at ring 1.
    void restart() {
        next_ = Ring::First;
        startOver();
    }

    // The ring the next digit of a printed code goes to.
    Ring next() const { return next_; }

  private:
    void startOver();
    std::vector<Pick> show(const std::string& code);

    Ring next_ = Ring::First;
    // The code typed since the last start: digits, the letter (0 for none)
    // and the digits after it; and what it has asked of rings 1 to 3.
    std::string before_;
    char letter_ = 0;
    std::string after_;
    std::array<std::optional<Colour>, 3> asked_{};
};

} // namespace ohmara
