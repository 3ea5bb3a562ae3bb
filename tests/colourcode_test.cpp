// SPDX-License-Identifier: MIT
// The colour table: which colours each ring offers, with the digit,
// multiplier and tolerance each one means.
#include "core/colourcode.h"

#include <gtest/gtest.h>

namespace {

TEST(ColourCode, OffersTheColoursOfEachRing) {
    using ohmara::Colour;
    using ohmara::Ring;
    int first = 0, third = 0, tolerance = 0;
    for (const auto& code : ohmara::kColourCodes) {
        first += ohmara::offers(Ring::First, code.colour);
        third += ohmara::offers(Ring::Third, code.colour);
        tolerance += ohmara::offers(Ring::Tolerance, code.colour);
        EXPECT_EQ(&ohmara::colourCode(code.colour), &code);
    }
    EXPECT_EQ(first, 10);
    EXPECT_EQ(third, 10);
    EXPECT_EQ(tolerance, 4);
    EXPECT_EQ(ohmara::bandCode(Ring::Third, Colour::Gold), 10);
    EXPECT_EQ(ohmara::bandCode(Ring::Third, Colour::Silver), 100);
    EXPECT_EQ(ohmara::bandCode(Ring::Third, Colour::Grey), std::nullopt);
    EXPECT_EQ(ohmara::bandCode(Ring::Second, Colour::White), 9);
    EXPECT_EQ(ohmara::colourCode(Colour::Silver).tolerance, "10%");
}

} // namespace
